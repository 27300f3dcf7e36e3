/*
 * Sets up the screen and the frame rate, activates the shared context and then drives it. Update
 * and FixedUpdate go straight to the context, while a separate timer ticks the timer manager and
 * then the sleep manager. Awake has to run first, since the later callbacks use the pointers it
 * fills. On quit the socket, if there is one, is disposed before the sleep manager hears of it.
 */
#include "core/behaviours/game_enter.h"

#include "core/base/timer_manager.h"
#include "core/context/game_context.h"
#include "core/watch/cs_sleep_manager.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "net/socket/smart_socket.h"

namespace Game {
namespace {

constexpr double kFirstTickSeconds = 1;

}  // namespace

void GameEnter::Awake() {
    Owner().KeepAcrossScenes();
    Engine::Runtime& runtime = Engine::Runtime::Get();
    Engine::ScreenSettings& screen = runtime.Screen;
    screen.SleepTimeout = Engine::ScreenSettings::kNeverSleep;
    screen.AutorotateToLandscapeLeft = screen.AutorotateToLandscapeRight = true;
    screen.AutorotateToPortrait = screen.AutorotateToPortraitUpsideDown = false;
    deviceWidth = screen.Width;
    deviceHeight = screen.Height;
    screen.VSyncCount = 0;
    runtime.TargetFrameRate = runtime.Options.TargetPlatform == Engine::Platform::Android ? 45 : 60;

    // Takes a share of the context, so the object that the callbacks below use lives at least as
    // long as this pointer.
    mContext = GameContext::GetInstance().shared_from_this();
    mTimerManager = TimerManager::GetInstance();
    mContext->Activate(*this);
    StartTimer(kFirstTickSeconds, TimerManager::kTickMs / 1000.0, [this] { OnManagerTimer(); });
}

void GameEnter::Update() {
    mContext->Update();
}

void GameEnter::FixedUpdate() {
    mContext->Tick();
}

void GameEnter::OnManagerTimer() {
    mTimerManager->OnTick();
    CSSleepManager::GetInstance()->OnTick();
}

void GameEnter::OnApplicationPause(bool paused) {
    CSSleepManager::GetInstance()->OnApplicationPause(paused);
}

void GameEnter::OnApplicationQuit() {
    if (mContext->Socket)
        mContext->Socket->Dispose();
    CSSleepManager::GetInstance()->OnApplicationQuit();
}

void GameEnter::OnDestroy() {
    mContext->OnDestroy();
}

}  // namespace Game
