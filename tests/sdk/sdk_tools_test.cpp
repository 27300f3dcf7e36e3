/*
 * Checks how SdkTools turns Lua tables into JSON and back, reads single values as text and runs
 * Lua chunks. Each test gets its own log capture and Lua state, converts an expression or a
 * document, and compares both the result and the log, since input that cannot be converted is
 * logged rather than thrown.
 */
#include "sdk/sdk_tools.h"

#include "support/json.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_scripts.h"

namespace {

using Binding::Table;
using Binding::Value;
using Game::SdkTools;
using Support::ParseJson;

class JsonBridge : public testing::Test {
protected:
    std::string JsonOf(std::string_view table) const {
        return SdkTools::LuaTableToJson(lua.Eval<Table>(table));
    }

    Testing::LogCapture log;
    Testing::TestScripts lua{std::initializer_list<Binding::BindAction>{}};
};

TEST_F(JsonBridge, TablesAreWrittenInTheFormThatTheHostExpects) {
    // A Lua list becomes an object with keys from "1". In the last row one table appears twice and
    // is written out twice, because sharing is not a loop.
    for (const auto& [table, json] : std::initializer_list<std::pair<const char*, const char*>>{
             {"nil", ""},
             {"{}", ""},
             {"{3, 0.5, true, {}, {k = 'v'}}", R"({"1":3.0,"2":0.5,"3":true,"4":{},"5":{"k":"v"}})"},
             {"{[2.5] = 0.1 + 0.2}", R"({"2.5":0.3})"},
             {"{1e15, 1e-5, -123456789012345}", R"({"1":1E+15,"2":1E-05,"3":-123456789012345.0})"},
             {"{0/0, math.huge}", R"({"1":null,"2":null})"},
             {R"({['中'] = '"\\/\n\r\t\f\b\0\127😀\255'})",
              R"({"\u4E2D":"\"\\/\n\r\t\f\b\u0000\u007F\uD83D\uDE00\uFFFD"})"},
             {"(function(t) return {t, t} end){1}", R"({"1":{"1":1.0},"2":{"1":1.0}})"}})
        EXPECT_EQ(JsonOf(table), json);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(JsonBridge, WhatJsonCannotHoldEndsItsTableAndIsLogged) {
    EXPECT_EQ(JsonOf("{1, {2, print, 3}, 4}"), R"({"1":1.0,"2":{"1":2.0},"3":4.0})");
    EXPECT_EQ(log.Count("该类型无法转成JsonData: function"), 1);

    // The second element of loop holds loop itself, so that inner table ends empty. The other
    // table is 100000 levels deep, where recursion without a limit could exhaust the stack.
    ASSERT_TRUE(lua.Passes("loop = {1} loop[2] = {loop} deep = {} for _ = 1, 100000 do deep = {deep} end"));
    EXPECT_EQ(JsonOf("loop"), R"({"1":1.0,"2":{}})");
    EXPECT_NO_THROW(ParseJson(JsonOf("deep")));
    // One entry comes from the loop and one from the depth: a cut is logged where it happens, not
    // again at each level above.
    EXPECT_EQ(log.Count("该类型无法转成JsonData: table"), 2);
}

TEST_F(JsonBridge, JsonBecomesTables) {
    const auto convert = [&](const char* json) {
        lua.State->SetGlobal("t", SdkTools::ToLuaTable(ParseJson(json)));
    };
    convert(R"({"a": [1, null, "x", {}], "big": 5000000000, "no": false, "none": null})");
    // The null leaves a gap, so 'x' keeps index 3; 5000000000 does not fit in 32 bits.
    EXPECT_TRUE(lua.Passes("equal(t, {a = {1, nil, 'x', {}}, big = 5000000000, no = false})"));
    EXPECT_EQ(log.Count("json解析异常: null"), 2) << "the element and the member without content";
    log.Clear();
    convert("null");
    EXPECT_TRUE(lua.Passes("equal(t, nil)"));
    EXPECT_EQ(log.Text(), "");
    // A bare value has no key, so its text becomes element 1, whereas a bare null gives nil and
    // logs nothing.
    convert("true");
    EXPECT_TRUE(lua.Passes("equal(t, {'True'})"));
    EXPECT_TRUE(log.Has("json解析异常: true"));
}

TEST_F(JsonBridge, SingleValuesAreReadAsText) {
    const Support::Json json = ParseJson(R"({"s": "text", "null": null, "i": 987654, "d": 5.0, "b": false})");
    EXPECT_EQ(SdkTools::GetJsonValue(json, "s"), "text");
    EXPECT_FALSE(SdkTools::GetJsonValue(json, "null") || SdkTools::GetJsonValue(json, "absent"));
    EXPECT_EQ(log.Text(), "");
    for (const auto& [key, text] : {std::pair{"i", "987654"}, {"d", "5"}, {"b", "False"}})
        EXPECT_EQ(SdkTools::GetJsonValue(json, key), text);
    EXPECT_EQ(log.Count("not a string"), 3);
    EXPECT_FALSE(log.Has("987654")) << "a value may be a token";
    EXPECT_FALSE(SdkTools::GetJsonValue(ParseJson("[1]"), "s"));

    const auto table = lua.Eval<Table>("{n = 1234, s = ''}");
    EXPECT_EQ(SdkTools::GetTableValue(table, "n"), "1234");
    EXPECT_EQ(SdkTools::GetTableValue(table, "s"), "");
    EXPECT_FALSE(SdkTools::GetTableValue(table, "absent") || SdkTools::GetTableValue({}, "n"));
}

TEST_F(JsonBridge, AChunkGivesItsResultsOrIsLogged) {
    EXPECT_EQ(SdkTools::LuaDoString("return 1, 'a'"), (std::vector<Value>{1, "a"}));
    EXPECT_TRUE(SdkTools::LuaDoString("x = 1").empty() && SdkTools::LuaDoString("error('no')").empty());
    // The chunk without results and the failing one both give an empty list; only the log tells
    // them apart.
    EXPECT_EQ(log.Count("lua doString: "), 1);
    lua.Server.Dispose();
    EXPECT_TRUE(SdkTools::LuaDoString("return 1").empty());
}

}  // namespace
