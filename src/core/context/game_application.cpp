/*
 * Keeps one process-wide copy of the engine's options, filled on the first read or on renewal.
 * Each getter receives its own copy, made while the lock is held, so a renewal on another thread
 * cannot change a value that a caller is using.
 */
#include "core/context/game_application.h"

#include <mutex>
#include <optional>

namespace Game {

GameApplication::Snapshot GameApplication::Get(bool renew) {
    static std::mutex sLock;
    static std::optional<Snapshot> sSnapshot;

    const std::lock_guard lock(sLock);
    if (renew || !sSnapshot) {
        const Engine::RuntimeOptions& options = Engine::Runtime::Get().Options;
        sSnapshot = {.dataPath = options.PackageFolder,
                     .persistentDataPath = options.DataFolder,
                     .temporaryCachePath = options.CacheFolder(),
                     .isPlaying = true,
                     .platform = options.TargetPlatform,
                     .identifier = options.Identifier,
                     .version = options.Version,
                     .systemLanguage = options.SystemLanguage};
    }
    return *sSnapshot;
}

}  // namespace Game
