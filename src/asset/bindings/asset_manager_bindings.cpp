#include "asset/asset_manager.h"
#include "binding/registry.h"
#include "engine/assets/material.h"
#include "engine/scene/game_object.h"

namespace Game {

using Binding::Select;
using Text = const std::string&;

void BindAssetPaths(Binding::Registry& registry);

void BindAssetManager(Binding::Registry& registry) {
    registry.Class<AssetManager>("Game.Asset.AssetManager")
        .StaticMethod("GetInstance", &AssetManager::GetInstance)
        .Method("Dispose", &AssetManager::Dispose)
        .StaticMethod("GetAssetRecord", &AssetManager::GetAssetRecord)
        .StaticMethod("SetUseCoroutineLoadAB", &AssetManager::SetUseCoroutineLoadAB)
        .StaticMethod("ChangeDeleteAssetInterval", &AssetManager::ChangeDeleteAssetInterval)
        .StaticMethod("DontDestroy", &AssetManager::DontDestroy)

        .StaticMethod("Load", &AssetManager::Load)
        .Defaults(AssetPriority::MEDIUM)
        .Hidden()
        .StaticMethod("GetObject", &AssetManager::GetObject)
        .Defaults(AssetPriority::MEDIUM)
        .StaticMethod("GetAsset", &AssetManager::GetAsset)
        .Defaults(AssetPriority::MEDIUM)
        .StaticMethod("GetGameObject", &AssetManager::GetGameObject)
        .Defaults(AssetPriority::MEDIUM)
        .StaticMethod("AddAssetAutoReleaser", &AssetManager::AddAssetAutoReleaser)

        .StaticMethod("HasAsset", &AssetManager::HasAsset)
        .StaticMethod("GetDependentPhysicalPaths", &AssetManager::GetDependentPhysicalPaths)
        .StaticMethod("PoolHasAssetByLogicPath", &AssetManager::PoolHasAssetByLogicPath)
        .StaticMethod("PoolHasAssetByPhysicalPath", &AssetManager::PoolHasAssetByPhysicalPath)
        .StaticMethod("GetObjectListByLogicPath", &AssetManager::GetObjectListByLogicPath)
        .StaticMethod("GetObjectListByPhysicalPath", &AssetManager::GetObjectListByPhysicalPath)
        .StaticMethod("GetSubObject", Select<Text, Text>(&AssetManager::GetSubObject))
        .StaticMethod("GetSubObject",
                      Select<const Engine::TypeInfo&, Text, Text>(&AssetManager::GetSubObject))
        .StaticMethod("GetSubObjectByPhysicalPath", &AssetManager::GetSubObjectByPhysicalPath)
        .StaticMethod("GetSubObjectNames", &AssetManager::GetSubObjectNames)
        .StaticMethod("GetLoadAssetObject", &AssetManager::GetLoadAssetObject)
        .StaticMethod("GetUIAssemblyObject", &AssetManager::GetUIAssemblyObject)
        .StaticMethod("GetAssemblyObject", &AssetManager::GetAssemblyObject)
        .Hidden()
        .StaticMethod("GetShader", Select<Text>(&AssetManager::GetShader))
        .StaticMethod("GetAssemblyShader", &AssetManager::GetAssemblyShader)
        .Hidden()
        .StaticMethod("GetAssetDict", &AssetManager::GetAssetDict)
        .StaticMethod("GetZeroReferenceAssetSet", &AssetManager::GetZeroReferenceAssetSet)
        .StaticMethod("GetAssetReferenceCountDict", &AssetManager::GetAssetReferenceCountDict)

        .StaticMethod("IncreaseReferenceCount", &AssetManager::IncreaseReferenceCount)
        .StaticMethod("DecreaseReferenceCount", &AssetManager::DecreaseReferenceCount)
        .StaticMethod("Release", &AssetManager::Release)
        .StaticMethod("ReleaseByPhysicalPath", &AssetManager::ReleaseByPhysicalPath)
        .StaticMethod("UnloadUnusedAssets", &AssetManager::UnloadUnusedAssets)

        // Scripts may call these two, and get nothing.
        .StaticMethod("ChangeSprite", [](const ObjectRef& /*sprite*/, Text /*name*/) { return ObjectRef(); })
        .StaticMethod("GetSoundObject", [](Text /*dicName*/, Text /*name*/) { return ObjectRef(); })

        .Constant("ASSET_RECORD_NAME", AssetManager::ASSET_RECORD_NAME)
        .StaticField("ASSET_ROOT_PATH", &AssetManager::ASSET_ROOT_PATH)
        .StaticField("unloadAllLoadedObjects", &AssetManager::unloadAllLoadedObjects)
        .StaticProperty("Editor", &AssetManager::Editor)
        .StaticProperty("UseEditorLua", &AssetManager::UseEditorLua)
        .StaticProperty("UseLocalRes", &AssetManager::UseLocalRes)
        .StaticProperty("UseCoroutineLoadAB", &AssetManager::UseCoroutineLoadAB)
        .StaticProperty("LocalResPath", &AssetManager::LocalResPath)
        .StaticProperty("EditorResPath", &AssetManager::EditorResPath)
        .StaticProperty("RetryLoadCount", &AssetManager::RetryLoadCount)
        .StaticProperty("LocalAtlasDict", &AssetManager::LocalAtlasDict);
    BindAssetPaths(registry);
}

}  // namespace Game
