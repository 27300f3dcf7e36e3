#include "binding/registry.h"
#include "core/loader/loader_manager.h"
#include "engine/assets/asset_bundle.h"

namespace Game {

void BindLoadAssetType(Binding::Registry& registry) {
    registry.Enum<LoadAssetType>("Game.Logic.LoadAssetType", {{"Normal", LoadAssetType::Normal},
                                                              {"Texture", LoadAssetType::Texture},
                                                              {"AssetBundle", LoadAssetType::AssetBundle}});
}

void BindLoaderManager(Binding::Registry& registry) {
    registry.Class<LoaderManager>("Game.Logic.LoaderManager")
        .Method("LoadFromStreaming", &LoaderManager::LoadFromStreaming)
        .Defaults(false)
        .Method("LoadFromLocal", &LoaderManager::LoadFromLocal)
        .Method("LoadFromCache", &LoaderManager::LoadFromCache)
        .Method("LoadFromRemote", &LoaderManager::LoadFromRemote)
        .Method("LoadFile", &LoaderManager::LoadFile)
        .Method("LoadFromFile", &LoaderManager::LoadFromFile)
        .AllowNil()
        .Method("InvokeDelay", &LoaderManager::InvokeDelay)
        .Method("InvokeNextFrame", &LoaderManager::InvokeNextFrame)
        .Method("InvokeNextNFrame", &LoaderManager::InvokeNextNFrame);
}

void BindLoadTask(Binding::Registry& registry) {
    using Completed = LoadTask::Completed;
    using Failure = LoadTask::Failure;
    registry.Class<LoadTask>("Game.Logic.LoadTask")
        .Constructor<std::string, Completed, Failure>()
        .Constructor<std::string, std::string, Completed, Failure>()
        .Field("root", &LoadTask::root)
        .Field("path", &LoadTask::path)
        .Field("customStr", &LoadTask::customStr)
        .Field("webRequest", &LoadTask::webRequest)
        .AllowNil()
        .Field("timeout", &LoadTask::timeout)
        .Field("tryCount", &LoadTask::tryCount)
        .WriteOnly("CompletedCallback",
                   [](LoadTask& task, Completed call) { task.CompletedCallback = std::move(call); })
        .WriteOnly("FailureCallback",
                   [](LoadTask& task, Failure call) { task.FailureCallback = std::move(call); })
        .Field("useRandom", &LoadTask::useRandom)
        .Field("fromUrl", &LoadTask::fromUrl)
        .Field("type", &LoadTask::type)
        .Field("assetBundle", &LoadTask::assetBundle);
}

}  // namespace Game
