#pragma once

// The wire forms of single values in a message body (docs/formats.md), apart from any script table.
// Integers are little-endian; texts and byte arrays are counted.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/protocol/protocol_field.h"
#include "support/bytes.h"
#include "support/error.h"

namespace Game {

// A counted text. It lies in the reader's bytes, or in `repaired` when some of them are not UTF-8.
std::string_view ReadWireString(Support::ByteReader& reader, std::string& repaired);
Support::ByteView ReadWireBytes(Support::ByteReader& reader);

// A script number without its fraction, modulo 2^32; 0 when it is not finite.
std::uint32_t WrapToInteger(double number);

// The fewest bytes that a record of these fields can take: what a count of them must leave room for.
std::size_t LeastWireSize(const std::vector<Field>& fields);

// A count of type T. Throws ArgumentError, naming the field, when it does not fit.
template <class T>
void AppendWireCount(std::string_view field, std::size_t count, Support::Bytes& out) {
    if (std::cmp_greater(count, std::numeric_limits<T>::max()))
        throw Support::ArgumentError("\"{}\" is too long: {}, and {} is the most", field, count,
                                     std::numeric_limits<T>::max());
    Support::AppendInteger(out, static_cast<T>(count));
}

// The bytes after their count of type T.
template <class T>
void AppendWireCounted(std::string_view field, Support::ByteView bytes, Support::Bytes& out) {
    AppendWireCount<T>(field, bytes.size(), out);
    Support::Append(out, bytes);
}

}  // namespace Game
