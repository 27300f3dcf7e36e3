// Turns log messages into crash reports. Pure text work, in time linear in the text; any thread.
#pragma once

#include <string>
#include <string_view>

namespace Diagnostics {

enum class LogLevel { Log = 1, Warring, Assert, Error, Exception };

std::string_view NameOf(LogLevel level);

struct CrashReport {
    std::string name;
    std::string reason;
    std::string stack;
    bool isLua = false;

    bool operator==(const CrashReport&) const = default;
};

// Knows two forms: "Name: reason" at level Exception, and "Unhandled Exception: Name: reason at frame at
// frame" at level Error. Any other message is the reason of a report named after its level.
CrashReport ParseLogMessage(LogLevel level, std::string_view message, std::string_view stackTrace);

// One trimmed frame to a line, without the frames of containers and constructors. Colons become points,
// except in a path below "/assets/", which also loses what stands before that folder.
std::string CleanStack(std::string_view stack);

}  // namespace Diagnostics
