/*
 * Starts an X server that picks its own display number and runs xdotool against it. The
 * constructor reads the server's output until a line is a number, and Environment passes the
 * resulting name on to child processes.
 */
#include "tests/support/virtual_display.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "support/error.h"
#include "support/text.h"

namespace Testing {

// With -displayfd 1, Xvfb looks for a free display and writes its number to standard output, so
// displays of parallel tests do not collide.
VirtualDisplay::VirtualDisplay()
    : mServer({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}) {
    // It names its display on a line of its own, among whatever else it says.
    for (;;) {
        const std::optional<std::string> line = mServer.WaitForLine("", ChildProcess::Seconds(30));
        if (!line)
            throw Support::Error("Xvfb named no display: {}", mServer.Output());
        if (const std::string_view number = Support::Trim(*line); Support::ParseNumber<int>(number)) {
            mName = ":" + std::string(number);
            return;
        }
    }
}

std::vector<std::string> VirtualDisplay::Environment() const {
    const char* const asan = std::getenv("ASAN_OPTIONS");
    // The caller's options stay in front: "a=1" becomes "a=1:detect_leaks=0", which leaves the
    // last word on leaks to this setting.
    const std::string options = asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "";
    return {"DISPLAY=" + mName, "ASAN_OPTIONS=" + options + "detect_leaks=0"};
}

std::string VirtualDisplay::Run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "xdotool");
    ChildProcess tool(std::move(arguments), Environment());
    EXPECT_EQ(tool.Wait(), 0) << tool.Output();
    return std::string(Support::Trim(tool.Output()));
}

}  // namespace Testing
