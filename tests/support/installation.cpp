#include "tests/support/installation.h"

#include "asset/naming/asset_paths.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/config/base_setting.h"
#include "engine/assets/archive.h"
#include "engine/assets/resources.h"
#include "support/digest.h"
#include "support/files.h"
#include "tests/support/archive_settings.h"
#include "tests/support/test_engine.h"

namespace Testing {
namespace {

using Location = Game::AssetBundleLocationType;
using Settings = Game::RuntimeAssetBundleSettings;

// Naming needs a running engine: without one, the result holds one.
[[nodiscard]] std::unique_ptr<TestEngine> UseSettingsOf(const GameSource& game) {
    auto engine = Engine::Runtime::TryGet() ? nullptr : std::make_unique<TestEngine>();
    UseArchiveSettingsOf(game.Package());
    return engine;
}

// Relative to the resource folder. Needs the game's settings in use.
std::string LocalName(const Game::VersionAsset& entry) {
    const auto type = Game::AssetBundleEnumHelper::GetAbAssetType(entry.path);
    return Game::AssetPaths::GetAssetRealPath(entry.path, entry.md5, type, Location::Local);
}

bool IsRecord(const std::string& name) {
    return name == Game::BaseSetting::LocalName() || name.ends_with(".tag") ||
           (name.ends_with("_version.json") && name != "last_version.json");
}

}  // namespace

std::string HostAndNamesName(const testing::TestParamInfo<std::tuple<bool, bool>>& setup) {
    return fmt::format("{}{}", std::get<0>(setup.param) ? "Host" : "Own",
                       std::get<1>(setup.param) ? "Scrambled" : "Plain");
}

void UseArchiveSettingsOf(const std::string& package) {
    // Parsing the document would be most of the cost of a test that launches hundreds of times.
    static std::map<std::string, Settings::RegionData> sParsed;
    const Engine::ArchiveReader archive(
        package + "/" + Engine::Resources::FileOf("RuntimeAssetBundleSettings"), 0);
    const auto [parsed, isNew] = sParsed.try_emplace(Support::ToText(archive.Read(0)));
    if (isNew)
        parsed->second = Settings::RegionData::Parse(parsed->first);
    ArchiveSettings::Forget();
    Settings::SetInstance(parsed->second);
}

std::string StoredPath(const GameSource& game, const std::string& dataFolder,
                       const Game::VersionAsset& entry) {
    const auto engine = UseSettingsOf(game);
    return dataFolder + "/res/" + LocalName(entry);
}

std::string RecordedVersion(const GameSource& game, const std::string& dataFolder) {
    const auto engine = UseSettingsOf(game);
    const std::string file = dataFolder + "/res/" + Game::BaseSetting::LocalName();
    return Support::FileExists(file)
               ? Game::BaseSetting(Support::ReadFile(file), Location::Local).ResVersion()
               : "";
}

void Spoil(const std::string& file, Damage damage) {
    Support::Bytes bytes = Support::ReadFile(file);
    switch (damage) {
    case Damage::FlipAByte:
        bytes.at(bytes.size() / 2) ^= 1;
        break;
    case Damage::Cut:
        bytes.resize(bytes.size() - 7);
        break;
    case Damage::Halve:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::Empty:
        bytes.clear();
        break;
    }
    Support::ReplaceFile(file, bytes);
}

std::vector<std::string> InstallationFaults(const GameSource& game, const std::string& dataFolder,
                                            const std::string& version, const InstallationCheck& check) {
    const auto engine = UseSettingsOf(game);
    std::vector<std::string> faults;
    const std::string res = dataFolder + "/res/";
    if (const std::string recorded = RecordedVersion(game, dataFolder); recorded != version)
        faults.push_back("the recorded version is " + recorded);
    if (!Support::FileExists(res + "_version.json") ||
        Support::ReadFile(res + "_version.json") !=
            Support::ReadFile(game.PatchFile(version, "_version.json")))
        faults.emplace_back("the manifest is not the server's");

    std::set<std::string> listed;
    for (const Game::VersionAssetPtr& entry : game.Manifest(version)) {
        if (entry->path.ends_with(".lua") || IsRecord(entry->path))
            continue;
        const std::string name = LocalName(*entry);
        listed.insert(name);
        if (check.ignoredPaths.contains(entry->path))
            continue;
        if (!Support::FileExists(res + name)) {
            if (entry->patchVersion != "0" || entry->path.ends_with(".map"))
                faults.push_back("missing: " + entry->path);
        } else if (Support::Md5HexOfFile(res + name) != entry->md5) {
            faults.push_back("wrong bytes: " + entry->path);
        }
    }
    if (check.allowLeftovers)
        return faults;

    for (const std::string& name : Support::ListFiles(res)) {
        if (!listed.contains(name) && !IsRecord(name))
            faults.push_back("stray: " + name);
    }
    for (const std::string& name : Support::ListFiles(dataFolder + "/tmp"))
        faults.push_back("stray: tmp/" + name);
    return faults;
}

}  // namespace Testing
