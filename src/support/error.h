#pragma once

// Failures are exceptions, caught and logged at the edge of each component. Catch std::exception and
// never `...`: script errors unwind through native frames as a pointer and must pass.

#include <exception>
#include <source_location>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <fmt/format.h>

namespace Support {

// A format text, checked against its arguments when compiling, and the place where it was written.
template <class... Args>
struct FormatAt {
    template <std::size_t N>
    consteval FormatAt(const char (&text)[N], std::source_location at = std::source_location::current())
        : format(text), where(at) {}

    fmt::format_string<Args...> format;
    std::source_location where;
};

// throw Error("no room");   throw FormatError("bad size {}", size);
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::source_location where = std::source_location::current())
        : std::runtime_error(message), mWhere(where) {}

    template <class First, class... Rest>
    Error(std::type_identity_t<FormatAt<First, Rest...>> text, First&& first, Rest&&... rest)
        : Error(fmt::vformat(text.format, fmt::make_format_args(first, rest...)), text.where) {}

    // The kind of failure as logs and crash reports name it.
    virtual std::string Name() const { return "Exception"; }
    // Where it was raised. An error that came out of a script gives the script's traceback.
    virtual std::string StackTrace() const;

private:
    std::source_location mWhere;
};

// Declares a kind of Error. It is spelt out, not inherited, so that it records its thrower's place.
#define SUPPORT_ERROR_KIND(Kind, name)                                                                       \
    class Kind : public ::Support::Error {                                                                   \
    public:                                                                                                  \
        explicit Kind(const std::string& message, std::source_location at = std::source_location::current()) \
            : Error(message, at) {}                                                                          \
        template <class First, class... Rest>                                                                \
        Kind(std::type_identity_t<::Support::FormatAt<First, Rest...>> text, First&& first, Rest&&... rest)  \
            : Error(text, std::forward<First>(first), std::forward<Rest>(rest)...) {}                        \
        std::string Name() const override {                                                                  \
            return name;                                                                                     \
        }                                                                                                    \
    }

SUPPORT_ERROR_KIND(ArgumentError, "ArgumentException");
SUPPORT_ERROR_KIND(RangeError, "IndexOutOfRangeException");
SUPPORT_ERROR_KIND(KeyError, "KeyNotFoundException");
SUPPORT_ERROR_KIND(FormatError, "FormatException");  // data from outside is not what it should be
SUPPORT_ERROR_KIND(FileError, "IOException");
SUPPORT_ERROR_KIND(StateError, "InvalidOperationException");
SUPPORT_ERROR_KIND(NullError, "NullReferenceException");  // something is missing or destroyed
SUPPORT_ERROR_KIND(NotImplementedError, "NotImplementedException");

// These also serve exceptions of the standard library and of other libraries.
std::string NameOf(const std::exception& error);
std::string StackTraceOf(const std::exception& error);  // empty when unknown
std::string Describe(const std::exception& error);      // "Name: message", then the stack trace

}  // namespace Support
