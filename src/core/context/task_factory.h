#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "support/event.h"

namespace Game {

class GameContext;
class WorkerThread;

// One background job.
struct TaskData {
    using End = std::function<void(const std::string& args)>;

    TaskData() = default;
    TaskData(std::string name, Support::Action doAction, End endAction, std::string args = {})
        : Name(std::move(name)),
          DoAction(std::move(doAction)),
          EndAction(std::move(endAction)),
          Args(std::move(args)) {}

    std::string Name;
    // On a worker thread. Quitting and restarting do not wait for it, nor stop it, so work that writes
    // watches its context's IsQuit and keeps to that context.
    Support::Action DoAction;
    // On the main thread afterwards, unless the work threw. It runs also when the job's context has been
    // disposed meanwhile, so it acts on what it captured, never on GameContext::GetInstance().
    End EndAction;
    std::string Args;
};

// Runs background jobs one at a time: a job's end action runs before the next job's work starts. Every
// failure is logged and the queue goes on. It belongs to the main thread and lives as long as the runtime.
class TaskFactory {
public:
    TaskFactory();
    ~TaskFactory();

    // Both ignore a missing job.
    static void AddTaskAndRuning(std::shared_ptr<TaskData> taskData);
    // A waiting job is dropped. Work that has begun is not interrupted, and its end action still runs.
    static void StopTask(const std::shared_ptr<TaskData>& taskData);
    static bool IsTasking();

    // Any thread. The stop actions of threads, among the destroy callbacks of the context that the threads
    // work for, never the current one: a restart must not reach the next context's. `owner` is only a key;
    // unregistering takes out the last action registered under it.
    static void RegisterOnDestroy(GameContext& ctx, const void* owner, Support::Action action);
    static void UnregisterOnDestroy(GameContext& ctx, const void* owner);

private:
    struct Job {
        std::shared_ptr<TaskData> data;
        std::weak_ptr<GameContext> ctx;
    };

    void Advance();
    void StartWork();
    void FinishJob();
    void Cancel();
    void OnDestroy();

    std::deque<Job> mQueueTask;
    Job mRunning;
    bool mIsExecuteing = false;
    std::weak_ptr<GameContext> mRegisteredWith;
    std::exception_ptr mFailure;  // the worker's, while it is alive
    std::unique_ptr<WorkerThread> mWorker;
};

}  // namespace Game
