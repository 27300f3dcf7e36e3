/*
 * Forwards photo requests to the Android activity and turns its later answer into a callback with
 * a folder and a file name. Requests go out through StartService, and the answer returns through
 * OnMessage to MessageArrive. The answer carries no path, so both directions must use the same
 * PhotoSavePath and kPhotoSaveName.
 */
#include "sdk/media/webcam.h"

#include "core/base/log.h"
#include "core/context/game_application.h"
#include "sdk/host_messages.h"
#include "support/error.h"

namespace Game {
namespace {

using Engine::HostObject;

constexpr char kPhotoSaveName[] = "webcam_photo.png";

std::string PhotoSavePath() {
    return GameApplication::persistentDataPath() + "/tmp/";
}

template <class Call>
auto TryCallJavaFunc(Call call) -> decltype(call()) {
    try {
        return call();
    } catch (const std::exception& error) {
        Log::Info("TryCallJavaFunc failed, Message: {}, StackTrace: {}", error.what(),
                  Support::StackTraceOf(error));
        // Value-initializes the call's own result type, so a failed bool call answers false and a
        // void call just returns.
        return decltype(call())();
    }
}

}  // namespace

Engine::Ref<Webcam> Webcam::Init(const Engine::Ref<Engine::GameObject>& parent, Callback callback) {
    auto& webcam = FindOrCreateProxy("WebcamProxy", parent).AddComponent<Webcam>();
    webcam.SetCallback(std::move(callback));
    return &webcam;
}

bool Webcam::GetUsePickMedia() {
    return TryCallJavaFunc([] { return HostObject::Activity().CallBool("getWebCamUsePickMedia"); });
}

void Webcam::SetLogState(int32_t state) {
    TryCallJavaFunc([&] { HostObject::Activity().Call("setWebCamLogState", {state}); });
}

void Webcam::StartService(const char* action, int32_t width, int32_t height) {
    TryCallJavaFunc([&] {
        HostObject::Activity().Call("startWebcamService",
                                    {action, PhotoSavePath(), kPhotoSaveName, width, height});
    });
}

void Webcam::MessageArrive(const std::string& errorMessage) {
    // Text other than "success" counts as a failure: "cancel" arrives as "error:cancel". The copy
    // keeps the callback alive while it runs, even if it calls SetCallback.
    if (const Callback callback = mCallback)
        callback(PhotoSavePath(), errorMessage == "success" ? kPhotoSaveName : "error:" + errorMessage);
}

bool Webcam::OnMessage(std::string_view method, const std::string& text) {
    if (method != "MessageArrive")
        return false;
    MessageArrive(text);
    return true;
}

}  // namespace Game
