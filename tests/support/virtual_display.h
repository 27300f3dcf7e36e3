#pragma once

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace Testing {

// An X display of its own, with a free number, for programs in real windows; xdotool plays the player.
class VirtualDisplay {
public:
    VirtualDisplay();

    // ":N", for DISPLAY.
    const std::string& Name() const { return mName; }
    // For a program in a window on it. The display's own libraries (D-Bus, the graphics driver) leave memory
    // behind at exit, which the leak checker would count against the program; its own leaks are checked by
    // the tests without a window.
    std::vector<std::string> Environment() const;

    // Runs xdotool on this display and returns its output. A failure fails the test.
    std::string Run(std::vector<std::string> arguments) const;

private:
    ChildProcess mServer;
    std::string mName;
};

}  // namespace Testing
