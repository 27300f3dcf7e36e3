#pragma once

#include <string>
#include <vector>

#include "asset/settings/base_asset_bundle_settings.h"
#include "support/json.h"

namespace Pack {

// The file game.json of a source folder; docs/settings.md describes it.
struct GameSettings {
    static constexpr const char* kFileName = "game.json";

    // `dataLanguages` are the languages that have script data of their own. Throws, naming the key, for
    // what is unknown or of the wrong kind, and for archive modes that the client could not load.
    static GameSettings Read(const std::string& source, const std::string& url,
                             const std::vector<std::string>& dataLanguages);

    // Members of the four documents, with the defaults filled in. Every value but a list is a text.
    Support::Json build;
    Support::Json config;
    Support::Json baseSetting;
    Support::Json remoteSettings;

    // Modes and keys, the same for every platform. Every location has every asset type.
    Game::BaseAssetBundleSettings::PlatformData archives;

    std::vector<std::string> languages;  // the codes of build.supportLanguage
    // Folders below assets/. The extended ones are among those of the sub-package.
    std::vector<std::string> subpackageFolders;
    std::vector<std::string> extendFolders;
    std::vector<std::string> activityFolders;
    int dataZips = 0;
};

// A source text with the content server's address in place of each "{url}".
std::string WithUrl(std::string_view jsonText, const std::string& url);

}  // namespace Pack
