/*
 * Holds the list of language codes and translates the device's language name into one of them. The
 * lists are built once, on first use, and live until the program ends, so the spans handed out
 * stay valid.
 */
#include "asset/settings/language_code.h"

#include <algorithm>
#include <vector>

#include "core/context/game_application.h"

namespace Game {

std::span<const std::string> LanguageCode::GetAllLanguage() {
    static const std::vector<std::string> sAll = {en, fr, de, es, pt, tr, ru, ar, id,  it, th,
                                                  pl, ko, cs, vn, ja, ph, zh, cn, cn2, ko2};
    return sAll;
}

std::span<const std::string> LanguageCode::GetAllLanguageWithoutCn() {
    static const std::vector<std::string> sOthers = [] {
        std::vector<std::string> others;
        // Only the exact code goes: "cn2" stays, leaving 20 of the 21 codes.
        std::ranges::remove_copy(GetAllLanguage(), std::back_inserter(others), std::string(cn));
        return others;
    }();
    return sOthers;
}

bool LanguageCode::CheckValid(std::string_view lang) {
    // An exact, case-sensitive match, so the empty code is not valid until GetRealLanguage has
    // turned it into "cn".
    return std::ranges::count(GetAllLanguage(), lang) > 0;
}

std::optional<std::string> LanguageCode::GetSystemLanguage(bool canEmpty) {
    // Two of the three Chinese names give "cn" and the traditional one "zh". No row gives "ph",
    // "cn2" or "ko2".
    static constexpr std::pair<std::string_view, const char*> kCodes[] = {
        {"Arabic", ar},
        {"Chinese", cn},
        {"Czech", cs},
        {"English", en},
        {"French", fr},
        {"German", de},
        {"Indonesian", id},
        {"Italian", it},
        {"Japanese", ja},
        {"Korean", ko},
        {"Polish", pl},
        {"Portuguese", pt},
        {"Russian", ru},
        {"Spanish", es},
        {"Thai", th},
        {"Turkish", tr},
        {"Vietnamese", vn},
        {"ChineseSimplified", cn},
        {"ChineseTraditional", zh},
    };
    for (const auto& [language, code] : kCodes) {
        if (language == GameApplication::systemLanguage())
            return code;
    }
    return canEmpty ? std::nullopt : std::optional<std::string>(cn);
}

}  // namespace Game
