/*
 * Hashes a text or a file with MD5 and writes each digest byte in the requested number format,
 * using the caller's hasher if one is given and otherwise one made for the call.
 */
#include "core/base/utils_hash.h"

#include "support/error.h"
#include "support/text.h"

namespace Game::Utils {
namespace {

std::string FormatDigest(Support::ByteView digest, std::optional<std::string_view> arg) {
    const std::string_view format = arg.value_or("x2");
    const char letter = format.empty() ? 'd' : format.front();
    const auto digits = format.size() > 1 ? Support::ParseNumber<std::uint8_t>(format.substr(1)) : 1;
    if (!digits || !Support::Contains("xXdD", {&letter, 1}))
        throw Support::FormatError("'{}' is not a byte format", format);

    // The count pads with zeros and never cuts: "x2" builds {:0>2x}, so byte 10 becomes 0a, while
    // "d" gives 10 and leaves 200 whole. fmt has no D type, so D becomes d.
    const std::string pattern =
        fmt::format("{{:0>{}{}}}", std::max<int>(*digits, 1), letter == 'D' ? 'd' : letter);
    std::string text;
    for (const unsigned byte : digest)
        fmt::format_to(std::back_inserter(text), fmt::runtime(pattern), byte);
    return text;
}

}  // namespace

std::string GetMd5String(std::string_view str, std::optional<std::string_view> arg, Support::Digest* md5) {
    const Support::ByteView bytes = Support::AsBytes(str);
    return FormatDigest(md5 ? md5->Of(bytes) : CreateMd5().Of(bytes), arg);
}

std::string GetMd5File(const std::string& filePath, std::optional<std::string_view> arg,
                       Support::Digest* md5) {
    return FormatDigest(md5 ? md5->OfFile(filePath) : CreateMd5().OfFile(filePath), arg);
}

}  // namespace Game::Utils
