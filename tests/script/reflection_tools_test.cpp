/*
 * Drives ObjectExtension.InvokeMethod, a gateway through which Lua reads, writes and calls bound
 * C++ members by name. Each request is a table naming a type, a member, a target or static flag,
 * and parameters given as value and type name. The answer is a table with result and logMsg, and
 * the tests keep three outcomes apart: a result, a table without one when nothing matched or
 * nothing was returned, and nil when the call failed. Gadget supplies the members, and its static
 * count is shared by the tests, so it is reset before each.
 */
#include <gmock/gmock.h>

#include "binding/registry.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_scripts.h"

namespace Game {
// Declared here so that the fixture can pass it as a bind action. The parameter list has to match
// the definition, or the name would mean another overload and fail to link.
void BindObjectExtension(Binding::Registry& registry);
}

namespace {

// A class with a member of every kind that the gateway tells apart.
struct Gadget {
    static inline int sCount = 3;
    int size = 7;
    int weight = 2;
};

// Twice has two overloads so that parameter types have to decide between them. Hidden() does not
// keep the gateway from Secret, which a test below calls by name and gets 42.
void BindGadget(Binding::Registry& registry) {
    registry.Class<Gadget>("Testing.Gadget")
        .Constructor<>()
        .StaticField("count", &Gadget::sCount)
        .Property("size", &Gadget::size)
        .Field("weight", &Gadget::weight)
        .Method("Add", [](const Gadget& gadget, int more) { return gadget.size + more; })
        .StaticMethod("Twice", [](int value) { return 2 * value; })
        .StaticMethod("Twice", [](const std::string& text) { return text + text; })
        .StaticMethod("Reset", [] { Gadget::sCount = 0; })
        .StaticMethod("Secret", [] { return 42; })
        .Hidden();
}

class ReflectionToolsTest : public testing::Test {
protected:
    // Tests set count to 5 or 0, and a static outlives the fixture, so each test starts again from
    // 3.
    void SetUp() override { Gadget::sCount = 3; }

    Testing::TestEngine engine;
    // Both bind actions are needed: one provides the Gadget type, the other the gateway that looks
    // it up.
    Testing::TestScripts lua{{BindGadget, Game::BindObjectExtension}};
};

// A read answers with result, a write with logMsg alone. The type name in a parameter may be left
// out for a write, as {{9}} shows. Where both field and property are given, weight (2) is read and
// not size (7).
TEST_F(ReflectionToolsTest, ReadsAndWritesFieldsAndPropertiesByName) {
    ASSERT_TRUE(lua.Passes(R"lua(
        local invoke = ObjectExtension.InvokeMethod
        equal(invoke{type = "Testing.Gadget", field = "count", static = true}, {result = 3, logMsg = ""})
        equal(invoke{type = "Testing.Gadget", field = "count", static = true, method = "set", param = {{5, "int"}}},
              {logMsg = ""})
        equal(invoke{type = "Testing.Gadget", field = "count", static = true}.result, 5)

        local gadget = Testing.Gadget()
        -- "property" alone is enough, and "field" wins over it.
        equal(invoke{type = "Testing.Gadget", property = "size", target = gadget}.result, 7)
        equal(invoke{type = "Testing.Gadget", field = "weight", property = "size", target = gadget}.result, 2)
        invoke{type = "Testing.Gadget", property = "size", target = gadget, method = "set", param = {{9}}}
        equal(gadget.size, 9)
        -- A field is no property, and the other way round.
        equal(invoke{type = "Testing.Gadget", property = "weight", target = gadget}, {logMsg = ""})
        equal(invoke{type = "Testing.Gadget", field = "size", target = gadget}, {logMsg = ""})
    )lua"));
    // The write made in Lua reached the C++ variable itself, not a copy held by the VM.
    EXPECT_EQ(Gadget::sCount, 5);
}

// The type name picks the overload: 4 as int gives 8, "ab" as string gives "abab", and 4 as float
// fits neither, which is an answer without result and not an error. Add on a new Gadget gives 7 +
// 1 = 8, but asked for as static it is not found.
TEST_F(ReflectionToolsTest, CallsTheOverloadThatTheParameterTypesName) {
    ASSERT_TRUE(lua.Passes(R"lua(
        local invoke = ObjectExtension.InvokeMethod
        local function call(t) t.type, t.static = "Testing.Gadget", true return invoke(t) end
        equal(call{method = "Twice", param = {{4, "int"}}}.result, 8)
        equal(call{method = "Twice", param = {{"ab", "string"}}}.result, "abab")
        equal(call{method = "Twice", param = {{4, "float"}}}, {logMsg = ""})
        equal(call{method = "Secret"}.result, 42)
        equal(call{method = "Reset"}, {logMsg = ""})
        equal(invoke{type = "Testing.Gadget", method = "Add", target = Testing.Gadget(), param = {{1, "int"}}}.result, 8)
        -- Engine objects, through the members of their bases.
        local go = Engine.GameObject("live")
        equal(invoke{type = "Engine.Object", property = "name", target = go.transform}.result, "live")
        invoke{type = "Engine.GameObject", method = "SetActive", target = go, param = {{false, "bool"}}}
        equal(go.activeSelf, false)
        -- Only what is declared can be reached: the instance method is not static.
        equal(call{method = "Add", param = {{1, "int"}}}, {logMsg = ""})
    )lua"));
    // Reset returns nothing, so its answer looks just like a missed lookup. The zero here proves
    // that it ran.
    EXPECT_EQ(Gadget::sCount, 0);
    EXPECT_EQ(engine.Log.Text(), "");
}

TEST_F(ReflectionToolsTest, FailuresAreLoggedAndAnswerNothing) {
    ASSERT_TRUE(lua.Passes(R"lua(
        local invoke = ObjectExtension.InvokeMethod
        -- Overloaded, without parameters to choose by.
        equal(invoke{type = "Testing.Gadget", method = "Twice", static = true}, nil)
        -- An instance member without its object, or with a destroyed one.
        equal(invoke{type = "Testing.Gadget", property = "size"}, nil)
        local gone = Engine.GameObject("gone")
        Engine.Object.DestroyImmediate(gone)
        equal(invoke{type = "Engine.Object", property = "name", target = gone}, nil)
        equal(invoke{type = "Engine.GameObject", method = "SetActive", target = gone, param = {{true, "bool"}}}, nil)
    )lua"));
    // One for each nil answer above: the ambiguous Twice, size without a target, and the two uses
    // of the destroyed object.
    EXPECT_EQ(engine.Log.Count("[Exception] Message:"), 4);
    EXPECT_TRUE(engine.Log.Has("Ambiguous match found")) << engine.Log.Text();
    // Cleared so that the empty log at the end speaks for the second group alone, whose requests
    // miss or are ignored without being failures.
    engine.Log.Clear();
    // A nil request answers nil and an empty one an empty table, without even logMsg. A table
    // given as field is passed over, so property is used and gives 7.
    ASSERT_TRUE(lua.Passes(R"lua(
        local invoke = ObjectExtension.InvokeMethod
        equal(invoke(nil), nil)
        equal(invoke{}, {})
        -- Keys of the wrong kind count as absent.
        equal(invoke{type = 5, field = "count", static = true}, {logMsg = ""})
        equal(invoke{type = "Testing.Gadget", field = {}, property = "size", target = Testing.Gadget()}.result, 7)
        equal(invoke{type = "Testing.Gadget"}, {logMsg = ""})
        equal(invoke{type = "Engine.Nothing", field = "count"}, {logMsg = ""})
    )lua"));
    EXPECT_EQ(engine.Log.Text(), "");
}

TEST_F(ReflectionToolsTest, TheLogTellsTheRequestTheTypeTheMemberAndTheResult) {
    // The parentheses around each request belong to the raw string literal, so the chunk reads
    // InvokeMethod{...}.logMsg, which is Lua's call with a single table.
    const auto logOf = [&](std::string_view request) {
        return lua.State
            ->Load(std::string("return ObjectExtension.InvokeMethod") + std::string(request) + ".logMsg")
            .Call<std::string>();
    };
    // Setting newLine to "|" keeps the expected text free of line breaks. An absent dll, method or
    // target prints <NULL>, but an absent property prints as empty text. The result is 3 because
    // SetUp has just restored count.
    EXPECT_EQ(
        logOf(R"({type = "Testing.Gadget", field = "count", static = true, showLog = true, newLine = "|"})"),
        "InvokeArgs:|"
        "    dll: <NULL>,|"
        "    type: Testing.Gadget,|"
        "    static: True,|"
        "    field: count,|"
        "    property: ,|"
        "    method: <NULL>,|"
        "    target: <NULL>,|"
        "|Type:|"
        "    args.type+args.dll: Testing.Gadget|"
        "    Type.AssemblyQualifiedName: Testing.Gadget|"
        "    Field.Name: count|"
        "|return:|"
        "    3|");
    // The three parameters cover the ways an entry is shown: a known type, an unknown type name
    // that becomes object, and an entry that is no table, where both parts are <NULL>. Three
    // arguments fit neither one-argument overload, so the log ends at the method and has no return
    // section.
    EXPECT_EQ(
        logOf(R"({type = "Testing.Gadget", method = "Twice", static = true, showLog = true, newLine = "|",
                        param = {{4, "int"}, {"x", "Nowhere"}, 7}})"),
        "InvokeArgs:|"
        "    dll: <NULL>,|"
        "    type: Testing.Gadget,|"
        "    static: True,|"
        "    field: ,|"
        "    property: ,|"
        "    method: Twice,|"
        "    target: <NULL>,|"
        "    params: |"
        "        param0, object: 4, type: int|"
        "        param1, object: x, type: object|"
        "        param2, object: <NULL>, type: <NULL>|"
        "Type:|"
        "    args.type+args.dll: Testing.Gadget|"
        "    Type.AssemblyQualifiedName: Testing.Gadget|"
        "|Method:|"
        "    flags: <Static, Public, NonPublic>|"
        "    args.method: Twice, Params:[int,object,<NULL>]|"
        "    Can not found Method: [Twice]|");
    // A method that returns nothing is logged as <void>, and a request without param shows <null>
    // in lower case, unlike the <NULL> of other absent values.
    EXPECT_THAT(
        logOf(R"({type = "Testing.Gadget", method = "Reset", static = true, showLog = true, newLine = "|"})"),
        testing::EndsWith("|Method:|"
                          "    flags: <Static, Public, NonPublic>|"
                          "    args.method: Reset, Params:<null>|"
                          "    Method.Name: Reset|"
                          "|return:|"
                          "    <void>|"));
    // A dll is joined to the type name after a comma, and the joined name is what gets looked up.
    // When that fails the log stops at the type, before any member.
    EXPECT_THAT(logOf(R"({type = "Gadget", dll = "Tests", field = "count", showLog = true, newLine = "|"})"),
                testing::EndsWith("|Type:|"
                                  "    args.type+args.dll: Gadget, Tests|"
                                  "    Can not found type: [Gadget, Tests]|"));
    EXPECT_EQ(logOf(R"({type = "Testing.Gadget", field = "count", static = true, showLog = false})"), "");
}

}  // namespace
