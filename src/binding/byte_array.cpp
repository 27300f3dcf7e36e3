#include "binding/dispatch.h"
#include "binding/registry.h"

namespace Binding::Detail {
namespace {

constexpr int kMaxNewLength = 64 << 20;

std::uint8_t& ByteAt(ByteArray array, int index) {
    if (index < 1 || static_cast<std::size_t>(index) > array.bytes.size())
        throw Support::RangeError("index {} is outside an array of {} bytes", index, array.bytes.size());
    return const_cast<std::uint8_t&>(array.bytes[index - 1]);
}

Support::Bytes NewZeroed(int length) {
    if (length < 0 || length > kMaxNewLength)
        throw Support::RangeError("a byte array cannot be {} bytes long", length);
    return Support::Bytes(length);
}

std::size_t LengthOf(ByteArray array) {
    return array.bytes.size();
}

std::string_view TextOf(ByteArray array) {
    return Support::AsText(array.bytes);
}

}  // namespace

void BindByteArray(Registry& registry) {
    registry.Class<Support::Bytes>("ByteArray")
        .Constructor(&NewZeroed)
        .Constructor([](Support::Bytes content) { return content; })
        .ReadOnly("Length", &LengthOf)
        .Method("ToString", &TextOf)
        .Indexer([](ByteArray array, int index) { return ByteAt(array, index); },
                 [](ByteArray array, int index, std::uint8_t value) { ByteAt(array, index) = value; })
        .Operator("__len", &LengthOf)
        .Operator("__tostring", &TextOf);
}

}  // namespace Binding::Detail
