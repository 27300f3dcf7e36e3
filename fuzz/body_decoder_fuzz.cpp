// A message body, decoded by a layout that has every type at several depths.

#include <cstdlib>

#include "binding/server.h"
#include "binding/state.h"
#include "net/bindings/body_codec.h"

namespace {

std::vector<Game::Field> Layout(int depth) {
    using enum Game::FieldType;
    if (depth == Game::FieldList::kMaxArrayDepth)
        return {{"last", UInt8}};
    std::vector<Game::Field> fields{{"items", Array, Layout(depth + 1)}};
    if (depth < 2)
        fields.insert(fields.end(), {{"a", Int8}, {"b", UInt16}, {"c", Int32}, {"d", String}, {"e", Byte}});
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Game::FieldList kSpec{Layout(0)};
    static auto& sServer = *new Binding::Server;
    if (!sServer.MainState())
        sServer.Start({});
    Binding::State& state = *sServer.MainState();

    Support::ByteReader reader({data, size});
    try {
        Game::DecodeBodyIntoGlobal(state, "message", kSpec, reader);
    } catch (const Support::FormatError&) {
        return 0;
    }
    // What was decoded encodes to the same bytes, unless a text had to be repaired.
    Support::Bytes again;
    Game::EncodeBody(kSpec, state.GetGlobal<Binding::Table>("message"), again);
    const std::string_view text = Support::AsText(again);
    if (text != Support::AsText({data, size - reader.Remaining()}) && text.find("\uFFFD") == text.npos)
        std::abort();
    return 0;
}
