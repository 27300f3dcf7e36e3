#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Game {

// The languages that the client knows. "cn" is the base language, and the empty code stands for it.
class LanguageCode {
public:
    static constexpr const char *en = "en", *fr = "fr", *de = "de", *es = "es", *pt = "pt", *tr = "tr",
                                *ru = "ru", *ar = "ar", *id = "id", *it = "it", *th = "th", *pl = "pl",
                                *ko = "ko", *cs = "cs", *vn = "vn", *ja = "ja", *ph = "ph", *zh = "zh",
                                *cn = "cn", *cn2 = "cn2", *ko2 = "ko2";

    // In the order above.
    static std::span<const std::string> GetAllLanguage();
    static std::span<const std::string> GetAllLanguageWithoutCn();

    static bool CheckValid(std::string_view lang);
    // The code of the device's language. One without a code is "cn", or none if `canEmpty`.
    static std::optional<std::string> GetSystemLanguage(bool canEmpty);
    static std::string GetRealLanguage(std::string_view lang) {
        return std::string(lang.empty() ? cn : lang);
    }
};

}  // namespace Game
