/*
 * Makes the handler for a given type and supplies what handlers share: the record of the main
 * thread, the way to the scripts, and a timer that gives up on an SDK start. When that timer
 * fires, the init state falls back to None, which lets CheckCanInit answer true again.
 */
#include "sdk/handlers/base_sdk_handler.h"

#include "binding/state.h"
#include "core/base/log.h"
#include "core/base/timer_manager.h"
#include "sdk/handlers/vq_sdk_handler_for_android.h"
#include "sdk/sdk_mgr.h"

namespace Game {

std::shared_ptr<BaseSdkHandler> BaseSdkHandler::Create(SdkHandlerType type) {
    switch (type) {
    case SdkHandlerType::VqSdkHandlerForAndroid:
        return std::make_shared<VqSdkHandlerForAndroid>();
    case SdkHandlerType::VqSdkHandlerForIOS:
        return std::make_shared<VqSdkHandlerForIOS>();
    case SdkHandlerType::TvRhSdkHandlerForAndroid:
        return std::make_shared<TvRhSdkHandlerForAndroid>();
    case SdkHandlerType::TvRhSdkHandlerForIOS:
        return std::make_shared<TvRhSdkHandlerForIOS>();
    }
    // Reached only by a value outside the enum, such as a number cast to it.
    return nullptr;
}

std::thread::id BaseSdkHandler::GetMainThreadId() {
    if (mMainThreadId == std::thread::id())
        mMainThreadId = std::this_thread::get_id();
    return mMainThreadId;
}

bool BaseSdkHandler::IsMainThread() const {
    return mMainThreadId != std::thread::id() && std::this_thread::get_id() == mMainThreadId;
}

bool BaseSdkHandler::CheckCanInit() {
    // The init state is no base of this class, so the cast looks at the actual handler and gives
    // null when that does not derive from it.
    const auto* state = dynamic_cast<ISdkInitStateInterface*>(this);
    return state && state->InitState == SdkInitState::None;
}

void BaseSdkHandler::StartReleaseInitTask(int releaseTime, Support::Action callback) {
    constexpr int kShortestReleaseTime = 10;
    StopReleaseInitTask();
    // With the usual 15 seconds, a releaseTime of 0 gives 15, 3 is raised to 10, and 30 stays 30.
    // The timer takes milliseconds, so 15 is passed as 15000.
    const int seconds =
        std::max(releaseTime > 0 ? releaseTime : GetInitTime().releaseTime, kShortestReleaseTime);
    // The weak pointer keeps the timer from prolonging the handler's life; once the handler is
    // gone, the callback is dropped as well. It needs a handler owned by a shared_ptr, as Create
    // makes it.
    mReleaseInitTask = TimerManager::GetInstance()->AddTimerTask(
        static_cast<float>(seconds) * 1000, [weak = weak_from_this(), callback = std::move(callback)] {
            const auto self = weak.lock();
            if (!self)
                return;
            // Clears the finished task first, so that a new one begun by the callback is not
            // cancelled here.
            self->StopReleaseInitTask();
            self->OnReleaseInitTaskTimeout();
            if (callback)
                callback();
        });
    LogMsg(fmt::format("========== BaseSdkHandler, StartReleaseInitTask, time: {}", seconds));
}

void BaseSdkHandler::StopReleaseInitTask() {
    if (!mReleaseInitTask)
        return;
    TimerManager::GetInstance()->RemoveTask(std::exchange(mReleaseInitTask, nullptr));
    LogMsg("========== StopReleaseInitTask");
}

void BaseSdkHandler::OnReleaseInitTaskTimeout() {
    if (auto* state = dynamic_cast<ISdkInitStateInterface*>(this))
        state->InitState = SdkInitState::None;
}

void BaseSdkHandler::SendMessageToLua(const std::string& funcName, const std::string& jsonStr) {
    if (const auto manager = SdkMgr::GetInstance())
        manager->SendMessageToLua(funcName, jsonStr);
}

std::shared_ptr<Binding::State> BaseSdkHandler::GetLuaState() {
    return Binding::State::Current();
}

void BaseSdkHandler::LogMsg(std::string_view msg) const {
    if (LogState)
        Log::Info(msg);
}

}  // namespace Game
