/*
 * Runs queued background jobs in turn and brings their results back to the main thread.
 * AddTaskAndRuning queues a job with a weak link to the current context and, if the factory is
 * idle, calls Advance, which starts a worker for the first job that has work. The Update handler
 * polls that worker; once it has ended, it finishes the job and advances again. Queue and flags
 * belong to the main thread. The worker shares only the borrowed action and mFailure, which is
 * read after the thread has ended.
 */
#include "core/context/task_factory.h"

#include "core/base/log.h"
#include "core/base/thread_utils.h"
#include "core/context/game_context.h"
#include "engine/runtime/runtime.h"
#include "support/error.h"

namespace Game {
namespace {

constexpr std::string_view kStepName = "TaskFactory";

TaskFactory& Instance() {
    return Engine::Runtime::Get().Service<TaskFactory>();
}

}  // namespace

TaskFactory::TaskFactory() {
    Engine::Runtime::Get().Loop.Add(Engine::Phase::Update, kStepName, [this] {
        if (mRunning.data && !(mWorker && mWorker->IsAlive())) {
            // The worker is dropped before FinishJob, so that end actions run with no thread left
            // and Advance can make a new one.
            mWorker.reset();
            FinishJob();
            Advance();
        }
    });
}

TaskFactory::~TaskFactory() {
    if (const auto ctx = mRegisteredWith.lock())
        UnregisterOnDestroy(*ctx, this);
    // The handler captures `this` and must not outlive the factory. TryGet allows for a runtime
    // that is already gone.
    if (auto* runtime = Engine::Runtime::TryGet())
        runtime->Loop.Remove(Engine::Phase::Update, kStepName);
}

void TaskFactory::AddTaskAndRuning(std::shared_ptr<TaskData> taskData) {
    if (!taskData)
        return;
    TaskFactory& self = Instance();
    const auto ctx = GameContext::GetInstance().shared_from_this();
    // The destroy callback is moved only when the current context differs from the last one, so
    // several jobs of one context share a single registration.
    if (const auto last = std::exchange(self.mRegisteredWith, ctx).lock(); last != ctx) {
        if (last)
            UnregisterOnDestroy(*last, &self);
        RegisterOnDestroy(*ctx, &self, [&self] { self.OnDestroy(); });
    }
    self.mQueueTask.push_back({std::move(taskData), ctx});
    // The flag stays true while jobs are being finished. An end action that adds a job therefore
    // only queues it, and the Advance that follows picks it up.
    if (!std::exchange(self.mIsExecuteing, true))
        self.Advance();
}

void TaskFactory::StopTask(const std::shared_ptr<TaskData>& taskData) {
    if (!taskData)
        return;
    TaskFactory& self = Instance();
    if (self.mRunning.data == taskData)
        self.Cancel();
    std::erase_if(self.mQueueTask, [&](const Job& job) { return job.data == taskData; });
}

bool TaskFactory::IsTasking() {
    return Instance().mIsExecuteing;
}

void TaskFactory::RegisterOnDestroy(GameContext& ctx, const void* owner, Support::Action action) {
    ctx.AddOnDestroyCallback(owner, std::move(action));
}

void TaskFactory::UnregisterOnDestroy(GameContext& ctx, const void* owner) {
    ctx.RemoveOnDestroyCallback(owner);
}

// Goes through the queue up to the first job that has work to wait for.
void TaskFactory::Advance() {
    while (!mQueueTask.empty()) {
        mRunning = std::move(mQueueTask.front());
        mQueueTask.pop_front();
        const auto ctx = mRunning.ctx.lock();
        if (!ctx || ctx->IsDisposed()) {
            mRunning = {};  // dropped, as its context's end would have dropped it
            continue;
        }
        if (mRunning.data->DoAction)
            return StartWork();
        FinishJob();
    }
    mIsExecuteing = false;
}

void TaskFactory::StartWork() {
    // The worker borrows the action, so that what it holds is released on the main thread.
    mWorker = std::make_unique<WorkerThread>(
        mRunning.data->Name, [this, &work = mRunning.data->DoAction](const std::stop_token& stop) {
            try {
                // The stop request is looked at only here, so it takes effect only if it arrives
                // before the work begins. The exception then makes FinishJob skip the end action.
                if (stop.stop_requested())
                    throw Support::Error("A task was canceled.");
                work();
            } catch (const std::exception&) {
                mFailure = std::current_exception();
            }
        });
}

void TaskFactory::FinishJob() {
    // Has to come before mRunning is emptied, because Cancel reads the job's name. mWorker is
    // already null here, so this only writes the log line.
    if (mFailure)
        Cancel();
    // With mRunning emptied first, a StopTask from the end action no longer finds this job as the
    // running one.
    const Job job = std::exchange(mRunning, {});
    try {
        // Rethrowing passes over the end action and lands in the log below. The exchange clears
        // mFailure, so the next job does not inherit it.
        if (mFailure)
            std::rethrow_exception(std::exchange(mFailure, nullptr));
        if (job.data->EndAction) {
            // What the work captured is released before the end action runs.
            job.data->DoAction = nullptr;
            Support::RunOnce(job.data->EndAction, job.data->Args);
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

void TaskFactory::Cancel() {
    Log::Info("[TaskFactory] Cancel task, task: {}", mRunning.data->Name);
    if (mWorker)
        mWorker->RequestStop();
}

// The waiting jobs go. The one under way is not waited for: it ends in its own time, and the next context's
// jobs queue behind it.
void TaskFactory::OnDestroy() {
    mQueueTask.clear();
}

}  // namespace Game
