#include "tools/pack/game_settings.h"

#include <algorithm>
#include <limits>

#include "asset/settings/language_code.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/text.h"
#include "tools/pack/storage_forms.h"

namespace Pack {
namespace {

using Model = Game::BaseAssetBundleSettings;
using Helper = Game::AssetBundleEnumHelper;
using Support::FormatError;
using Support::Json;
using Names = std::initializer_list<std::string_view>;

// An object of the file, and the keys that lead to it.
class Section {
public:
    Section(Json value, std::string path) : mValue(std::move(value)), mPath(std::move(path)) {
        if (!mValue.is_null() && !mValue.is_object())
            throw FormatError("{} must be an object", mPath.empty() ? "the document" : mPath);
    }

    Section Child(std::string_view key) const { return {Member(key), PathOf(key)}; }

    const Section& Only(Names known) const {
        for (const auto& member : mValue.items()) {
            if (std::ranges::count(known, member.key()) == 0)
                throw FormatError("{} is unknown; expected one of {}", PathOf(member.key()),
                                  fmt::join(known, ", "));
        }
        return *this;
    }

    template <class T>
    T Get(std::string_view key, T fallback) const {
        try {
            return Support::MemberOr<T>(mValue, key, std::move(fallback));
        } catch (const FormatError&) {
            throw FormatError("{} cannot be {}", PathOf(key), Support::ToJsonText(Member(key)));
        }
    }

    template <class Mode>
    void ReadMode(std::string_view key, Mode& mode) const {
        const auto named = Helper::FromText<Mode>(Get(key, Helper::GetText(mode)));
        if (!named || *named == Mode::Undefine)
            throw FormatError("{} must be one of {}", PathOf(key),
                              fmt::join(std::span(Game::kMemberNames<Mode>).subspan(1), ", "));
        mode = *named;
    }

    // The client's documents take a switch or a number only as a text.
    Json AsTexts(Json defaults) const {
        for (const auto& [key, value] : mValue.items()) {
            if (value.is_object())
                throw FormatError("{} cannot be an object", PathOf(key));
            defaults[key] = value.is_boolean() || value.is_number() ? Json(value.dump()) : value;
            if (value.is_null())
                defaults.erase(key);
        }
        return defaults;
    }

    std::vector<std::string> Folders(std::string_view key, const std::string& source) const {
        auto folders = Get<std::vector<std::string>>(key, {});
        for (std::string& folder : folders) {
            if (folder.ends_with('/'))
                folder.pop_back();
            if (!Support::IsSafeRelativePath(folder) ||
                !Support::FolderExists(fmt::format("{}/assets/{}", source, folder)))
                throw FormatError("{}: there is no folder assets/{}", PathOf(key), folder);
        }
        return folders;
    }

private:
    Json Member(std::string_view key) const {
        const Json* member = Support::FindMember(mValue, key);
        return member ? *member : Json();
    }
    std::string PathOf(std::string_view key) const {
        return mPath.empty() ? std::string(key) : fmt::format("{}.{}", mPath, key);
    }

    Json mValue;
    std::string mPath;
};

void ReadModes(const Section& parent, Model::AssetDataMap& map) {
    for (auto& [type, data] : map) {
        const Section modes = parent.Child(Helper::GetText(type));
        modes.Only({"name", "encrypt", "root"});
        modes.ReadMode("name", data.NameMode);
        modes.ReadMode("encrypt", data.EncryptMode);
        modes.ReadMode("root", data.RootMode);
    }
}

Model::PlatformData ReadArchives(const Section& archives) {
    archives.Only({"key1", "key2", "Asset", "Map", "Record", "Config", "Streaming", "Local", "Remote"});
    Model::PlatformData platform;
    platform.EncryptKey1 = archives.Get<std::string>("key1", "");
    platform.EncryptKey2 = archives.Get<std::string>("key2", "");
    Model::AssetDataMap everywhere = Game::RuntimeAssetBundleSettings::GetDefaultAssetDataMap();
    ReadModes(archives, everywhere);

    for (const Location location : kLocations) {
        const Section own = archives.Child(Helper::GetText(location));
        own.Only({"key1", "key2", "Asset", "Map", "Record", "Config"});
        Model::LocationData data{location, everywhere, own.Get<std::string>("key1", ""),
                                 own.Get<std::string>("key2", "")};
        ReadModes(own, data.AssetMap);
        platform.LocationMap.Set(data);
    }
    StorageForms::CheckLoadable(platform);
    return platform;
}

std::vector<std::string> LanguagesOf(const std::string& supportLanguage) {
    std::vector<std::string> languages;
    for (const std::string& entry : Support::Split(supportLanguage, "|")) {
        const std::string language = entry.substr(0, entry.find(','));
        if (language.empty() || std::ranges::count(languages, language) > 0)
            continue;
        if (!Game::LanguageCode::CheckValid(language))
            throw FormatError("build.supportLanguage: the client knows no language '{}'", language);
        languages.push_back(language);
    }
    return languages;
}

GameSettings ReadSections(const Section& top, const std::string& source, const std::string& url,
                          std::vector<std::string> languages) {
    top.Only({"build", "config", "baseSetting", "remoteSettings", "archives", "subpackage", "activityFolders",
              "dataZips"});
    GameSettings settings;
    const Section subpackage = top.Child("subpackage");
    settings.subpackageFolders = subpackage.Only({"folders", "extend"}).Folders("folders", source);
    settings.extendFolders = subpackage.Folders("extend", source);
    std::ranges::copy(settings.extendFolders, std::back_inserter(settings.subpackageFolders));
    settings.activityFolders = top.Folders("activityFolders", source);
    settings.dataZips = top.Get("dataZips", 0);
    if (settings.dataZips < 0 || settings.dataZips > std::numeric_limits<std::int16_t>::max())
        throw FormatError("dataZips must be from 0 to 32767");

    languages.insert(languages.begin(), Game::LanguageCode::cn);
    settings.build =
        top.Child("build")
            .Only({"version", "platform", "gameName", "loadAllRes", "noSdk", "isSubpackage",
                   "useKeepLoadingBg", "loadingIndex", "loadingModelCount", "sdkConfig", "regionType",
                   "cdnPath", "devIruCdnPath", "defaultLanguage", "supportLanguage"})
            .AsTexts({{"version", "1.0.0"},
                      {"isSubpackage", settings.subpackageFolders.empty() ? "false" : "true"},
                      {"cdnPath", url},
                      {"devIruCdnPath", url},
                      {"supportLanguage", Support::Join(languages, "|")}});
    settings.languages = LanguagesOf(Support::MemberOr(settings.build, "supportLanguage", ""));
    if (!Support::EqualsIgnoreCase(Support::Trim(Support::MemberOr(settings.build, "isSubpackage", "")),
                                   "true")) {
        settings.subpackageFolders.clear();
        settings.extendFolders.clear();
    }

    settings.config = top.Child("config").Only({"gameid", "partner", "referer"}).AsTexts(Json::object());
    settings.baseSetting =
        top.Child("baseSetting")
            .Only({"debug", "cdn_path", "deviru_cdn_path", "server_list_path", "check_game",
                   "download_game_path", "check_game_path", "check_game_path_list"})
            .AsTexts({{"debug", "false"},
                      {"cdn_path", url},
                      {"deviru_cdn_path", url},
                      {"check_game", "true"},
                      {"check_game_path", url + "/settings.json"}});
    Section(settings.baseSetting, "baseSetting").Get<std::vector<std::string>>("check_game_path_list", {});
    settings.remoteSettings =
        top.Child("remoteSettings")
            .AsTexts({{"res_version", ""}, {"cdn_path", url}, {"deviru_cdn_path", url}});
    settings.archives = ReadArchives(top.Child("archives"));
    return settings;
}

}  // namespace

std::string WithUrl(std::string_view jsonText, const std::string& url) {
    return Support::ReplaceAll(jsonText, "{url}", url);
}

GameSettings GameSettings::Read(const std::string& source, const std::string& url,
                                const std::vector<std::string>& dataLanguages) {
    const std::string path = source + "/" + kFileName;
    const std::string text = Support::ReadTextFile(path);
    try {
        return ReadSections(Section(Support::ParseJson(WithUrl(text, url)), ""), source, url, dataLanguages);
    } catch (const FormatError& error) {
        throw FormatError("{}: {}", path, error.what());
    }
}

}  // namespace Pack
