#pragma once

#include "core/loader/load_task.h"
#include "engine/scene/behaviour.h"
#include "support/event.h"

namespace Game {

// Fetches single files from the package, the local resource folder or the web. Each load is sent inside
// the call and ends with one callback in a later frame; destroying the loader ends all without one.
class LoaderManager : public Engine::Behaviour {
    ENGINE_OBJECT(LoaderManager, Engine::Behaviour);

    // These set the task's root and then act as LoadFile. `noEditor` is ignored.
    void LoadFromStreaming(const LoadTaskPtr& task, bool noEditor = false);
    void LoadFromLocal(const LoadTaskPtr& task);
    void LoadFromCache(const LoadTaskPtr& task) { LoadFromLocal(task); }
    void LoadFromRemote(const LoadTaskPtr& task);
    // A failure, and what a callback throws, is logged. Throws NullError without a task.
    void LoadFile(const LoadTaskPtr& loadTask);

    // Opens an archive where it lies, without reading it whole. One that does not open completes with an
    // empty `assetBundle`. A missing task is ignored.
    void LoadFromFile(const LoadTaskPtr& loadTask);

    // `delay` is in seconds of game time.
    void InvokeDelay(Support::Action action, float delay);
    void InvokeNextFrame(Support::Action action);
    // With a count of 0 or less the action runs inside the call.
    void InvokeNextNFrame(Support::Action action, int count);
};

}  // namespace Game
