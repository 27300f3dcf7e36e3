#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/runtime/clock.h"
#include "engine/runtime/frame_loop.h"
#include "support/event.h"

namespace Engine {

class AsyncOperation;
class Preferences;
class Scenes;
class Scheduler;

enum class Platform { MacEditor = 0, Pc = 2, Ios = 8, Android = 11 };

// Fixed when the runtime is made.
struct RuntimeOptions {
    std::string PackageFolder;  // the installation package, never written
    std::string DataFolder;     // the only place that is written
    Platform TargetPlatform = Platform::Android;
    int ScreenWidth = 1280;
    int ScreenHeight = 720;
    std::string Identifier = "com.tavorogame.morvane";
    std::string Version = "1.0.0";
    std::string SystemLanguage = "English";
    std::string DeviceModel = "Desktop";
    std::string OperatingSystem = "Linux";

    std::string StreamingFolder() const { return PackageFolder + "/streaming"; }
    std::string CacheFolder() const { return DataFolder + "/cache"; }
};

// What the application asks of the screen. A port hands all but the size to the phone.
struct ScreenSettings {
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;

    int Width = 0, Height = 0;  // in pixels; the window keeps them up to date
    int SleepTimeout = kSystemSleep;
    int VSyncCount = 1;
    bool AutorotateToLandscapeLeft = true, AutorotateToLandscapeRight = true;
    bool AutorotateToPortrait = true, AutorotateToPortraitUpsideDown = true;
};

// The engine: one at a time, on the main thread.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Get();  // throws StateError when there is none
    static Runtime* TryGet();

    const RuntimeOptions Options;
    ScreenSettings Screen;
    int TargetFrameRate = 60;  // 0 or less means 60
    FrameLoop Loop;
    // The platform raises it.
    Support::Event<> LowMemory;

    Scenes& Scene() { return *mScenes; }
    Preferences& Prefs() { return *mPreferences; }

    // The one T of this runtime, made on first use: how the engine's other modules keep their state and add
    // their steps. Services go in reverse order, after the last scene object.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>())
            return *found;
        auto made = std::make_shared<T>();
        mServices.push_back({typeid(T), made});
        return *made;
    }
    template <class T>
    T* FindService() {
        return static_cast<T*>(FindService(typeid(T)));
    }

    // One frame, which took `seconds`.
    void Step(double seconds);
    // Frames in real time. True after a quit, false when `maxSeconds` ran out.
    bool Run(std::optional<double> maxSeconds = std::nullopt);

    // Ends Run after the current frame. Safe in any thread and in a signal handler.
    static void Quit();
    static bool IsQuitting();

    // Tells the behaviours of the quit, destroys every object and service, and saves the preferences. The
    // destructor does it if nobody has.
    void Shutdown();

    // The platform reports these; behaviours hear of changes. While paused only the input phase runs.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool IsFocused() const { return mFocused; }

    // Done once the assets and templates that nothing holds are gone, early in the next frame.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

private:
    friend class Behaviour;
    friend Clock& Time();

    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> instance;
    };

    void* FindService(std::type_index type) const;
    void RunFrame(Clock::Duration real, Clock::Duration counted);

    Clock mClock;
    std::unique_ptr<Scheduler> mScheduler;
    std::unique_ptr<Scenes> mScenes;
    std::unique_ptr<Preferences> mPreferences;
    std::vector<ServiceEntry> mServices;
    std::vector<std::shared_ptr<AsyncOperation>> mUnloads;
    bool mPaused = false;
    bool mFocused = true;
    bool mShutDown = false;
};

}  // namespace Engine
