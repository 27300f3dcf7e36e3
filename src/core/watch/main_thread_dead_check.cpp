/*
 * Detects a stalled main thread from a second thread. The game reports its frame number and recent
 * calls through SetCurFrameCount and AddFuncTrace, and Watch compares the number once per period.
 * If it has not changed, the stored calls are written to a file and the watch ends. Everything the
 * two threads share lies in sShareData, behind its lock.
 */
#include "core/watch/main_thread_dead_check.h"

#include <array>
#include <mutex>

#include "core/base/thread_utils.h"
#include "core/context/game_application.h"
#include "core/context/game_context.h"
#include "engine/runtime/engine_log.h"
#include "support/files.h"
#include "support/threads.h"

namespace Game {
namespace {

struct ShareData {
    std::mutex lock;
    int frameCount = 0;
    std::size_t nextTrace = 0;  // the slot of the oldest line
    std::array<std::optional<std::string>, MainThreadDeadCheck::kMaxFuncTraceCount> funcTraceArray;
} sShareData;

// A service of the runtime, so that the thread ends with it.
struct CheckThread {
    std::unique_ptr<WorkerThread> thread;
};

int FrameCount() {
    const std::lock_guard lock(sShareData.lock);
    return sShareData.frameCount;
}

// Starts at the oldest line and wraps round: with 4 slots and `nextTrace` at 1 the order is 1, 2,
// 3, 0. Slots without a line are skipped.
std::string TraceText() {
    const std::lock_guard lock(sShareData.lock);
    const auto& ring = sShareData.funcTraceArray;
    std::string text;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (const auto& line = ring[(sShareData.nextTrace + i) % ring.size()])
            text += *line + "\n";
    }
    return text;
}

void Watch(const std::stop_token& stop, const std::string& recordFile, std::chrono::milliseconds period) {
    for (int before = FrameCount(); Support::SleepUnlessStopped(stop, period);) {
        const int now = FrameCount();
        // Compares the previous number with the new one and stores the new one in the same step:
        // 10 then 12 goes on, 10 then 10 is a stall. A period must therefore be longer than the
        // longest frame that should pass unnoticed.
        if (std::exchange(before, now) == now) {
            Support::ReplaceFile(recordFile, TraceText());
            Engine::LogError("The main thread is stalled; its last calls are in " + recordFile);
            return;
        }
    }
}

}  // namespace

void MainThreadDeadCheck::Start(std::chrono::milliseconds period) {
    auto& thread = Engine::Runtime::Get().Service<CheckThread>().thread;
    // The pointer stays set after Watch has reported and ended, so a new watch needs Abort first.
    if (thread)
        return;
    const bool isEditor = GameApplication::platform() == Engine::Platform::MacEditor;
    const std::string recordFile =
        (isEditor ? GameApplication::dataPath() + "/.." : GameContext::GetInstance().LocalPath) +
        "/ThreadDeadRecord.txt";
    // Overwrites the record of an earlier run; this text in the file means that no stall has been
    // written since.
    Support::ReplaceFile(recordFile, "CheckFileWrite", Support::Durability::Deferred);
    thread = std::make_unique<WorkerThread>(
        "MainThreadDeadCheck", [=](const std::stop_token& stop) { Watch(stop, recordFile, period); });
}

void MainThreadDeadCheck::Abort() {
    // Looks the service up without creating it, so this does nothing if no watch was started.
    if (auto* service = Engine::Runtime::Get().FindService<CheckThread>())
        service->thread.reset();
}

void MainThreadDeadCheck::AddFuncTrace(std::optional<std::string> traceStr) {
    const std::lock_guard lock(sShareData.lock);
    // Replaces the oldest line once the ring is full. An empty trace uses up a slot too.
    sShareData.funcTraceArray[sShareData.nextTrace] = std::move(traceStr);
    sShareData.nextTrace = (sShareData.nextTrace + 1) % kMaxFuncTraceCount;
}

void MainThreadDeadCheck::SetCurFrameCount(int frameCount) {
    const std::lock_guard lock(sShareData.lock);
    // Only a change matters to Watch, so the number may also fall or start again.
    sShareData.frameCount = frameCount;
}

}  // namespace Game
