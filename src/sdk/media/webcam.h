#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace Game {

// Asks the host for a photo, from the camera or the gallery. The host writes it to one fixed file and then
// reports to "WebcamProxy". A failing host call is logged.
class Webcam : public Engine::Behaviour {
    ENGINE_OBJECT(Webcam, Engine::Behaviour);

    // Gets the folder, with its closing slash, and the file's name or "error:" and the host's text.
    using Callback = std::function<void(const std::string& folder, const std::string& name)>;

    // Each call adds one more component to the proxy, and all of them hear each answer.
    static Engine::Ref<Webcam> Init(const Engine::Ref<Engine::GameObject>& parent, Callback callback);

    void SetCallback(Callback callback) { mCallback = std::move(callback); }
    bool GetUsePickMedia();
    void SetLogState(int32_t state);

    void TakePhoto(int32_t width, int32_t height) { StartService("TakePhoto", width, height); }
    void OpenPhotoGallery(int32_t width, int32_t height) { StartService("OpenPhotoGallery", width, height); }
    void OpenPhotoGalleryCrop(int32_t width, int32_t height) {
        StartService("OpenPhotoGalleryCrop", width, height);
    }

    void MessageArrive(const std::string& errorMessage);
    bool OnMessage(std::string_view method, const std::string& text) override;

private:
    void StartService(const char* action, int32_t width, int32_t height);

    Callback mCallback;
};

}  // namespace Game
