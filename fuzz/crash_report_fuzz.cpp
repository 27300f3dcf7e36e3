/*
 * Parses arbitrary text as a log message at two levels and checks which parts of the report are
 * filled.
 */
#include <cstdint>
#include <cstdlib>

#include "diagnostics/crash_reporter/crash_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Diagnostics::LogLevel;
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    for (const LogLevel level : {LogLevel::Error, LogLevel::Exception}) {
        const auto report = Diagnostics::ParseLogMessage(level, message, message);
        // The reporter drops a report that lacks either.
        if (report.name.empty() || report.reason.empty() != message.empty())
            std::abort();
        // Run only to see that it copes with whatever stack was parsed; its result is not
        // compared.
        Diagnostics::CleanStack(report.stack);
    }
    return 0;
}
