// The operations of Utils that fetch or open one file. Main thread only; callbacks may be null.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "asset/settings/asset_bundle_enums.h"
#include "engine/scene/object.h"
#include "support/bytes.h"
#include "support/event.h"

namespace Engine {
class GameObject;
class Texture;
}  // namespace Engine

namespace Game::Utils {

using FailureCallback = std::function<void(const std::string& message)>;

// Fetches one file of the local manifest, from `url` or else from the patch server, and installs it if it
// is the manifest's. Failures are logged.
void DownloadOne(const std::string& physicalPath, const std::string& url);

// The folder that holds an archive: the local resource folder when it is there, else the package's.
std::string GetRoot(const std::string& path, AssetBundleLocationType* locationType = nullptr,
                    std::optional<AssetBundleAssetType> abAssetType = {});

// Opens an archive where it lies and hands over its first object: empty unless that is a
// template. An archive without objects calls only `emptyCallback`.
void LoadFile(const std::string& path, std::function<void(Engine::Ref<Engine::GameObject>)> callback,
              FailureCallback failCallback, Support::Action emptyCallback = {});

// Loads a picture from the package's streaming files.
void LoadFromStreaming(const std::string& path, std::function<void(Engine::Ref<Engine::Texture>)> callback,
                       FailureCallback failCallback);

// PNG for "EncodeToPNG", otherwise JPEG.
Support::Bytes ImageConversionFunc(const std::optional<std::string>& funcName,
                                   const Engine::Texture& texture2D);

}  // namespace Game::Utils
