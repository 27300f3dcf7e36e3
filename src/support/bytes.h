/*
 * Converts between text, raw bytes and integers of fixed width. For output, AppendInteger grows a
 * buffer and lets StoreInteger fill the new tail. For input, ByteReader cuts a checked slice off
 * the front of its view and LoadInteger decodes it. Numbers are little-endian unless the caller
 * says otherwise, and writer and reader must agree on that.
 */
#pragma once

// Raw bytes, and fixed-width numbers in them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Support {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Views: they copy nothing and live as long as their argument.
inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A copy, unlike AsBytes, so it may outlive the text.
inline Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}
inline std::string ToText(ByteView bytes) {
    return std::string(AsText(bytes));
}
// `bytes` must not be a view of `out` itself, since the insertion may move the storage it points
// to.
inline void Append(Bytes& out, ByteView bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

enum class LetterCase { Lower, Upper };
std::string ToHex(ByteView bytes, LetterCase letters = LetterCase::Upper);

enum class ByteOrder { Little, Big };

// The caller has checked that sizeof(T) bytes lie at `at`.
template <class T>
T LoadInteger(const std::uint8_t* at, ByteOrder order = ByteOrder::Little) {
    // Unsigned, so that shifting never meets a sign bit; the cast at the end brings negative
    // values back.
    std::make_unsigned_t<T> value = 0;
    // Takes the most significant byte first in either order. Little-endian 34 12 is read as 0x12,
    // then 0x12 << 8 | 0x34 = 0x1234.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value =
            static_cast<decltype(value)>(value << 8 | at[order == ByteOrder::Big ? i : sizeof(T) - 1 - i]);
    return static_cast<T>(value);
}

template <class T>
void StoreInteger(std::uint8_t* at, T value, ByteOrder order = ByteOrder::Little) {
    const auto bits = static_cast<std::make_unsigned_t<T>>(value);
    // Counts from the least significant byte: of 0x1234, 0x34 goes to at[0] in little-endian order
    // and to at[1] in big-endian order.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        at[order == ByteOrder::Little ? i : sizeof(T) - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <class T>
void AppendInteger(Bytes& out, T value, ByteOrder order = ByteOrder::Little) {
    out.resize(out.size() + sizeof(T));
    // The address is taken after the resize, which may have moved the buffer.
    StoreInteger(out.data() + out.size() - sizeof(T), value, order);
}

// Walks over bytes from outside. Reading past their end throws FormatError and consumes nothing.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes, ByteOrder order = ByteOrder::Little) : mRest(bytes), mOrder(order) {}

    std::size_t Remaining() const { return mRest.size(); }

    ByteView Take(std::size_t count) {
        if (count > mRest.size())
            ThrowCutShort(count);
        const ByteView taken = mRest.first(count);
        mRest = mRest.subspan(count);
        return taken;
    }

    template <class T>
    T Read() {
        return LoadInteger<T>(Take(sizeof(T)).data(), mOrder);
    }

private:
    [[noreturn]] void ThrowCutShort(std::size_t wanted) const;

    // What is still unread. It is a view, so the bytes must outlive the reader and whatever Take
    // returned.
    ByteView mRest;
    ByteOrder mOrder;
};

}  // namespace Support
