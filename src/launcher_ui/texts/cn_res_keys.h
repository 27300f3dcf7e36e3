/*
 * Holds the launcher's text keys as compile-time constants, each with its own name as its value,
 * and a list of twenty further keys for the tips. CnResAssetObject::GetText returns a key itself
 * when it finds no text for it, so a misspelt value ends up as a raw key and raises no error.
 * LoadingPage::ChangeTip picks from msgStrList by the array's size. That size is part of the type:
 * a longer list must change the 20 too, while a shorter one would compile and leave null pointers
 * at the end.
 */
#pragma once

#include <array>

namespace Game {

// The keys of the launcher's texts, reached as CnRes::TIPS_9. docs/interface.md says
// which placeholders it takes.
struct CnResKeys {
    using Key = const char*;

    // These are plain pointers, so == between two of them compares addresses and not the
    // characters.
    static constexpr Key ENTER_0 = "ENTER_0";
    static constexpr Key ENTER_1 = "ENTER_1";
    static constexpr Key ENTER_2 = "ENTER_2";
    static constexpr Key ENTER_3 = "ENTER_3";
    static constexpr Key BTN_0 = "BTN_0";
    static constexpr Key BTN_1 = "BTN_1";
    static constexpr Key BTN_2 = "BTN_2";
    static constexpr Key BTN_3 = "BTN_3";
    static constexpr Key TIPS_0 = "TIPS_0";
    static constexpr Key TIPS_1 = "TIPS_1";
    static constexpr Key TIPS_2 = "TIPS_2";
    static constexpr Key TIPS_3 = "TIPS_3";
    static constexpr Key TIPS_4 = "TIPS_4";
    static constexpr Key TIPS_5 = "TIPS_5";
    static constexpr Key TIPS_6 = "TIPS_6";
    static constexpr Key TIPS_7 = "TIPS_7";
    static constexpr Key TIPS_8 = "TIPS_8";
    static constexpr Key TIPS_9 = "TIPS_9";
    static constexpr Key TIPS_10 = "TIPS_10";
    static constexpr Key TIPS_11 = "TIPS_11";
    static constexpr Key TIPS_12 = "TIPS_12";
    static constexpr Key TIPS_13 = "TIPS_13";
    // The loading page shows this when it is built and no message is waiting.
    static constexpr Key TIPS_14 = "TIPS_14";
    static constexpr Key TIPS_15 = "TIPS_15";
    static constexpr Key ERROR_1 = "ERROR_1";
    static constexpr Key ERROR_2 = "ERROR_2";
    static constexpr Key ERROR_3 = "ERROR_3";
    static constexpr Key ERROR_4 = "ERROR_4";
    static constexpr Key ERROR_5 = "ERROR_5";
    static constexpr Key ERROR_6 = "ERROR_6";
    static constexpr Key ERROR_7 = "ERROR_7";
    static constexpr Key ERROR_8 = "ERROR_8";
    static constexpr Key DOWN_1 = "DOWN_1";
    static constexpr Key DOWN_2 = "DOWN_2";
    static constexpr Key DOWN_3 = "DOWN_3";
    static constexpr Key DOWN_4 = "DOWN_4";
    static constexpr Key DOWN_5 = "DOWN_5";
    static constexpr Key UPDATE_1 = "UPDATE_1";
    static constexpr Key UPDATE_2 = "UPDATE_2";
    static constexpr Key UPDATE_3 = "UPDATE_3";
    static constexpr Key UPDATE_4 = "UPDATE_4";
    static constexpr Key UPDATE_5 = "UPDATE_5";
    static constexpr Key CHECK_ASSET_1 = "CHECK_ASSET_1";
    static constexpr Key CHECK_ASSET_2 = "CHECK_ASSET_2";
    static constexpr Key BUBBLE_1 = "BUBBLE_1";
    // The loading page's second line, until the first tip replaces it or for good when there are
    // no models.
    static constexpr Key COUNSEL_1 = "COUNSEL_1";
    static constexpr Key PERMISSION_NETWORK = "PERMISSION_NETWORK";

    // The loading page's rotating tips.
    static constexpr std::array<Key, 20> msgStrList = {
        "MSG_STR_0",  "MSG_STR_1",  "MSG_STR_2",  "MSG_STR_3",  "MSG_STR_4",  "MSG_STR_5",  "MSG_STR_6",
        "MSG_STR_7",  "MSG_STR_8",  "MSG_STR_9",  "MSG_STR_10", "MSG_STR_11", "MSG_STR_12", "MSG_STR_13",
        "MSG_STR_14", "MSG_STR_15", "MSG_STR_16", "MSG_STR_17", "MSG_STR_18", "MSG_STR_19"};
};

}  // namespace Game
