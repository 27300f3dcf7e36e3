#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/digest.h"

namespace Game::Utils {

// A hasher to pass to many calls, one thread at a time.
inline Support::Digest CreateMd5() {
    return Support::Digest(Support::Digest::Kind::Md5);
}

// The digest with each byte in the number format `arg`: a letter (x, X or d) and the least count of
// digits. None means "x2"; manifests are compared with "X2". FormatError for another format.
std::string GetMd5String(std::string_view str, std::optional<std::string_view> arg = std::nullopt,
                         Support::Digest* md5 = nullptr);
// FileError when the file cannot be read.
std::string GetMd5File(const std::string& filePath, std::optional<std::string_view> arg = std::nullopt,
                       Support::Digest* md5 = nullptr);

template <std::unsigned_integral T>
T ReverseBytes(T value) {
    std::uint8_t bytes[sizeof(T)];
    Support::StoreInteger(bytes, value, Support::ByteOrder::Little);
    return Support::LoadInteger<T>(bytes, Support::ByteOrder::Big);
}

}  // namespace Game::Utils
