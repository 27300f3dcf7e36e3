/*
 * Steps an engine by hand on temporary folders. Frames are the only thing that moves its clock,
 * while StepUntil and WaitUntil also watch real time, for work done by other threads.
 */
#include "tests/support/test_engine.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "support/files.h"

namespace Testing {
namespace {

Engine::RuntimeOptions WithFolders(Engine::RuntimeOptions options, const TempFolder& folder) {
    if (options.PackageFolder.empty())
        options.PackageFolder = folder / "package";
    if (options.DataFolder.empty())
        options.DataFolder = folder / "data";
    Support::CreateFolders(options.DataFolder);
    return options;
}

}  // namespace

// Folder is declared before Runtime and so already exists when its paths are put into the options.
TestEngine::TestEngine(Engine::RuntimeOptions options) : Runtime(WithFolders(std::move(options), Folder)) {}

void TestEngine::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Runtime.Step(kFrame);
}

void TestEngine::Advance(double seconds) {
    // Rounds to the nearest frame, since a division that lands just under a whole number would
    // otherwise lose one: 1.2 s is 60 frames.
    Step(static_cast<int>(std::lround(seconds / kFrame)));
}

bool TestEngine::StepUntil(const std::function<bool()>& done, double frameSeconds, double realSeconds) {
    const auto doneOrStep = [&] {
        // Checked before stepping, so no frame runs if the condition already holds.
        if (done())
            return true;
        Runtime.Step(frameSeconds);
        return false;
    };
    return WaitUntil(doneOrStep, realSeconds);
}

bool WaitUntil(const std::function<bool()>& done, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tried before the deadline, so it is asked at least once however short the
    // time is.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Testing
