// Which languages the build supports, which one is current, and which files that one needs.

#include "asset/naming/asset_bundle_name.h"
#include "asset/naming/asset_bundle_parser.h"
#include "asset/settings/language_code.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/config/cs_version.h"
#include "core/context/context_internals.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"

namespace Game {
namespace {

template <class Table>
auto FindLanguage(Table& table, const std::string& lang) {
    return std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == lang; });
}

// Gathers the name of each root folder under each naming mode, because folders on disk may carry
// any of them.
Support::TextSet RootFolderNames() {
    const EncryptKeys keys = RuntimeAssetBundleSettings::GetEncryptKey(AssetBundleLocationType::Local);
    Support::TextSet names;
    for (std::size_t number = 0; number < kMemberNames<AssetBundleRootMode>.size(); ++number) {
        const auto mode = static_cast<AssetBundleRootMode>(number);
        if (mode == AssetBundleRootMode::AES && !(keys.key1 && keys.key2))
            continue;  // no folder can have been named this way
        for (int root = 0; root < AssetBundleParser::GetResRootChildCount(); ++root)
            names.insert(AssetBundleParser::RenameRoot(root, mode, keys));
    }
    // Without this, CheckIsResDirectory("") could come out true.
    names.erase("");
    return names;
}

using Languages = GameContext::Internals::Languages;

// Returns the published table, building it from CSVersion on first need. The lock is released
// meanwhile because UpdateSupportLanguage takes it too. Two threads may both build, which is
// harmless as the later result simply replaces the earlier. Stays null when CSVersion names no
// language.
std::shared_ptr<const Languages> LanguagesOf(GameContext& context, GameContext::Internals& state) {
    std::unique_lock lock(state.languageLock);
    if (!state.supportLanguage) {
        lock.unlock();
        context.UpdateSupportLanguage(CSVersion::supportLanguage);
        lock.lock();
    }
    return state.supportLanguage;
}

}  // namespace

const std::vector<std::string>& Languages::DataNames() const {
    // Built on first request, once even when several threads ask together. Entry i belongs to
    // table[i], and GetAssetPathLang relies on that, so the table must not change after it is
    // published.
    std::call_once(mNamed, [this] {
        std::vector<std::string> names;
        for (const auto& entry : table)
            names.push_back(AssetBundleName::GetLuaDataNameByLang(entry.first).OriginName);
        mDataNames = std::move(names);
    });
    return mDataNames;
}

std::string GameContext::CurLanguage() const {
    const std::lock_guard lock(mInternals->languageLock);
    return mInternals->curLanguage;
}

void GameContext::AssignCurLanguage(const std::string& lang) {
    const std::lock_guard lock(mInternals->languageLock);
    mInternals->curLanguage = lang;
}

std::string GameContext::GetLastLanguage() {
    // Empty stands for not read yet, so while nothing is stored each call asks the preferences
    // again.
    if (LastLanguage.empty())
        LastLanguage = Engine::Runtime::Get().Prefs().GetString("LastLanguage");
    return LastLanguage;
}

void GameContext::SetLastLanguage(const std::string& lang) {
    if (lang.empty())
        return;
    LastLanguage = lang;
    SetPrefsString("LastLanguage", lang);
    LogInfo("SetLastLanguage", "lang: " + lang);
}

void GameContext::SetPrefsString(const std::string& key, const std::string& newVal, bool noSave) {
    Engine::Preferences& prefs = Engine::Runtime::Get().Prefs();
    // An unchanged value costs neither a write nor a save. With noSave the new value is set but
    // left for a later Save.
    if (prefs.GetString(key) == newVal)
        return;
    prefs.SetString(key, newVal);
    if (!noSave)
        prefs.Save();
}

bool GameContext::CheckLanguageChange(const std::string& lastLang, const std::string& curLang) {
    // Switching to LanguageCode::cn never counts as a change. From "fr" to "en" does, from "fr" to
    // "fr" does not.
    return curLang != LanguageCode::cn && curLang != lastLang;
}

std::string GameContext::GetRealLanguage(const std::string& lang) {
    return LanguageCode::GetRealLanguage(lang);
}

std::string GameContext::CheckDefaultLang(const std::string& defaultLang, bool checkSupport) {
    // Support is tested on the code as given, before GetRealLanguage maps it.
    return checkSupport && !CheckSupportLanguage(defaultLang) ? LanguageCode::cn
                                                              : GetRealLanguage(defaultLang);
}

void GameContext::UpdateSupportLanguage(const std::string& supLang) {
    // An empty text leaves the present table, or its absence, as it is.
    if (!supLang.empty())
        UpdateSupportLanguage(Support::Split(supLang, "|"));
}

// Builds a new table aside and publishes it under the lock in one step. Readers that hold the
// previous one keep it unchanged, so a published table is never edited.
void GameContext::UpdateSupportLanguage(const std::vector<std::string>& strs) {
    auto languages = std::make_shared<Languages>();
    LanguageTable& table = languages->table;
    std::string listed;
    for (const std::string& entry : strs) {
        if (entry.empty())
            continue;
        const auto parts = Support::Split(entry, ",");
        // "en|fr,fra_" gives "en" the prefix "en_" and "fr" the prefix "fra_".
        const std::string prefix = parts.size() > 1 ? parts[1] : entry + "_";
        // A repeated code keeps its first position but takes the last prefix: "en|fr|en,eng_"
        // yields "en" with "eng_", then "fr" with "fr_". Position matters to GetAssetPathLang,
        // where the first match wins.
        if (const auto known = FindLanguage(table, parts[0]); known != table.end())
            known->second = prefix;
        else
            table.emplace_back(parts[0], prefix);
        listed += entry + " ";
    }
    {
        const std::lock_guard lock(mInternals->languageLock);
        mInternals->supportLanguage = std::move(languages);
    }
    LogInfo("UpdateSupportLanguage", "UpdateSupportLanguage, langList: " + listed);
}

std::shared_ptr<const LanguageTable> GameContext::GetSupportLanguageDict() {
    const auto languages = LanguagesOf(*this, *mInternals);
    // The result points at the table but shares ownership of the whole Languages object, so it
    // stays valid after a newer table is published.
    return {languages, languages ? &languages->table : nullptr};
}

bool GameContext::CheckSupportLanguage(const std::string& lang, std::string* langPrefix) {
    const auto table = GetSupportLanguageDict();
    if (lang.empty() || !table)
        return false;
    const auto found = FindLanguage(*table, lang);
    // Written only on a match; otherwise the caller's string keeps its value.
    if (found != table->end() && langPrefix)
        *langPrefix = found->second;
    return found != table->end();
}

std::string GameContext::GetAssetPathLang(const std::string& assetPath, bool* isData) {
    if (isData)
        *isData = false;
    // Held until the return, because dataNames and the table entries below are references into
    // this object.
    const auto languages = LanguagesOf(*this, *mInternals);
    if (!languages || assetPath.empty())
        return LanguageCode::cn;
    const std::vector<std::string>& dataNames = languages->DataNames();
    for (std::size_t i = 0; i < dataNames.size(); ++i) {
        // Each entry is tested by its data name first and then by its prefix, in table order, so
        // where prefixes overlap the earlier language gets the asset. With "fr" under "fra_",
        // "fra_ui" belongs to what GetRealLanguage makes of "fr".
        const auto& [lang, prefix] = languages->table[i];
        if (assetPath == dataNames[i]) {
            if (isData)
                *isData = true;
            return GetRealLanguage(lang);
        }
        if (assetPath.starts_with(prefix))
            return GetRealLanguage(lang);
    }
    return LanguageCode::cn;
}

bool GameContext::CheckMultiLangDownload(const std::string& path, std::string* assetLang) {
    bool isData = false;
    const std::string lang = GetAssetPathLang(path, &isData);
    if (assetLang)
        *assetLang = lang;
    // Assets of no language are reported as cn and are needed under every language. A cn script
    // data archive is the exception: it is needed only when cn is current or all languages are
    // wanted.
    return DownloadAllLang || lang == GetRealLanguage(CurLanguage()) || (!isData && lang == LanguageCode::cn);
}

bool GameContext::CheckIsResDirectory(const std::string& dirName) {
    // Computed on the first call and kept for the whole process, so the encryption keys must be in
    // place before then.
    static const Support::TextSet sDictResName = RootFolderNames();
    return sDictResName.contains(dirName);
}

}  // namespace Game
