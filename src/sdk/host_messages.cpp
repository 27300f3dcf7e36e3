#include "sdk/host_messages.h"

#include "core/base/log.h"
#include "engine/runtime/clock.h"
#include "engine/scene/transform.h"
#include "script/host/script_hooks.h"
#include "sdk/sdk_tools.h"
#include "support/json.h"
#include "support/text.h"

namespace Game {

void TryCallActivity(std::string_view method, const Engine::HostArgs& args) {
    try {
        if (Engine::HostBridge::IsAvailable())
            Engine::HostObject::Activity().Call(method, args);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

Engine::GameObject& FindOrCreateProxy(const std::string& name,
                                      const Engine::Ref<Engine::GameObject>& parent) {
    if (parent) {
        if (const Engine::Transform* child = parent->Node().Find(name))
            return child->Owner();
    } else if (Engine::GameObject* found = Engine::GameObject::Find(name)) {
        return *found;
    }
    Engine::GameObject& made = *Engine::GameObject::Create(name);
    if (parent)
        made.Node().SetParent(&parent->Node());
    else
        made.KeepAcrossScenes();
    return made;
}

Support::Json ParseMessage(const std::string& message) {
    Support::Json json = Support::ParseJson(message);
    if (!json.is_object())
        throw Support::FormatError("the host's message is no JSON object");
    return json;
}

void RelayInputDialogClose(const std::string& message) {
    if (Support::IsBlank(message))
        return;
    const Support::Json json = ParseMessage(message);
    const std::string fromId = SdkTools::GetJsonValue(json, "fromId").value_or("");
    const std::string actionType = SdkTools::GetJsonValue(json, "actionType").value_or("");
    std::optional<std::string> text = SdkTools::GetJsonValue(json, "text");
    if (!text)
        throw Support::FormatError("the input dialog's message has no text");
    std::erase_if(*text, [](char c) { return c == '[' || c == ']'; });
    CallHook(Hook("SdkManager.Instance", "OnInputDialogClose"), fromId, actionType, *text);
}

bool PaymentGuard::Admit(std::string_view call) {
    const double now = Engine::Time().Now();
    if (now - mClickChargeTime < 1.0) {
        Log::Info("{} ignored: a payment request goes to the host at most once a second", call);
        return false;
    }
    mClickChargeTime = now;
    return true;
}

}  // namespace Game
