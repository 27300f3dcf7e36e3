#include "sdk/legacy/game_adr.h"

#include "core/utils/utils_host.h"
#include "engine/platform/input.h"
#include "engine/runtime/runtime.h"
#include "script/host/script_hooks.h"
#include "sdk/sdk_tools.h"
#include "support/json.h"

namespace Game {
namespace {

using Engine::HostObject;
using Support::Json;

Json TextEntry(const Binding::Table& table, const char* key) {
    const Binding::Value value = table.Get(key);
    if (const auto text = value.AsText())
        return *text;
    if (!value.IsNil())
        throw Support::ArgumentError("\"{}\" must be a text, not a {}", key, value.TypeName());
    return nullptr;
}

std::string ConvertExtendData(const Binding::Table& table) {
    Json report;
    for (const char* key :
         {"roleId", "roleName", "roleLevel", "serverId", "serverName", "vipLevel", "userMoney"})
        report[key] = TextEntry(table, key);
    report["timeReg"] = TextEntry(table, "time_reg");
    report["serverTime"] = TextEntry(table, "serverTime");
    return SdkTools::WriteJson(report);
}

void OnloginOnFinish(const std::string& param) {
    const Json json = ParseMessage(param);
    const auto member = [&](const char* key) {
        const Json* value = Support::FindMember(json, key);
        if (!value || !value->is_string())
            throw Support::FormatError("the login result has no text \"{}\"", key);
        return value->get<std::string>();
    };
    CallHook(Hook("SdkManager.Instance", "OnloginOnFinishNew"), member("token"), member("gid"),
             member("pid"));
}

void OnRelogin(const std::string& param) {
    CallHook(Hook("LoginManager.Instance", "returnto_login"));
    if (param != "Show")
        return;
    CallHook(Hook("LoginManager.Instance.model", "clear_account_input"));
    CallHook(Hook("SdkManager.Instance", "OnShowLoginViewOnRelogin"));
}

}  // namespace

void GameAdr::Update() {
    if (Engine::Input::Get().WasBackKeyReleased())
        OnBackButtonClick();
}

void GameAdr::OnBackButtonClick() {
    HostObject::Activity().Call("OnBackButtonClick");
}

void GameAdr::ShowLoginView() {
    HostObject::Activity().Call("showLoginView");
}

void GameAdr::OnShowLoginView() {
    HostObject::Activity().Call("OnShowLoginView");
}

std::optional<std::string> GameAdr::GetDeviceIdIMEI() {
    return Utils::GetDeviceIdIMEI();
}

void GameAdr::ShowInputDialog(int32_t fromId, int32_t keyboardType, int32_t x, int32_t y, int32_t fontSize,
                              int32_t gravity, int32_t width, const std::string& text) {
    HostObject::Activity().Call("ShowInputDialog",
                                {fromId, keyboardType, x, y, fontSize, gravity, width, text});
}

void GameAdr::ShowInputDialogWhite(int32_t fromId, int32_t keyboardType, int32_t x, int32_t y,
                                   int32_t fontSize, int32_t gravity, int32_t width,
                                   const std::string& text) {
    HostObject::Activity().Call("ShowInputDialogWhite",
                                {fromId, keyboardType, x, y, fontSize, gravity, width, text});
}

void GameAdr::HideInputDialog() {
    HostObject::Activity().Call("HideInputDialog");
}

void GameAdr::ShowChargeView(const Binding::Table& table) {
    if (!mPaymentGuard.Admit("ShowChargeView"))
        return;
    if (!table)
        throw Support::NullError("a payment request needs a table");
    Json request = {{"amount", table.Get<int32_t>("amount")}};
    for (const char* key :
         {"productId", "productName", "callbackURL", "callbackInfo", "des", "chargeMount", "serverId",
          "serverName", "roleName", "roleId", "rate", "roleLevel", "sociaty", "lastMoney", "vipLevel"})
        request[key] = TextEntry(table, key);
    HostObject::Activity().Call("ShowChargeView", {SdkTools::WriteJson(request)});
}

void GameAdr::SendExtendDataRoleCreate(const Binding::Table& table) {
    HostObject::Activity().Call("SendExtendDataRoleCreate", {ConvertExtendData(table)});
}

void GameAdr::SendExtendDataRoleLogin(const Binding::Table& table) {
    HostObject::Activity().Call("SendExtendDataRoleLogin", {ConvertExtendData(table)});
}

void GameAdr::SendExtendDataRoleLevelUpdate(const Binding::Table& table) {
    HostObject::Activity().Call("SendExtendDataRoleLevelUpdate", {ConvertExtendData(table)});
}

void GameAdr::ExitGame() {
    Engine::Runtime::Quit();
}

void GameAdr::CaptureCamera() {
    Utils::CaptureCamera();
}

bool GameAdr::OnMessage(std::string_view method, const std::string& text) {
    if (method == "OnloginOnFinish")
        OnloginOnFinish(text);
    else if (method == "OnInputDialogClose")
        RelayInputDialogClose(text);
    else if (method == "OnShowExitConfirmPanel")
        CallHook(Hook("ExitConfirmManager.Instance", "OpenWindow"));
    else if (method == "OnRelogin")
        OnRelogin(text);
    else
        return false;
    return true;
}

}  // namespace Game
