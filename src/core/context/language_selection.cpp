// Choosing the language at launch, and switching it.

#include "asset/naming/asset_bundle_name.h"
#include "asset/settings/language_code.h"
#include "core/base/log.h"
#include "core/config/cs_version.h"
#include "core/context/context_internals.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"
#include "sdk/sdk_mgr.h"

namespace Game {
namespace {

// One source of the language; `first` is the first code that this context read from it.
template <class Read>
std::string Candidate(std::string& first, bool useOpenLang, Read read) {
    if (useOpenLang && !first.empty())
        return first;
    std::string lang = read();
    if (first.empty())
        first = lang;
    return lang;
}

bool IsPlayable(GameContext& context, const std::string& lang) {
    return context.CheckSupportLanguage(lang) &&
           context.GetOpenVersionAsset(AssetBundleName::GetLuaDataNameByLang(lang).OriginName);
}

}  // namespace

std::string GameContext::GetLanguageBySdk(bool useOpenLang) {
    return Candidate(mInternals->openSdkLang, useOpenLang,
                     [&] { return GetSdkIsInit() ? SdkManager()->GetLanguage().value_or("") : ""; });
}

std::string GameContext::GetLanguageByPrefs(bool useOpenLang) {
    return Candidate(mInternals->openPrefsLang, useOpenLang,
                     [] { return Engine::Runtime::Get().Prefs().GetString("CurLanguage"); });
}

std::string GameContext::GetLanguageByDefalut(bool useOpenLang) {
    return Candidate(mInternals->openDefaultLang, useOpenLang, [] { return CSVersion::defaultLanguage; });
}

std::string GameContext::LoadLanguageByState(bool useOpenLang) {
    try {
        return LoadLanguageByLang(GetLanguageBySdk(useOpenLang), GetLanguageByPrefs(useOpenLang),
                                  GetLanguageByDefalut(useOpenLang));
    } catch (const std::exception& error) {
        Log::Exception(error);
        return {};
    }
}

std::string GameContext::LoadLanguageByLang(const std::string& sdkLang, const std::string& prefsLang,
                                            const std::string& defaultLang) {
    std::string last = GetLastLanguage();
    const std::string sys = LanguageCode::GetSystemLanguage(true).value_or("");
    std::string cur = sdkLang.empty() ? prefsLang : sdkLang;
    try {
        if (cur.empty())
            cur = CheckSupportLanguage(sys) ? sys : defaultLang;
        if (cur != LanguageCode::cn && !IsPlayable(*this, cur))
            cur = CheckDefaultLang(defaultLang, false);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    if (cur.empty())
        cur = CheckDefaultLang(defaultLang, false);
    if (last.empty())
        last = cur;

    SetCurLanguage(cur);
    SetLastLanguage(last);
    LogInfo("LoadLanguage",
            fmt::format("sdk: {}, prefs: {}, sys: {}, default: {}, cur: {}, last: {}, isChange: {}", sdkLang,
                        prefsLang, sys, defaultLang, cur, last,
                        Support::TrueOrFalse(CheckLanguageChange(last, cur))));
    return cur;
}

void GameContext::SetCurLanguage(const std::string& lang) {
    // A copy, since `lang` may be LastLanguage itself, which the next line changes.
    const std::string chosen = lang;  // NOLINT(performance-unnecessary-copy-initialization)
    SetLastLanguage(CurLanguage());
    AssignCurLanguage(chosen);
    SetPrefsString("CurLanguage", chosen);
    if (const auto sdk = SdkManager())
        sdk->SetLanguage(chosen);
    LogInfo("SetCurLanguage", "lang: " + chosen);
}

}  // namespace Game
