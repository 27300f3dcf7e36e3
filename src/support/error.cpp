/*
 * Turns exceptions into text for logs. A dynamic_cast finds the project's own errors, which know
 * their name and origin; other exceptions get one common name and an empty trace.
 */
#include "support/error.h"

#include "support/paths.h"

namespace Support {

std::string Error::StackTrace() const {
    return fmt::format("  at {} in {}:{}", mWhere.function_name(), FileNameOf(mWhere.file_name()),
                       mWhere.line());
}

std::string NameOf(const std::exception& error) {
    const auto* own = dynamic_cast<const Error*>(&error);
    return own ? own->Name() : "SystemException";
}

std::string StackTraceOf(const std::exception& error) {
    const auto* own = dynamic_cast<const Error*>(&error);
    return own ? own->StackTrace() : std::string();
}

std::string Describe(const std::exception& error) {
    const std::string trace = StackTraceOf(error);
    // The line break appears only when a trace follows it.
    return fmt::format("{}: {}{}{}", NameOf(error), error.what(), trace.empty() ? "" : "\n", trace);
}

}  // namespace Support
