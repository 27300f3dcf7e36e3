#include "sdk/legacy/game_ios.h"

#include "core/watch/cs_sleep_manager.h"
#include "engine/runtime/engine_log.h"
#include "sdk/sdk_tools.h"
#include "support/json.h"

namespace Game {

Support::Json GameIos::LuaTableToJsonData(const Binding::Table& table) {
    return SdkTools::ToWholeJsonData(table);
}

void GameIos::MessageFromSDK(const std::string& result) {
    const Support::Json json = Support::ParseJson(result);
    if (!json.is_object()) {
        Engine::LogError("消息格式错误");
        return;
    }
    const auto member = [&](const char* key) { return Support::MemberOr(json, key, ""); };
    const auto call = [](auto callback, const auto&... args) {
        if (callback)
            callback(args...);
    };
    const std::string type = member("type");
    if (type == "init_callback")
        call(initCallback, "");
    else if (type == "login_callback")
        call(loginCallback, member("token"), member("gid"), member("pid"));
    else if (type == "pay_callback")
        call(payCallback, member("error"));
    else if (type == "share_callback")
        call(shareCallback, member("error"));
    else if (type != "change_account")
        Engine::LogWarning("发送了无法处理的消息类型: " + type);
}

bool GameIos::OnMessage(std::string_view method, const std::string& text) {
    if (method != "MessageFromSDK")
        return false;
    MessageFromSDK(text);
    return true;
}

void GameIos::OnApplicationPause(bool paused) {
    CSSleepManager::GetInstance()->OnApplicationPause(paused);
}

void GameIos::OnApplicationQuit() {
    CSSleepManager::GetInstance()->OnApplicationQuit();
}

}  // namespace Game
