/*
 * Checks how message bodies are turned from Lua tables into bytes and back, following field
 * layouts that scripts load into a socket. The tests are mostly Lua chunks: encode() and decode()
 * load a layout, run the socket's codec and compare with bytes written in hex. Decoding fills the
 * global table out and leaves array elements in ___temptable globals, so both can be examined even
 * after an error. The later tests cover the layouts themselves: how scripts read them, how long
 * they live and what a failed load keeps.
 */
#include "tests/support/test_connection.h"

namespace Game {
namespace {

class BodyCodecTest : public testing::Test, public Testing::TestConnection {
protected:
    // The helpers share one socket. layout() loads its fields as command 1 and returns that entry,
    // so every call replaces the layout of the one before. decode() fills a global because
    // BytesToLuaTable takes the name of its target, not the table. nested(2) gives an array field
    // "a" whose elements hold another array "a" without fields.
    BodyCodecTest() {
        Lua.State->SetGlobal("hex", std::function<std::string(std::string_view)>(Testing::Hex));
        Lua.State->DoString(R"(
            local Socket = Game.Logic.SmartSocket
            function field(name, type, fields) return {name = name, type = type, fields = fields} end
            function layout(fields)
                socket:LoadProtocalMatedata({fields}, {})
                return socket.RecvMatedata[1]
            end
            function encode(fields, data)
                local writer = Socket.Writer()
                socket:LuaTableToBytes(layout(fields), data, writer)
                return writer:ToArray():ToString()
            end
            function decode(fields, bytes)
                out = {}
                socket:BytesToLuaTable("out", layout(fields), Socket.Reader(bytes))
                return out
            end
            function nested(depth) return depth == 0 and {} or {field("a", "array", nested(depth - 1))} end
            bag = {field("id", "uint8"), field("bag", "array", {field("gems", "array", {field("n", "int8")})})}
        )");
    }
};

// Integers are little-endian, so 258 is 02 01 00 00. Fractions are cut towards zero and the rest
// wraps to the width: 300 - 256 = 44 for uint8. NaN and 1e300 become 0. Strings and arrays start
// with a 16-bit count, and byte fields with a 32-bit one. The count is in bytes, so "a\0好" is 1 +
// 1 + 3 = 5.
TEST_F(BodyCodecTest, EachTypeHasItsWireForm) {
    // A fourth column of 0 works with "or", since 0 is true in Lua. The stray byte 255 is written
    // unchanged but read back as the three bytes of U+FFFD. The last line shows that values are
    // fetched through metatables, not by raw access.
    EXPECT_TRUE(Lua.Passes(R"(
        for _, case in ipairs({ -- type, value, bytes, what comes back when it is not the value
            {"int8", -128, "80"}, {"int8", 3.9, "03", 3}, {"int8", -3.9, "FD", -3}, {"uint8", 300, "2C", 44},
            {"int16", -2, "FE FF"}, {"uint16", -1, "FF FF", 65535}, {"int32", 258, "02 01 00 00"},
            {"int32", 2^31, "00 00 00 80", -2^31}, {"uint32", 4294967295, "FF FF FF FF"},
            {"uint32", -1, "FF FF FF FF", 4294967295}, {"uint32", 2^32 + 5, "05 00 00 00", 5},
            {"int32", 0/0, "00 00 00 00", 0}, {"int32", 1e300, "00 00 00 00", 0},
            {"string", "", "00 00"}, {"string", "a\0好", "05 00 61 00 E5 A5 BD"},
            {"string", "a\255b", "03 00 61 FF 62", "a\239\191\189b"}, {"array", {}, "00 00"},
        }) do
            local fields = {field("v", case[1], {})}
            equal(encode(fields, {v = case[2]}), hex(case[3]))
            equal(decode(fields, hex(case[3])), {v = case[4] or case[2]})
        end
        equal(encode({field("v", "byte")}, {v = ByteArray("a\0c")}), hex("03 00 00 00 61 00 63"))
        equal(decode({field("v", "byte")}, hex("03 00 00 00 61 00 63")).v:ToString(), "a\0c")
        equal(encode({field("v", "uint8")}, setmetatable({}, {__index = {v = 7}})), hex("07"))
    )"));
}

// The bytes read as id 09, then 02 00 for two bag elements. The first holds 01 00 and 01, one gem
// of 1, and the second holds 02 00, 02 and FF, gems of 2 and -1. Each depth has its own global,
// which must be the very table stored in the result and not a copy, hence rawequal.
TEST_F(BodyCodecTest, NestedArraysLeaveTheirLastElementsInTheTemporaryGlobals) {
    // Ten levels is the deepest layout a load accepts. Each "\1\0" is a count of one, so ten of
    // them open one element per level.
    EXPECT_TRUE(Lua.Passes(R"(
        local value = {id = 9, bag = {{gems = {{n = 1}}}, {gems = {{n = 2}, {n = -1}}}}}
        local bytes = hex("09 02 00 01 00 01 02 00 02 FF")
        equal(encode(bag, value), bytes)
        equal(decode(bag, bytes), value)
        assert(rawequal(___temptable1, out.bag[2]) and rawequal(___temptable2, out.bag[2].gems[2]))

        decode(nested(10), string.rep("\1\0", 10))
        assert(rawequal(___temptable10, out.a[1].a[1].a[1].a[1].a[1].a[1].a[1].a[1].a[1].a[1]))
    )"));
}

// Nothing is converted or filled in: the string "5" is no number and nil is no empty string. An
// array must be a plain sequence of tables, so an extra key is refused rather than dropped without
// notice.
TEST_F(BodyCodecTest, AValueThatTheWireCannotCarryIsAnError) {
    // The limit comes from the 16-bit count: 65535 bytes still fit and give 65537 with the two
    // count bytes, while 65536 do not. The list many holds itself in every slot, which avoids
    // creating 65536 tables. An error raised inside __index reaches the caller with its own
    // message.
    EXPECT_TRUE(Lua.Passes(R"(
        local many = {}
        for i = 1, 65536 do many[i] = many end
        for _, case in ipairs({
            {"int32", "5", "needs a number"}, {"string", nil, "needs a string"}, {"string", 5, "needs a string"},
            {"byte", "abc", "needs a byte array"}, {"byte", nil, "needs a byte array"},
            {"array", {1}, "for each element"}, {"array", {{}, extra = {}}, "length 1 but 2 values"},
            {"string", string.rep("x", 65536), "too long"}, {"array", many, "too long"},
        }) do
            fails(case[3], encode, {field("v", case[1], {})}, {v = case[2]})
        end
        equal(#encode({field("v", "string")}, {v = string.rep("x", 65535)}), 65537)
        fails("no such", encode, {field("v", "int8")}, setmetatable({}, {__index = function() error("no such") end}))
    )"));
}

// In the first body the count FF FF promises 65535 elements. The two zero bytes make one element
// with no gems, and the second finds no data. In the other body the second element promises three
// gems and has one, so it stays out of the result and remains, with its gem of 1, in
// ___temptable1, while ___temptable2 holds the empty gem that failed.
TEST_F(BodyCodecTest, ABodyThatLiesIsAnErrorAndKeepsTheWholeValuesBeforeIt) {
    // The length of a byte field is signed, so FF FF FF FF is -1. A length of 2147483647 with one
    // byte behind it must fail as well. The target may be a dotted path, and a step that leads to
    // no table is an error.
    EXPECT_TRUE(Lua.Passes(R"(
        -- A count larger than the body still yields the elements that are whole, and the broken one is
        -- left in the temporary global of its depth, at every depth.
        fails("\"bag\" element 2 of 65535: the data is cut short", decode, bag, hex("09 FF FF 00 00"))
        equal(out, {id = 9, bag = {{gems = {}}}})
        equal(___temptable1, {})
        fails("\"bag\" element 2 of 2: \"gems\" element 2 of 3: the data is cut short",
              decode, bag, hex("09 02 00 01 00 05 03 00 01"))
        equal(out, {id = 9, bag = {{gems = {{n = 5}}}}})
        equal({___temptable1, ___temptable2}, {{gems = {{n = 1}}}, {}})
        fails("counts -1 bytes", decode, {field("v", "byte")}, hex("FF FF FF FF"))
        assert(not pcall(decode, {field("v", "byte")}, hex("FF FF FF 7F 00")))
        fails("no table at", socket.BytesToLuaTable, socket, "out.x.y", layout({}), Game.Logic.SmartSocket.Reader(""))
    )"));
}

// Lists count from 1 as in Lua, and an index outside 1 to 3 raises an error instead of giving nil.
// Fields other than arrays have an empty SubFields rather than none.
TEST_F(BodyCodecTest, ScriptsReadAReceiveFieldListFieldByField) {
    // A layout that a script holds must survive a reload of its command and a garbage collection.
    // The final decode proves it: the old spec still reads 05 00 as the uint16 id, 02 00 61 62 as
    // "ab" and 00 00 as an empty bag, although command 7 now has a single int8.
    EXPECT_TRUE(Lua.Passes(R"(
        local Socket = Game.Logic.SmartSocket
        local Type = Socket.FieldType
        equal({Type.Int8, Type.UInt8, Type.Int16, Type.UInt16, Type.Int32, Type.UInt32, Type.String, Type.Byte,
               Type.Array}, {0, 1, 2, 3, 4, 5, 6, 7, 8})
        socket:LoadProtocalMatedata({[7] = {field("id", "uint16"), field("nick", "string"),
            field("bag", "array", {field("gem", "byte"), field("sub", "array", {field("n", "int8")})})}}, {})
        local spec = socket.RecvMatedata[7]
        local seen = {}
        for i = 1, #spec do seen[i] = {spec[i].Name, spec[i].Type, #spec[i].SubFields} end
        equal(seen, {{"id", Type.UInt16, 0}, {"nick", Type.String, 0}, {"bag", Type.Array, 2}})
        local bag = spec[3].SubFields
        equal({bag[1].Name, bag[1].Type, bag[2].Name, bag[2].SubFields[1].Name, bag[2].SubFields[1].Type},
              {"gem", Type.Byte, "sub", "n", Type.Int8})
        for _, index in ipairs({0, 4, -1}) do
            fails("outside a list of 3 fields", function() return spec[index] end)
        end
        fails("read-only", function() spec[1].Name = "x" end)
        fails("read-only", function() spec[1] = spec[2] end)

        local first = spec[1]
        socket:LoadProtocalMatedata({[7] = {field("x", "int8")}}, {})
        collectgarbage()
        equal({first.Name, spec[2].Name, socket.RecvMatedata[7][1].Name}, {"id", "nick", "x"})
        out = {}
        socket:BytesToLuaTable("out", spec, Socket.Reader(hex("05 00 02 00 61 62 00 00")))
        equal(out, {id = 5, nick = "ab", bag = {}})
    )"));
}

// The property is the socket's own map, which a later load changes, and scripts cannot write into it.
TEST_F(BodyCodecTest, ReceiveLayoutsAreReadWhereTheSocketKeepsThem) {
    // The variable layouts is fetched once and still shows the second load, whereas old keeps the
    // fields it was taken with. An unknown command gives nil, and # counts the entries, so keys 7
    // and 9 give 2. Calling the map gives an iterator for a for loop.
    EXPECT_TRUE(Lua.Passes(R"(
        socket:LoadProtocalMatedata({[7] = {field("id", "uint16")}}, {})
        local layouts = socket.RecvMatedata
        local old = layouts[7]
        socket:LoadProtocalMatedata({[7] = {field("x", "int8")}, [9] = {}}, {})
        equal({old[1].Name, layouts[7][1].Name, #layouts[9], layouts[8], #layouts}, {"id", "x", 0, nil, 2})
        local seen = {}
        for cmd, layout in layouts() do seen[cmd] = #layout end
        equal(seen, {[7] = 1, [9] = 0})
        fails("scripts only read it", function() layouts[8] = old end)
        fails("read-only", function() socket.RecvMatedata = {} end)
    )"));
}

// Loading stops at the first bad field. Command 1 is complete, command 2 keeps field "a" from
// before the unknown type, and command 3 is not reached. The list circle contains itself, so the
// depth limit is what ends its walk.
TEST_F(BodyCodecTest, AFailedLoadKeepsWhatCameBeforeAndWritesOneLine) {
    EXPECT_TRUE(Lua.Passes(R"(
        socket:LoadProtocalMatedata({{}, {field("a", "uint8"), field("b", "float")}, {}}, {})
        local loaded = socket.RecvMatedata
        assert(loaded[1] and loaded[2] and not loaded[3])
        out = {}
        socket:BytesToLuaTable("out", loaded[2], Game.Logic.SmartSocket.Reader("\7"))
        equal(out, {a = 7})

        local circle = {}
        circle[1] = field("a", "array", circle)
        for _, recv in ipairs({{circle}, {nested(11)}, {name = {}}, {{field(nil, "int8")}}, {5}, "text"}) do
            socket:LoadProtocalMatedata(recv, {})
        end
    )"));
    EXPECT_EQ(Log.Count("未知的协议类型[float]，无法处理"), 1);
    EXPECT_EQ(Log.Count("nested more than 10 deep"), 2);
    // One line for the unknown type plus one for each of the six bad loads in the loop. The
    // circular list and nested(11) share the depth message.
    EXPECT_EQ(Log.Count("[Error]"), 7);
}

}  // namespace
}  // namespace Game
