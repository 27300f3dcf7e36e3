#pragma once

#include <functional>

#include "engine/runtime/runtime.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace Testing {

// An engine on temporary folders, stepped by hand, with its log captured.
class TestEngine {
public:
    static constexpr double kFrame = 0.02;  // one fixed step

    // Folders that the options leave empty become "package" and "data" under Folder.
    explicit TestEngine(Engine::RuntimeOptions options = {});

    void Step(int frames = 1);
    void Advance(double seconds);  // in frames of kFrame

    // For work on other threads or sockets: steps until `done`, and returns false once `realSeconds` have
    // passed. Each frame takes `frameSeconds` on the engine's clock; 0 keeps its time-outs from running.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& done, double frameSeconds = kFrame,
                                 double realSeconds = 30);

    TempFolder Folder;
    LogCapture Log;
    Engine::Runtime Runtime;
};

// Polls in real time, without frames. False once `realSeconds` have passed.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& done, double realSeconds = 30);

}  // namespace Testing
