/*
 * Polls a queue of releasers that have not been woken, a slice per frame. Each queue entry keeps
 * the shared held assets beside the reference to the component, so they can still be given back
 * after it is gone.
 */
#include "asset/release/auto_release_manager.h"

#include "engine/scene/game_object.h"

namespace Game {

namespace {

constexpr std::size_t kFramesPerRound = 30;

}  // namespace

AutoReleaseManager& AutoReleaseManager::GetInstance() {
    if (!sInstance) {
        const auto owner = Engine::GameObject::Create("AutoReleaseManager");
        owner->KeepAcrossScenes();
        sInstance = &owner->AddComponent<AutoReleaseManager>();
    }
    return *sInstance;
}

void AutoReleaseManager::Dispose() {
    if (sInstance.Get() == this)
        sInstance = nullptr;
}

void AutoReleaseManager::Add(IAutoReleaser& item) {
    if (mAllSet.insert(&item).second)
        mAllQueue.push_back({&item, item.Held()});
}

void AutoReleaseManager::CheckDestroyed() {
    // The number is fixed before the loop, so requeued entries do not prolong it: 75 watched give
    // 75 / 30 + 1 = 3 per frame.
    for (std::size_t left = mAllQueue.size() / kFramesPerRound + 1; left > 0 && !mAllQueue.empty(); --left) {
        Watched watched = std::move(mAllQueue.front());
        mAllQueue.pop_front();
        if (watched.releaser && !watched.releaser->awaked) {
            mAllQueue.push_back(std::move(watched));
            continue;
        }
        // A woken releaser leaves the watch with nothing given back here, since its own OnDestroy
        // will do that.
        mAllSet.erase(watched.releaser);
        if (!watched.releaser)
            watched.held->GiveBack();
    }
}

}  // namespace Game
