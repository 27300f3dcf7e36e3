#pragma once

// Components through which a script class gives a scene object its behaviour. Each forwards some of the
// engine's events to methods of one instance; a missing method is skipped and a failing one logged.

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/events/pointer_event.h"
#include "script/host/lua_table_proxy.h"
#include "script/host/script_hooks.h"

namespace Game {

// What the three components share.
class ScriptDrivenBehaviour : public Engine::Behaviour {
    ENGINE_OBJECT(ScriptDrivenBehaviour, Engine::Behaviour);

protected:
    ScriptDrivenBehaviour() = default;

    // Replaces the instance by className.New(). Throws, keeping the old one, when that fails.
    void CreateInstance(const std::string& className);
    Binding::Table Instance() const { return mTable ? mTable->GetChunk() : Binding::Table(); }

    template <class... Args>
    void Forward(std::string_view method, const Args&... args) {
        if (const std::shared_ptr<LuaTableProxy> table = mTable)  // the method may call SetClass
            table->CallMethod(method, args...);
    }

private:
    std::shared_ptr<LuaTableProxy> mTable;
};

// Forwards Start and FixedUpdate.
class LuaBehaviourBase final : public ScriptDrivenBehaviour {
    ENGINE_OBJECT(LuaBehaviourBase, ScriptDrivenBehaviour);

    void SetClass(const std::string& className) { CreateInstance(className); }

protected:
    void Start() override { Forward(Hook("LuaBehaviourBase", "Start").method); }
    void FixedUpdate() override { Forward(Hook("LuaBehaviourBase", "FixedUpdate").method); }
};

// Forwards AfterInit and Start with the object's node, and OnPointerDown and OnPointerUp.
class PointerDrivenBehaviour : public ScriptDrivenBehaviour,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler {
    ENGINE_OBJECT(PointerDrivenBehaviour, ScriptDrivenBehaviour);

    // Both give the instance, or none.
    Binding::Table SetClass(const std::string& className);
    Binding::Table GetClass() const { return Instance(); }

    void OnPointerDown(const Engine::PointerEventData&) override {
        Forward(Hook("LuaBehaviourDownUpBase", "OnPointerDown").method);
    }
    void OnPointerUp(const Engine::PointerEventData&) override {
        Forward(Hook("LuaBehaviourDownUpBase", "OnPointerUp").method);
    }

protected:
    PointerDrivenBehaviour() = default;

    void Start() override;
};

class LuaBehaviourDownUpBaseWithoutUpdate final : public PointerDrivenBehaviour {
    ENGINE_OBJECT(LuaBehaviourDownUpBaseWithoutUpdate, PointerDrivenBehaviour);
};

// Also forwards FixedUpdate.
class LuaBehaviourDownUpBase final : public PointerDrivenBehaviour {
    ENGINE_OBJECT(LuaBehaviourDownUpBase, PointerDrivenBehaviour);

protected:
    void FixedUpdate() override { Forward(Hook("LuaBehaviourDownUpBase", "FixedUpdate").method); }
};

}  // namespace Game
