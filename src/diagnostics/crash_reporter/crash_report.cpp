/*
 * Splits log messages into name, reason and stack, and tidies stack texts. ParseLogMessage starts
 * a report with the engine's stack and picks a parser by level and wording. A parser that finds no
 * name leaves the report as it was, and the defaults then fill the gaps. CleanStack is a separate
 * last step, which the listener applies to the finished report.
 */
#include "diagnostics/crash_reporter/crash_report.h"

#include <optional>

#include "support/text.h"

namespace Diagnostics {
namespace {

using Support::Contains;
using Support::ReplaceAll;
using Support::Trim;

constexpr std::string_view kTraceback = "stack traceback:";
constexpr std::string_view kUnhandled = "Unhandled Exception:";
constexpr std::string_view kDefaultNamePrefix = "Engine";

// The position of `part`, when its first occurrence is not at the very start.
std::optional<size_t> FindInside(std::string_view text, std::string_view part) {
    const size_t at = text.find(part);
    return at == 0 || at == text.npos ? std::nullopt : std::optional(at);
}

struct NamedText {
    std::string_view name;
    std::string_view text;
};

// The name runs up to the last colon of the first word.
std::optional<NamedText> SplitName(std::string_view message) {
    // "System.IO.IOException: disk full" gives the name "System.IO.IOException" and the text "disk
    // full". In "Some Exception: x" the first word has no colon, so there is no name.
    const size_t colon = message.substr(0, message.find_first_of(" \t\n\v\f\r")).rfind(':');
    if (colon == 0 || colon == message.npos)
        return std::nullopt;
    return NamedText{message.substr(0, colon), Trim(message.substr(colon + 1))};
}

void ParseException(std::string_view message, CrashReport& report) {
    const auto parts = SplitName(message);
    if (!parts)
        return;
    report.name = parts->name;
    report.reason = parts->text;
    report.isLua = parts->name == "LuaException" && Contains(parts->text, kTraceback);
    // For "LuaException: a.lua:3: oops stack traceback: ..." the line "a.lua:3: oops" goes on top
    // of the engine's stack, while the reason keeps the whole text.
    if (const auto traceback = FindInside(parts->text, kTraceback); traceback && report.isLua)
        report.stack = std::string(Trim(parts->text.substr(0, *traceback))) + '\n' + report.stack;
}

void ParseUnhandled(std::string_view message, CrashReport& report) {
    // The message must start with kUnhandled, or substr would cut at the wrong place or throw.
    // Without the trim, the space after the prefix would end the first word at once and no name
    // would be found.
    const auto parts = SplitName(Trim(message.substr(kUnhandled.size())));
    if (!parts)
        return;
    const auto [name, detail] = *parts;
    // "System.NullReferenceException" becomes "NullReferenceException".
    report.name = FindInside(name, ".") ? name.substr(name.rfind('.') + 1) : name;
    report.reason = detail;
    if (const auto at = FindInside(detail, " at ")) {
        report.reason = detail.substr(0, *at);
        // std::size counts the closing null, so 3 characters are skipped. "Oops at A.F () at B.G
        // ()" gives the reason "Oops" and the frames "A.F ()" and "B.G ()", one to a line.
        std::string frames = ReplaceAll(detail.substr(*at + std::size(" at") - 1), " at ", "\n");
        frames = ReplaceAll(ReplaceAll(frames, "in <filename unknown>:0", ""), "[0x00000]", "");
        (report.stack += '\n') += Trim(frames);
    }
    // Tests the whole detail, because the reason may already be cut at the first " at ".
    report.isLua =
        report.name == "LuaScriptException" && Contains(detail, ".lua") && Contains(detail, kTraceback);
    // Replaces the reason set above with the text before the traceback, and adds the Lua frames
    // below the frames already there.
    if (const auto traceback = FindInside(detail, kTraceback); traceback && report.isLua) {
        report.reason = detail.substr(0, *traceback);
        const std::string frames = ReplaceAll(detail.substr(*traceback + kTraceback.size()), " [", " \n[");
        (report.stack += '\n') += Trim(frames);
    }
}

}  // namespace

std::string_view NameOf(LogLevel level) {
    constexpr std::string_view kNames[] = {"Log", "Warring", "Assert", "Error", "Exception"};
    // The names stand in the order of LogLevel, which starts at 1. A new level needs its name at
    // the same place here.
    return kNames[static_cast<int>(level) - 1];
}

CrashReport ParseLogMessage(LogLevel level, std::string_view message, std::string_view stackTrace) {
    CrashReport report{.stack = std::string(stackTrace)};
    if (level == LogLevel::Exception && Contains(message, "Exception"))
        ParseException(message, report);
    else if (level == LogLevel::Error && message.starts_with(kUnhandled))
        ParseUnhandled(message, report);
    // Also covers a message that has a name but no text after it. An Error "boom" ends as the name
    // "EngineError" with the reason "boom".
    if (report.reason.empty())
        report.reason = message;
    if (report.name.empty())
        (report.name = kDefaultNamePrefix) += NameOf(level);
    return report;
}

std::string CleanStack(std::string_view stack) {
    std::string cleaned;
    for (const std::string& piece : Support::Split(stack, "\n")) {
        const std::string_view line = Trim(piece);
        if (line.empty() || line.starts_with("System.Collections.Generic.") ||
            line.starts_with("ShimEnumerator") || Contains(line, "..ctor"))
            continue;
        // Positions found in the lower-case copy are used to cut `line`, so ToLower must keep the
        // length.
        const std::string lower = Support::ToLower(line);
        const auto at = FindInside(lower, "(at");
        const auto assets = FindInside(lower, "/assets/");
        // "Foo:Bar() (at C:/proj/Assets/Foo.cs:12)" becomes "Foo.Bar() (at /Assets/Foo.cs:12)", so
        // the line number keeps its colon.
        if (at && assets)
            (cleaned += ReplaceAll(line.substr(0, *at), ":", ".") + "(at ") += line.substr(*assets);
        else
            cleaned += ReplaceAll(line, ":", ".");
        cleaned += '\n';
    }
    return cleaned;
}

}  // namespace Diagnostics
