/*
 * Registers the asset system's data asset and component classes with the engine, so that content
 * naming one of them can be turned into an object of that class.
 */
#include "asset/assembly/asset_bridge.h"
#include "asset/assembly/asset_creator.h"
#include "asset/asset_manager.h"
#include "asset/load_test.h"
#include "asset/pool/asset_record.h"
#include "asset/release/auto_releasers.h"

namespace Game {

void RegisterAssetTypes() {
    Engine::RegisterDataAssetTypes<AssetRecordScriptableObject, MaterialScriptableObject>();
    Engine::RegisterComponentTypes<AssetBridge, AssetAutoReleaser, IconAutoReleaser, SimpleAutoReleaser,
                                   SimpleAssetRecorder, LoadTest>();
}

}  // namespace Game
