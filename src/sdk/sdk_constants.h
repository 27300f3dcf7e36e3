// The vocabulary of the SDKs. The client itself only sends LOGIN; the rest is for handlers of other regions.
#pragma once

namespace Game {

// The texts are character arrays, so == between two of them compares addresses; wrap one in
// std::string_view to compare content. The spelling of a text does not always follow its constant:
// EXTEND_CALL_BACK holds "ExtendCallback", with a small b.
struct SdkMessageName {
    static constexpr char INIT[] = "Init";
    static constexpr char LOGIN[] = "Login";
    static constexpr char LOGOUT[] = "Logout";
    static constexpr char SWITCH_ACCOUNT[] = "SwitchAccount";
    static constexpr char PAY[] = "Pay";
    static constexpr char ENTER[] = "Enter";
    static constexpr char EXTEND_CALL_BACK[] = "ExtendCallback";
    static constexpr char GET_SERVICE_DATA[] = "GetServiceData";
    static constexpr char GET_PUSH[] = "GetPush";
    static constexpr char GET_PUSH_TAG_LIST[] = "GetPushTagList";
    static constexpr char SET_PUSH_TAG[] = "SetPushTag";
    // Equal to GET_PUSH_TAG_LIST, so code that tells messages apart by text cannot distinguish the
    // two, and in an if chain the first branch takes both. SET_PUSH_TAG has a text of its own.
    static constexpr char SET_PUSH_TAG_LIST[] = "GetPushTagList";  // as the SDK has it
    static constexpr char REAL_NAME[] = "RealName";
    static constexpr char SDK_EXIT[] = "SdkExit";
    static constexpr char GET_AGREEMENT[] = "GetAgreement";
    static constexpr char SHARE_CHECK[] = "ShareCheck";
    static constexpr char QUERY_AGE[] = "QueryAge";
    static constexpr char STATE_REQUEST[] = "StateRequest";
    static constexpr char SUBSCRIBE[] = "Subscribe";
    static constexpr char SHARE[] = "Share";
    static constexpr char GET_PRODUCT_LIST[] = "GetProductList";
    static constexpr char LOAD_LANGUAGE[] = "LoadLanguage";
    static constexpr char SET_SCREEN_ORIENTATION[] = "SetScreenOrientation";
    static constexpr char LOAD_RIGHT_AGE[] = "LoadRightAge";
    // From here on the values are integers, so they cannot stand where the texts above are used.
    static constexpr int LANGUAGE_GET = 1028;
    static constexpr int LANGUAGE_SET = 1031;
    static constexpr int SCREEN_ORIENTATION = 1060;
};

// Attribution events.
struct SdkConst {
    // In this struct each constant's name repeats its text exactly. Renaming a constant leaves the
    // event as it is; changing the text makes it a different event.
    static constexpr char af_level_achieved[] = "af_level_achieved";
    static constexpr char af_tutorial_complete[] = "af_tutorial_complete";
    static constexpr char af_unlocked_achieved[] = "af_unlocked_achieved";
    static constexpr char af_subscribe[] = "af_subscribe";
    static constexpr char af_first_purchase[] = "af_first_purchase";
    static constexpr char af_2day_retention[] = "af_2day_retention";
    // Loading has seven events: begin, then 10, 25, 50, 75, 99 and 100. The numbers are part of
    // fixed texts, so another step needs its own constant.
    static constexpr char af_game_loading_begin[] = "af_game_loading_begin";
    static constexpr char af_game_loading_10[] = "af_game_loading_10";
    static constexpr char af_game_loading_25[] = "af_game_loading_25";
    static constexpr char af_game_loading_50[] = "af_game_loading_50";
    static constexpr char af_game_loading_75[] = "af_game_loading_75";
    static constexpr char af_game_loading_99[] = "af_game_loading_99";
    static constexpr char af_game_loading_100[] = "af_game_loading_100";
    static constexpr char af_play_start_game[] = "af_play_start_game";
    static constexpr char af_level2[] = "af_level2";
    // This name and the next write their number differently, min10 and 30, so neither can be built
    // from the other's pattern.
    static constexpr char af_playing_min10[] = "af_playing_min10";
    static constexpr char af_play_30[] = "af_play_30";
};

}  // namespace Game
