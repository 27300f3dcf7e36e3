#pragma once

// Between script tables and message bodies, by a layout. The single values' wire forms are in
// net/protocol/wire_values.h. Main thread.

#include <string_view>

#include "binding/fwd.h"
#include "net/protocol/protocol_field.h"
#include "support/bytes.h"

namespace Game {

// Appends the table's values to `out`. Throws, naming the field, for a value that is missing, of another
// kind or too long for its count, and for an array that is no plain sequence; `out` is then of no use.
void EncodeBody(const FieldList& spec, const Binding::Table& data, Support::Bytes& out);

// Reads the values into the table at a dotted global path, which must exist. Throws FormatError at the
// first fault; the values before it stay, and an array cut short keeps the elements that were whole. The
// last element read of an array at depth N, whole or not, is left in the global "___temptableN", which
// scripts may look at.
void DecodeBody(Binding::State& state, std::string_view path, const FieldList& spec,
                Support::ByteReader& reader);
// The same into a new table, which becomes the global `name` first.
void DecodeBodyIntoGlobal(Binding::State& state, std::string_view name, const FieldList& spec,
                          Support::ByteReader& reader);

}  // namespace Game
