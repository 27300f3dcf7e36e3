#pragma once

#include <optional>

#include "engine/platform/host_bridge.h"
#include "sdk/bridge/base_sdk_mono.h"

namespace Game {

// The bridge on "SdkGameObject", on every platform. A failing host call is logged.
class AndroidSdk : public BaseSdkMono {
    ENGINE_OBJECT(AndroidSdk, BaseSdkMono);

    // The host's activity; none without a host.
    static std::optional<Engine::HostObject> GetJavaObject();

    // Hands the host a picture of the screen.
    void CaptureCamera();
    void ExitGame();
    void ShowExitDialog();

    // The host's own text field. `fromId` comes back in OnInputDialogClose.
    void ShowInputDialog(int32_t fromId, int32_t keyboardType, int32_t x, int32_t y, int32_t fontSize,
                         int32_t gravity, int32_t width, const std::string& text);
    void ShowInputDialogWhite(int32_t fromId, int32_t keyboardType, int32_t x, int32_t y, int32_t fontSize,
                              int32_t gravity, int32_t width, const std::string& text);
    void HideInputDialog();

    // The host's messages that go to the scripts; its others go to the handler.
    void OnInputDialogClose(const std::string& msg);
    // Until the scripts have started, the host shows its own exit dialog.
    void OnBackButtonClick(const std::string& param);
    void OnShowExitConfirmPanel(const std::string& param);
    void PushMessageArrive(const std::string& message);
    void OnSdkCallfunc(const std::string& param);

    bool OnMessage(std::string_view method, const std::string& text) override;

protected:
    std::shared_ptr<BaseSdkHandler> CreateSdkHandler() override;
};

}  // namespace Game
