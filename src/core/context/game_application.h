#pragma once

#include <string>

#include "engine/runtime/runtime.h"

namespace Game {

// The application's values, copied from the engine on the main thread so that any thread can read them.
// A read before Init takes the copy first.
class GameApplication {
public:
    static void Init() { Get(true); }

    static std::string dataPath() { return Get().dataPath; }
    static std::string persistentDataPath() { return Get().persistentDataPath; }
    static std::string temporaryCachePath() { return Get().temporaryCachePath; }
    static bool isPlaying() { return Get().isPlaying; }
    static Engine::Platform platform() { return Get().platform; }
    static std::string identifier() { return Get().identifier; }
    static std::string version() { return Get().version; }
    static std::string systemLanguage() { return Get().systemLanguage; }

    static bool IsPhone() {
        return platform() == Engine::Platform::Android || platform() == Engine::Platform::Ios;
    }

private:
    struct Snapshot {
        std::string dataPath;
        std::string persistentDataPath;
        std::string temporaryCachePath;
        bool isPlaying = false;
        Engine::Platform platform{};
        std::string identifier;
        std::string version;
        std::string systemLanguage;
    };

    static Snapshot Get(bool renew = false);
};

}  // namespace Game
