#pragma once

// The operations of ObjectExtension that scripts use for web requests, pictures and placing interface
// elements over the scene. Main thread.

#include <functional>
#include <optional>

#include "engine/assets/sprite.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "net/http/object_extension_web.h"

namespace Game::ObjectExtension {

// The finished request, its body, the body as text, and the decoded texture, archive or sound, or none.
using RequestSuccessHandler =
    std::function<void(const WebRequestPtr& request, const Support::Bytes& byteArr, const std::string& text,
                       const Engine::Ref<Engine::Object>& obj)>;
using RequestFailHandler = std::function<void(const WebRequestPtr& request, const std::string& error)>;

// What RequestUrl decodes the body into; any other number is a plain GET.
enum class RequestKind : int { Get = 0, Texture = 1, Archive = 2, Audio = 3 };

// A GET of the kind aType with a time-out of `timeout` seconds, under the client's certificate rule. When
// it ends, one of the callbacks runs, and the request is released right after: a callback must not keep it.
// An empty address does nothing.
void RequestUrl(const std::string& url, RequestSuccessHandler sucCallback, RequestFailHandler failCallback,
                int timeout, int aType);

// A texture from the bytes of a PNG or JPEG file. Bytes that are neither are logged and give the 1 by 1
// texture that the decoder left; no bytes give none.
Engine::Ref<Engine::Texture2D> CreateTexture2D(const std::optional<Support::Bytes>& byteArr,
                                               bool markNonReadable = false);
// A sprite over the whole of such a texture; none where the texture is none or the sprite fails.
Engine::Ref<Engine::Sprite> CreateSprite(const std::optional<Support::Bytes>& byteArr, Engine::Vector2 pivot,
                                         float pixelsPerUnit, bool markNonReadable = false);

// Where a point of the scene, as sceneCam sees it, lies in the world of uiCam, or in the space of one of its
// nodes. None when a camera or node is missing.
std::optional<Engine::Vector3> WorldPosToWorldPos(const Engine::Ref<Engine::Camera>& sceneCam,
                                                  Engine::Vector3 worldPos,
                                                  const Engine::Ref<Engine::Camera>& uiCam);
std::optional<Engine::Vector3> WorldPosToWorldPos(const Engine::Ref<Engine::Camera>& sceneCam,
                                                  const Engine::Ref<Engine::Transform>& target,
                                                  const Engine::Ref<Engine::Camera>& uiCam);
std::optional<Engine::Vector3> WorldPosToRectTransform(const Engine::Ref<Engine::Camera>& sceneCam,
                                                       Engine::Vector3 worldPos,
                                                       const Engine::Ref<Engine::Camera>& uiCam,
                                                       const Engine::Ref<Engine::RectTransform>& transform);
std::optional<Engine::Vector3> WorldPosToRectTransform(const Engine::Ref<Engine::Camera>& sceneCam,
                                                       const Engine::Ref<Engine::Transform>& target,
                                                       const Engine::Ref<Engine::Camera>& uiCam,
                                                       const Engine::Ref<Engine::RectTransform>& transform);

}  // namespace Game::ObjectExtension
