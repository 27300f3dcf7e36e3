#pragma once

#include "binding/fwd.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/behaviour.h"
#include "sdk/login_result.h"
#include "support/json_fwd.h"

namespace Game {

// The iOS bridge that IosSdk replaced. Nothing makes it: it acts only where a scene carries it. It still
// relays the host's messages and pauses; its requests are empty until an iOS port sends them to Native.
class GameIos : public Engine::Behaviour {
    ENGINE_OBJECT(GameIos, Engine::Behaviour);

    using LoginAction =
        std::function<void(const std::string& token, const std::string& gid, const std::string& pid)>;

    // The entry points of the iOS host. Any other host fails them as not implemented.
    struct Native {
        static Engine::HostObject Ios() { return Engine::HostObject::IosEntryPoints(); }

        static void Init(const std::string& config) { Ios().Call("_SDK_Init", {config}); }
        static void Login() { Ios().Call("_SDK_Login"); }
        static void Logout() { Ios().Call("_SDK_Logout"); }
        static void Pay(const std::string& info) { Ios().Call("_SDK_Pay", {info}); }
        static void ShowAccountCenter() { Ios().Call("_SDK_ShowAccountCenter"); }
        static void ShowAssistiveTouch() { Ios().Call("_SDK_ShowAssistiveTouch"); }
        static void HideAssistiveTouch() { Ios().Call("_SDK_HideAssistiveTouch"); }
        static void StatisticsInfo(const std::string& info) { Ios().Call("_SDK_StatisticsInfo", {info}); }
        static std::optional<std::string> GetChannelNum() { return Ios().CallText("_SDK_GetChannelNum"); }
        static int32_t GetPlatformId() { return Ios().CallInt("_SDK_GetPlatformId"); }
    };

    void SDKInit(const Binding::Table& /*config*/, const StringAction& /*callback*/) {}
    void ShowLoginView(const LoginAction& /*callback*/) {}
    void Logout(const Support::Action& /*callback*/) {}
    void Pay(const Binding::Table& /*info*/, const StringAction& /*callback*/) {}
    void ShowAccountCenter() {}
    void ChangeAccount() {}
    void ShowAssistiveTouch() {}
    void HideAssistiveTouch() {}
    void StatisticsInfo(const Binding::Table& /*info*/) {}
    static std::string GetChannelNum() { return ""; }
    static int32_t GetPlatformId() { return 0; }

    // Throws for a value that JSON cannot hold.
    static Support::Json LuaTableToJsonData(const Binding::Table& table);

    // Takes a JSON object whose "type" names one of the callbacks below.
    void MessageFromSDK(const std::string& result);
    bool OnMessage(std::string_view method, const std::string& text) override;

    StringAction initCallback;
    LoginAction loginCallback;
    StringAction payCallback;    // gets the error text
    StringAction shareCallback;  // likewise

private:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace Game
