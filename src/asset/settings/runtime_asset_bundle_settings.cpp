/*
 * Keeps one settings object for the whole process and answers lookups from it. GetInstance builds
 * that object on first use, and later calls take it from an atomic pointer without locking. A
 * lookup narrows from region to platform to location and then to an asset type or key, and a null
 * at one step is handed on instead of being followed. GetAssetData ends such a chain in a table of
 * defaults, while names and keys come back empty. The Try functions run the same lookups for the
 * running platform and pass a miss to Report.
 */
#include "asset/settings/runtime_asset_bundle_settings.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "core/base/log.h"
#include "engine/assets/resources.h"
#include "engine/runtime/engine_log.h"
#include "support/error.h"
#include "support/paths.h"

namespace Game {
namespace {

using Settings = RuntimeAssetBundleSettings;
using Helper = AssetBundleEnumHelper;

// Recursive, since loading logs, and a log listener may look something up.
std::recursive_mutex sInstanceLock;
// Guarded by sInstanceLock. It is set before the document has been read, so it may hold settings
// whose region data is still empty.
std::unique_ptr<Settings> sOwner;
// Set only when the region data is final. It stays null during loading, which sends other threads
// to the lock, where they wait.
std::atomic<const Settings*> sLoaded{nullptr};

// A mode other than Log or Throw does nothing here, so the caller's null or empty result is then
// the only sign of a miss.
void Report(AssetErrorShowMode errorMode, const std::string& message) {
    if (errorMode == AssetErrorShowMode::Log)
        Log::Error(message);
    else if (errorMode == AssetErrorShowMode::Throw)
        throw Support::NullError(message);
}

}  // namespace

const Settings& Settings::GetInstance() {
    if (const Settings* loaded = sLoaded.load(std::memory_order_acquire))
        return *loaded;
    const std::lock_guard lock(sInstanceLock);
    // Reached by a thread that waited while another one loaded, or by a nested call from the
    // loading thread itself. The nested call gets the object as it is so far, with empty region
    // data.
    if (sOwner)
        return *sOwner;
    // The owner must be in place before the log call and the read below: a log listener that looks
    // something up would otherwise start a second load from inside the first.
    sOwner.reset(new Settings({}));
    Engine::LogInfo("RuntimeAssetBundleSettings.GetInstance");
    // The region data is assigned only after Parse has returned, so an exception leaves it as
    // constructed. The failure is logged and not tried again, because the object is published all
    // the same.
    try {
        if (const auto document = LoadAsset(); document && !document->empty())
            sOwner->mRegionData = RegionData::Parse(*document);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    // Pairs with the acquire load at the top: a thread that sees this pointer also sees the
    // finished region data.
    sLoaded = sOwner.get();
    return *sOwner;
}

void Settings::ClearInstance() {
    const std::lock_guard lock(sInstanceLock);
    // Cleared before the object is destroyed, so that the path without a lock stops handing it out
    // first.
    sLoaded = nullptr;
    sOwner.reset();
}

// The packaged document is not read after this, since GetInstance finds the pointer set and
// returns the given data as it is.
void Settings::SetInstance(RegionData regionData) {
    const std::lock_guard lock(sInstanceLock);
    sOwner.reset(new Settings(std::move(regionData)));
    sLoaded = sOwner.get();
}

std::optional<std::string> Settings::LoadAsset() {
    return Engine::Resources::ReadText(Support::StemOf(FILE_PATH));
}

// Built once, on the first call, and independent of the instance: pointers into this table outlive
// ClearInstance.
const Settings::AssetDataMap& Settings::GetDefaultAssetDataMap() {
    static const AssetDataMap sDefaults = [] {
        using enum AssetBundleAssetType;
        AssetDataMap map;
        // A type absent from this list has no default, and GetAssetData can then return null for
        // it.
        for (const auto type : {Asset, Map, Record, Config, Version}) {
            map.Set({type, AssetBundleNameMode::None,
                     type == Asset ? AssetBundleEncryptMode::Offset : AssetBundleEncryptMode::None,
                     AssetBundleRootMode::None});
        }
        return map;
    }();
    return sDefaults;
}

const Settings::PlatformData* Settings::GetPlatformData(OptionalPlatform platform) {
    const PlatformDataMap& platforms = GetRegionData().PlatformMap;
    // Without any platform entry the answer is null before the active platform is even asked for.
    return platforms.empty() ? nullptr : platforms.Get(platform ? *platform : Helper::GetActivePlatform());
}

const Settings::AssetDataMap* Settings::GetAssetDataMap(AssetBundleLocationType location,
                                                        OptionalPlatform platform) {
    const PlatformData* data = GetPlatformData(platform);
    return data ? data->GetAssetDataMap(location) : nullptr;
}

const Settings::AssetNameMap* Settings::GetAssetNameMap(OptionalPlatform platform) {
    const PlatformData* data = GetPlatformData(platform);
    return data ? &data->NameMap : nullptr;
}

const Settings::AssetData* Settings::GetAssetData(AssetBundleAssetType assetType,
                                                  AssetBundleLocationType location,
                                                  OptionalPlatform platform) {
    const AssetDataMap* map = GetAssetDataMap(location, platform);
    const AssetData* data = map ? map->Get(assetType) : nullptr;
    // The fallback works per type, not per table: where a location lists only Config, a lookup of
    // Asset still gets the default with Offset encryption.
    return data ? data : GetDefaultAssetDataMap().Get(assetType);
}

std::string Settings::GetAssetName(std::string_view assetKey, AssetBundleLocationType location,
                                   OptionalPlatform platform) {
    const PlatformData* data = GetPlatformData(platform);
    // An empty key counts as a miss without a search.
    const AssetNameData* names = data && !assetKey.empty() ? data->GetAssetNameData(assetKey) : nullptr;
    return names ? names->GetName(location) : std::string();
}

const Settings::AssetData* Settings::TryGetAssetData(AssetBundleAssetType assetType,
                                                     AssetBundleLocationType location,
                                                     AssetErrorShowMode errorMode) {
    const AssetData* data = GetAssetData(assetType, location);
    if (!data) {
        Report(errorMode, fmt::format("The assetData is null, assetType: {}, locationType: {}",
                                      Helper::GetText(assetType), Helper::GetText(location)));
    }
    return data;
}

std::optional<std::pair<Settings::AssetData, Settings::AssetData>> Settings::TryGetAllAssetDataByLocation(
    AssetBundleAssetType assetType, AssetBundleLocationType locationType1,
    AssetBundleLocationType locationType2, AssetErrorShowMode errorMode) {
    // Both lookups run before either result is tested, so in Log mode two misses give two
    // messages, while in Throw mode the first one ends the call.
    const AssetData* first = TryGetAssetData(assetType, locationType1, errorMode);
    const AssetData* second = TryGetAssetData(assetType, locationType2, errorMode);
    if (!first || !second)
        return std::nullopt;
    // The pair holds copies, so it stays valid after the instance is replaced.
    return std::pair(*first, *second);
}

std::optional<std::pair<Settings::AssetData, Settings::AssetData>> Settings::TryGetAllAssetData(
    AssetBundleAssetType assetType, AssetErrorShowMode errorMode) {
    return TryGetAllAssetDataByLocation(assetType, AssetBundleLocationType::Streaming,
                                        AssetBundleLocationType::Local, errorMode);
}

std::optional<std::string> Settings::TryGetAssetName(std::string_view assetKey,
                                                     AssetBundleLocationType location,
                                                     AssetErrorShowMode errorMode) {
    // A stored name that is empty is treated just like a missing one.
    if (std::string name = GetAssetName(assetKey, location); !name.empty())
        return name;
    Report(errorMode, fmt::format("The assetName is null, assetKey: {}, locationType: {}", assetKey,
                                  Helper::GetText(location)));
    return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> Settings::TryGetAllAssetName(
    std::string_view assetKey, AssetErrorShowMode errorMode) {
    const auto streaming = TryGetAssetName(assetKey, AssetBundleLocationType::Streaming, errorMode);
    // Local is tried only once Streaming has a name, so a key that is missing in both is reported
    // once.
    const auto local =
        streaming ? TryGetAssetName(assetKey, AssetBundleLocationType::Local, errorMode) : std::nullopt;
    if (!streaming || !local)
        return std::nullopt;
    return std::pair(*streaming, *local);
}

EncryptKeys Settings::GetEncryptKey(std::optional<AssetBundleLocationType> location,
                                    OptionalPlatform platform) {
    const PlatformData* data = GetPlatformData(platform);
    // A missing platform gives default-constructed keys and no report.
    return data ? data->GetKeys(location) : EncryptKeys();
}

}  // namespace Game
