#include "binding/registry.h"
#include "core/loader/loader_manager.h"
#include "engine/assets/asset_bundle.h"

namespace Game {

void BindLoadAssetType(Binding::Registry& registry) {
    registry
        .Enum<LoadAssetType>("Game.Logic.LoadAssetType", {{"Normal", LoadAssetType::Normal},
                                                          {"Texture", LoadAssetType::Texture},
                                                          {"AssetBundle", LoadAssetType::AssetBundle}})
        .Doc("What the file loader makes of a file: its bytes (Normal), a texture, or an opened archive.");
}

void BindLoaderManager(Binding::Registry& registry) {
    registry.Class<LoaderManager>("Game.Logic.LoaderManager")
        .Doc(
            "Fetches single files from the package, the local resource folder or the web, one request per "
            "LoadTask, and runs actions after a delay; ctx.LoaderManager is the one. Each load ends with one "
            "callback on a later frame; destroying the loader ends all without one.")
        .Method("LoadFromStreaming", &LoaderManager::LoadFromStreaming)
        .Defaults(false)
        .Doc(
            "Sets the task's root to the package's streaming folder and loads it as LoadFile does. The flag "
            "is ignored.")
        .Method("LoadFromLocal", &LoaderManager::LoadFromLocal)
        .Doc("The same from the local resource folder. LoadFromCache is the same again.")
        .Method("LoadFromCache", &LoaderManager::LoadFromCache)
        .Method("LoadFromRemote", &LoaderManager::LoadFromRemote)
        .Doc("The same from ctx.RemotePath, the platform's folder on the content server.")
        .Method("LoadFile", &LoaderManager::LoadFile)
        .Doc(
            "Fetches root and path, or with fromUrl the root alone, within the task's timeout, in one "
            "attempt. An archive is named by the archive settings and opened. On a later frame the task goes "
            "to CompletedCallback, or the error text to FailureCallback; a failure and what a callback "
            "raises are logged. Raises an error without a task.")
        .Method("LoadFromFile", &LoaderManager::LoadFromFile)
        .AllowNil()
        .Doc(
            "Opens the archive where it lies, by root and physical path, without reading it whole, and calls "
            "CompletedCallback, also when it did not open: assetBundle is nil then, whether the file is "
            "missing or damaged. FailureCallback is never called, since every kind of file has archive "
            "settings, the defaults when the document gives none. A nil task is ignored.")
        .Method("InvokeDelay", &LoaderManager::InvokeDelay)
        .Doc("Runs the function after that many seconds of game time.")
        .Method("InvokeNextFrame", &LoaderManager::InvokeNextFrame)
        .Method("InvokeNextNFrame", &LoaderManager::InvokeNextNFrame)
        .Doc("Runs the function that many frames later; with 0 or less at once.");
}

void BindLoadTask(Binding::Registry& registry) {
    using Completed = LoadTask::Completed;
    using Failure = LoadTask::Failure;
    registry.Class<LoadTask>("Game.Logic.LoadTask")
        .Doc(
            "One request to the file loader: where the file lies, what to make of it, and the two callbacks. "
            "It may be sent again once it has ended.")
        .Constructor<std::string, Completed, Failure>()
        .Constructor<std::string, std::string, Completed, Failure>()
        .Doc("Path, or root and path, then the completed and the failure callback.")
        .Field("root", &LoadTask::root)
        .Doc("A folder or address; with fromUrl the whole address.")
        .Field("path", &LoadTask::path)
        .Doc("Below the root; for an archive, its physical path.")
        .Field("customStr", &LoadTask::customStr)
        .Doc("The caller's own; the loader leaves it alone.")
        .Field("webRequest", &LoadTask::webRequest)
        .AllowNil()
        .Doc("Only inside the callbacks: the finished request, whose download holds the bytes or text.")
        .Field("timeout", &LoadTask::timeout)
        .Doc("In seconds; 8 at start.")
        .Field("tryCount", &LoadTask::tryCount)
        .Doc("3 at start, for callers that try again; the loader makes one attempt.")
        .WriteOnly("CompletedCallback",
                   [](LoadTask& task, Completed call) { task.CompletedCallback = std::move(call); })
        .WriteOnly("FailureCallback",
                   [](LoadTask& task, Failure call) { task.FailureCallback = std::move(call); })
        .Field("useRandom", &LoadTask::useRandom)
        .Doc("With fromUrl: adds a random argument to the address.")
        .Field("fromUrl", &LoadTask::fromUrl)
        .Field("type", &LoadTask::type)
        .Field("assetBundle", &LoadTask::assetBundle)
        .Doc("The opened archive, at completion of a load of type AssetBundle; nil when it did not open.");
}

}  // namespace Game
