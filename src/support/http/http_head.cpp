#include <algorithm>
#include <charconv>

#include "support/error.h"
#include "support/http/http.h"
#include "support/text.h"

namespace Support {
namespace {

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Takes a count and the separator after it from the front of `text`.
std::optional<int64_t> TakeCount(std::string_view& text, std::string_view separator = {}) {
    int64_t count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    if (error != std::errc() || count < 0 ||
        (separator.empty() ? !text.empty() : !text.starts_with(separator)))
        return std::nullopt;
    text.remove_prefix(separator.size());
    return count;
}

}  // namespace

std::optional<std::string> HttpHead::Find(std::string_view name) const {
    for (const HttpHeader& header : headers) {
        if (EqualsIgnoreCase(header.name, name))
            return header.value;
    }
    return std::nullopt;
}

std::optional<int64_t> HttpHead::ContentLength() const {
    std::string value = Find("Content-Length").value_or("");
    std::string_view rest = value;
    return TakeCount(rest);
}

std::optional<HttpHead::Range> HttpHead::ContentRange() const {
    constexpr std::string_view kUnit = "bytes ";
    std::string value = Find("Content-Range").value_or("");
    if (!value.starts_with(kUnit))
        return std::nullopt;
    std::string_view rest = std::string_view(value).substr(kUnit.size());
    auto first = TakeCount(rest, "-");
    auto last = TakeCount(rest, "/");
    if (!first || !last || *last < *first)
        return std::nullopt;
    if (rest == "*")
        return Range{*first, *last, std::nullopt};
    auto total = TakeCount(rest);
    if (!total || *total <= *last)
        return std::nullopt;
    return Range{*first, *last, total};
}

void CheckHttpHeader(std::string_view name, std::string_view value) {
    auto isToken = [](char c) {
        return IsLetterOrDigit(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    };
    auto isControl = [](unsigned char c) { return (c < ' ' && c != '\t') || c == 0x7F; };
    // Neither text is quoted: a header may hold a secret.
    if (name.empty() || !std::ranges::all_of(name, isToken))
        throw Error("Header name contains invalid characters");
    if (std::ranges::any_of(value, isControl))
        throw Error("Header value contains invalid characters");
}

}  // namespace Support
