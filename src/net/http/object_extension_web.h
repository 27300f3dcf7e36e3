#pragma once

// What every sender of an engine web request does with it. Main thread.

#include <functional>
#include <memory>

#include "engine/web/web_request.h"

namespace Game::ObjectExtension {

using WebRequestPtr = std::shared_ptr<Engine::WebRequest>;
using WebCallback = std::function<void(const std::shared_ptr<Engine::WebOperation>&)>;

// Sends the request; the callback runs once, when it has ended. It never runs for a missing request, nor
// once the context that sent the request has been disposed.
void SendWebRequestAsync(const WebRequestPtr& webRequest, WebCallback callback);

// True for a missing or failed request; false for one that succeeded or is still under way.
bool CheckError(const WebRequestPtr& webRequest);

// Releases the download handler, then the request. A missing request is ignored.
void DisposeAll(const WebRequestPtr& webRequest);

}  // namespace Game::ObjectExtension
