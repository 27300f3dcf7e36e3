#pragma once

#include <memory>

#include "binding/value.h"

namespace Game {

// Plays the click sound through the scripts' SoundManager.Instance:PlayClick. Main thread only.
class CSSoundManager {
public:
    static std::shared_ptr<CSSoundManager> GetInstance();

    // Does nothing until the scripts have their sound manager.
    void PlayButton(int soundId);
    // Forgets the scripts' objects; the next GetInstance makes a new manager.
    void Dispose();

private:
    Binding::Function mFunc;
    Binding::Table mInsTable;
};

}  // namespace Game
