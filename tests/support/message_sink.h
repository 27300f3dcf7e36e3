#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace Testing {

// Takes every message that is sent to its object.
class MessageSink : public Engine::Behaviour {
    ENGINE_OBJECT(MessageSink, Engine::Behaviour);

    static MessageSink& Named(std::string name) {
        return Engine::GameObject::Create(std::move(name))->AddComponent<MessageSink>();
    }

    bool OnMessage(std::string_view method, const std::string& text) override {
        Messages.push_back(std::string(method) + ' ' + text);
        return true;
    }

    std::vector<std::string> Messages;  // each the method, a blank and the text
};

}  // namespace Testing
