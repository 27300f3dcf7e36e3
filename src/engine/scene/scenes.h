#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "support/event.h"

namespace Engine {

// The scene that is loaded, and the objects kept from earlier ones. Reached through Runtime::Scene().
class Scenes {
public:
    // Gives the objects of a named scene, from ReadSceneObjects, or throws an error that names its file.
    std::function<std::vector<Ref<GameObject>>(const std::string& name)> Source;
    // After a scene's objects were woken, with its name.
    Support::Event<const std::string&> Loaded;

    const std::string& ActiveName() const { return mActiveName; }

    // Replaces the scene at the end of the frame; of several requests the last counts. A scene that cannot
    // be read is logged, and the old one stays.
    void Load(std::string name) { mRequested = std::move(name); }
    // The same at once. An error from Source is passed on.
    void LoadNow(const std::string& name);
    // Goes on in an empty scene of that name. Existing objects stay.
    void CreateEmpty(std::string name) { mActiveName = std::move(name); }

    // Active or not, in the order in which they became roots; hidden ones are left out.
    std::vector<Ref<GameObject>> Roots() const;
    // With the hidden ones. Copy it before calling anything that may change it.
    const std::vector<GameObject*>& AllRoots() const { return mRoots; }

private:
    friend class GameObject;
    friend class Runtime;

    void LoadRequested();

    std::string mActiveName;
    std::optional<std::string> mRequested;
    std::vector<GameObject*> mRoots;
};

}  // namespace Engine
