#pragma once

#include <deque>
#include <unordered_set>

#include "asset/release/auto_releasers.h"
#include "engine/scene/behaviour.h"

namespace Game {

// The engine tells a component of its destruction only if it was woken. This watches the releasers that
// were not, and gives their references back once they are gone.
class AutoReleaseManager final : public Engine::Behaviour {
    ENGINE_OBJECT(AutoReleaseManager, Behaviour);

    // On the persistent scene object "AutoReleaseManager", made on first use.
    static AutoReleaseManager& GetInstance();
    // Stops being the singleton.
    void Dispose();

    // A releaser that is being watched already is ignored.
    void Add(IAutoReleaser& item);
    // For tests.
    std::size_t WatchedCount() const { return mAllQueue.size(); }

    // Once a frame: examines the next few, so that one round takes about 30 frames.
    void CheckDestroyed();

private:
    struct Watched {
        Engine::Ref<IAutoReleaser> releaser;
        std::shared_ptr<HeldAssets> held;
    };

    void Update() override { CheckDestroyed(); }

    static inline Engine::Ref<AutoReleaseManager> sInstance;
    std::deque<Watched> mAllQueue;
    std::unordered_set<Engine::Ref<IAutoReleaser>> mAllSet;
};

}  // namespace Game
