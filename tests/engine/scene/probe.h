/*
 * Records life cycle callbacks as text and lets a test run code inside a chosen one. Probe's
 * callbacks all go through Note, which appends to the static sNotes and then looks for a hook
 * under the same string. ProbeTest clears that static state between tests, builds objects with
 * Make and hands out the list through Notes.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/support/test_engine.h"

namespace Engine {

// Notes each callback as "name.Callback", and then runs what a test has hooked on that note.
class Probe : public Behaviour {
    ENGINE_OBJECT(Probe, Behaviour);

    static inline std::vector<std::string> sNotes;
    static inline std::map<std::string, std::function<void(Probe&)>> sHooks;

    int Number = 0;
    std::vector<Ref<Object>> Links;

    // These names are the keys that templates use for the members in JSON.
    void Describe(Fields& fields) override {
        fields("number", Number);
        fields("links", Links);
    }

protected:
    // Hook keys must use the short names noted here, so LateUpdate on "a" is "a.Late".
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("Enable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("Fixed"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const std::string& callback) {
        sNotes.push_back(Name() + "." + callback);
        // Taking the hook out of the map makes it run once, and keeps it alive while it runs, even
        // if it destroys this probe or causes further notes. Nothing may touch the probe after the
        // call.
        if (auto hook = sHooks.extract(sNotes.back()))
            hook.mapped()(*this);
    }
};

class ProbeTest : public testing::Test, public Testing::TestEngine {
protected:
    ProbeTest() {
        // Templates name their components by type, so Probe has to be registered before one is
        // read.
        RegisterComponentTypes<Probe>();
        Probe::sNotes.clear();
    }
    // Hooks may refer to locals of a finished test, so they go before the TestEngine base is torn
    // down.
    ~ProbeTest() override { Probe::sHooks.clear(); }

    static Ref<Probe> Make(const std::string& name, const Ref<Probe>& parent = nullptr) {
        const Ref<GameObject> object = GameObject::Create(name);
        // The parent is set before the probe is added, so a probe below an inactive parent is not
        // woken.
        object->Node().SetParent(parent ? &parent->Node() : nullptr);
        return &object->AddComponent<Probe>();
    }

    // Since the last call.
    static std::string Notes() { return fmt::format("{}", fmt::join(std::exchange(Probe::sNotes, {}), " ")); }
};

}  // namespace Engine
