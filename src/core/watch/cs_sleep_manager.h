#pragma once

#include <memory>

#include "binding/value.h"

namespace Game {

struct ScriptHook;

// Dims the game after five minutes without a touch, and tells the scripts' SleepManager.Instance of that
// and of pauses. Without a script VM no script is called, and what a script throws is logged. Main thread.
class CSSleepManager {
public:
    static std::shared_ptr<CSSleepManager> GetInstance();
    // The next GetInstance makes a new one.
    void Dispose();

    // Once for each manager tick.
    void OnTick();
    // Lower and restore the frame rate and the screen's brightness. Restoring leaves IsWakeUp alone.
    void SetLight();
    void ResetLight();

    void OnWakeUp();
    void OnSleep();
    void OnPause();
    void OnResume();
    // What the launch behaviour and the iOS bridge do when the application pauses, resumes or quits.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    // Takes the scripts' instance, its four methods and its "SleepLight", if there is an instance.
    void InitFunction();

    bool canCheck = false;  // whether idle time counts
    bool IsWakeUp = true;

private:
    void Notify(const ScriptHook& hook, Binding::Function CSSleepManager::*method,
                const char* logLine = nullptr);

    Binding::Table mInsTable;
    Binding::Function mOnWakeUp, mOnSleep, mOnPause, mOnResume;
    int mIdelCount = 0;  // ticks without a touch
    int mSleepLight = 0;
};

}  // namespace Game
