/*
 * Reads counted texts and byte arrays from a message body, and does the number and size arithmetic
 * that goes with wire values.
 */
#include "net/protocol/wire_values.h"

#include <array>
#include <cmath>

#include "support/text.h"

namespace Game {

std::string_view ReadWireString(Support::ByteReader& reader, std::string& repaired) {
    std::string_view text = Support::AsText(reader.Take(reader.Read<std::uint16_t>()));
    return Support::RepairUtf8(text, repaired);
}

Support::ByteView ReadWireBytes(Support::ByteReader& reader) {
    const auto count = reader.Read<std::int32_t>();
    // The count is signed, and a negative one would become a huge size in the cast below.
    if (count < 0)
        throw Support::FormatError("a byte field counts {} bytes", count);
    return reader.Take(static_cast<std::size_t>(count));
}

std::uint32_t WrapToInteger(double number) {
    constexpr double kModulus = 4294967296.0;
    if (!std::isfinite(number))
        return 0;
    // The step through int64 keeps negative numbers defined: -1.5 becomes -1, then 4294967295.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(number, kModulus)));
}

std::size_t LeastWireSize(const std::vector<Field>& fields) {
    // A string or array may be empty but still has its 2-byte count, so sub-fields add nothing.
    constexpr std::array<std::uint8_t, 9> kByType{1, 1, 2, 2, 4, 4, 2, 4, 2};
    std::size_t size = 0;
    for (const Field& field : fields)
        size += kByType[static_cast<std::size_t>(field.Type)];
    return size;
}

}  // namespace Game
