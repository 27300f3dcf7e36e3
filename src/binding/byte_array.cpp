/*
 * Offers native byte arrays to scripts under the name ByteArray. Reading and writing by index
 * share ByteAt, so both have the same bounds check and the same shift from script indices to C++
 * ones. The length and text helpers each serve twice, as a named member and as a metamethod.
 */
#include "binding/dispatch.h"
#include "binding/registry.h"

namespace Binding::Detail {
namespace {

constexpr int kMaxNewLength = 64 << 20;

// Script indices start at 1: in an array of 4 bytes, 1 to 4 reach offsets 0 to 3. Testing for less
// than 1 first keeps a negative index from turning into a huge unsigned one.
std::uint8_t& ByteAt(ByteArray array, int index) {
    if (index < 1 || static_cast<std::size_t>(index) > array.bytes.size())
        throw Support::RangeError("index {} is outside an array of {} bytes", index, array.bytes.size());
    return const_cast<std::uint8_t&>(array.bytes[index - 1]);
}

Support::Bytes NewZeroed(int length) {
    // Checked before allocating, as a negative length would convert to an enormous size.
    if (length < 0 || length > kMaxNewLength)
        throw Support::RangeError("a byte array cannot be {} bytes long", length);
    return Support::Bytes(length);
}

std::size_t LengthOf(ByteArray array) {
    return array.bytes.size();
}

// Returns a view and not a copy, so the array has to outlive its use.
std::string_view TextOf(ByteArray array) {
    return Support::AsText(array.bytes);
}

}  // namespace

void BindByteArray(Registry& registry) {
    registry.Class<Support::Bytes>("ByteArray")
        .Doc(
            "Native bytes that a script holds: as a text asset's `bytes` and other native operations give "
            "them. "
            "`#b` is its length and `b[1]` its first byte. Where an operation takes one, a Lua string "
            "serves as well, unless the operation says otherwise.")
        .Constructor(&NewZeroed)
        .Constructor([](Support::Bytes content) { return content; })
        .Doc(
            "A number makes that many zero bytes, at most 64 MiB, and raises an error for a negative or "
            "larger "
            "length; a byte array or a string is copied.")
        .ReadOnly("Length", &LengthOf)
        .Method("ToString", &TextOf)
        .Doc("The bytes as a Lua string, unchanged: no text encoding is checked.")
        .Indexer([](ByteArray array, int index) { return ByteAt(array, index); },
                 [](ByteArray array, int index, std::uint8_t value) { ByteAt(array, index) = value; })
        .Doc(
            "From 1; an index outside the array raises an error, and a value outside 0 to 255 raises one on "
            "writing.")
        .Operator("__len", &LengthOf)
        .Operator("__tostring", &TextOf);
}

}  // namespace Binding::Detail
