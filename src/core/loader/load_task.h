#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/object.h"
#include "engine/web/web_request.h"

namespace Engine {
class AssetBundle;
}

namespace Game {

enum class LoadAssetType { Normal = 1, Texture = 2, AssetBundle = 3 };

struct LoadTask;
using LoadTaskPtr = std::shared_ptr<LoadTask>;

// One request to the file loader. It may be used again once it has ended.
struct LoadTask {
    using Completed = std::function<void(const LoadTaskPtr& task)>;
    using Failure = std::function<void(const std::string& error)>;

    LoadTask(std::string filePath, Completed completed, Failure failure)
        : LoadTask({}, std::move(filePath), std::move(completed), std::move(failure)) {}
    LoadTask(std::string rootPath, std::string filePath, Completed completed, Failure failure)
        : root(std::move(rootPath)),
          path(std::move(filePath)),
          CompletedCallback(std::move(completed)),
          FailureCallback(std::move(failure)) {}

    std::string root;                      // a folder or address; with `fromUrl` the whole address
    std::string path;                      // below it; for an archive, its physical path
    std::optional<std::string> customStr;  // the caller's own
    std::string secret;                    // a part of the address that the log must not show
    // Only inside the callbacks: Download->Data() and Text(), or Engine::TextureDownload::Of(*webRequest).
    std::shared_ptr<Engine::WebRequest> webRequest;
    int timeout = 8;   // seconds
    int tryCount = 3;  // for callers; the loader makes one attempt
    Completed CompletedCallback;
    Failure FailureCallback;
    bool useRandom = false;  // with `fromUrl`: add a random argument
    bool fromUrl = false;
    LoadAssetType type = LoadAssetType::Normal;
    Engine::Ref<Engine::AssetBundle> assetBundle;  // empty at completion when the archive did not open
};

}  // namespace Game
