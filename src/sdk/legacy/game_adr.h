#pragma once

#include "binding/fwd.h"
#include "engine/scene/behaviour.h"
#include "sdk/host_messages.h"

namespace Game {

// The Android bridge that AndroidSdk replaced. Nothing makes it: it acts only where a scene carries it, and
// the host addresses it by its object's name. Failures reach the caller.
class GameAdr : public Engine::Behaviour {
    ENGINE_OBJECT(GameAdr, Engine::Behaviour);

    // Calls of the host's activity.
    void OnBackButtonClick();
    void ShowLoginView();
    void OnShowLoginView();
    std::optional<std::string> GetDeviceIdIMEI();
    void ShowInputDialog(int32_t fromId, int32_t keyboardType, int32_t x, int32_t y, int32_t fontSize,
                         int32_t gravity, int32_t width, const std::string& text);
    void ShowInputDialogWhite(int32_t fromId, int32_t keyboardType, int32_t x, int32_t y, int32_t fontSize,
                              int32_t gravity, int32_t width, const std::string& text);
    void HideInputDialog();
    // These take fixed entries from the table: all are texts or nil, but for a payment's "amount".
    void ShowChargeView(const Binding::Table& table);
    void SendExtendDataRoleCreate(const Binding::Table& table);
    void SendExtendDataRoleLogin(const Binding::Table& table);
    void SendExtendDataRoleLevelUpdate(const Binding::Table& table);

    void ExitGame();
    void CaptureCamera();

    // OnloginOnFinish, OnInputDialogClose, OnShowExitConfirmPanel and OnRelogin.
    bool OnMessage(std::string_view method, const std::string& text) override;

private:
    void Update() override;

    PaymentGuard mPaymentGuard;
};

}  // namespace Game
