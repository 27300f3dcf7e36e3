#pragma once

namespace Game {

struct GameUtility {
    static constexpr int debugClientVersion = 1;

    // Holds so many megabytes until it returns, to try the game under memory pressure. Throws RangeError
    // for a negative size, and for more than the device has.
    static void AllocMemoryFromHeap(int mb);
};

// Hooks that scripts may call; this client hangs nothing on them.
struct LinkGame {
    void Start() {}
    void Update() {}
    void InitGame() {}
};

}  // namespace Game
