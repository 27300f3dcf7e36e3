/*
 * Runs a thread's work under a catch that logs exceptions, and asks a live thread to stop without
 * joining it.
 */
#include "core/base/thread_utils.h"

#include "core/base/log.h"

namespace Game {

// mThread is declared last, so the flag and stop source exist before the work starts.
WorkerThread::WorkerThread(std::string name, std::function<void(const std::stop_token&)> work)
    : mName(std::move(name)), mThread([this, work = std::move(work)] {
          try {
              work(mStop.get_token());
          } catch (const std::exception& e) {
              Log::Exception(e);
          }
          mIsAlive = false;
      }) {}

void ThreadUtils::TryAbort(WorkerThread* thread) {
    if (!thread || !thread->IsAlive())
        return;
    Log::Info("TryAbort Thread, name: {}", thread->Name());
    thread->RequestStop();
}

}  // namespace Game
