/*
 * Binds a small family of native classes and a table of small functions, then runs Lua snippets
 * that send values through them in both directions. The fixture gives each test a new VM and
 * applies BindShapes and then BindFunctions to it. Most checks are made inside the snippet with
 * equal and fails, and the C++ side only asks whether the snippet passed; lifetimes, log output
 * and the registry's own description are checked natively. Much of the table simply returns its
 * argument, so a difference seen by the script comes from the conversion in or out.
 */
#include "binding/registry.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_scripts.h"

namespace {

using Binding::Registry;
using Testing::TestScripts;

// The value 200 fits the unsigned byte but not a signed one, so a conversion through the wrong
// type would show. 256 is the first number above the range.
enum class Side : std::uint8_t { Left = 1, Right = 200 };

struct Named {
    virtual ~Named() = default;
    std::string Name = "unnamed";
};

// The shared base lets an owner be recovered from a plain reference, which is all that Self
// returns.
struct Shape : std::enable_shared_from_this<Shape> {
    virtual ~Shape() = default;
    virtual double Area() const { return 0; }

    // Static, so a value written by a script stays for later tests in the same process. A test
    // that reads it should set it first.
    static inline int sCount = 0;
    int Corners = 0;
};

struct Label {
    std::string Text;
};

// A type of its own, so that it can be registered under a name and created by scripts, unlike the
// plain Event member Renamed.
struct ResizeEvent : Support::Event<double> {};

// Its second base lies at another address than the object.
struct Square : Shape, Named {
    // The default gives Geo.Square() a length of 1, which the identity test relies on to tell that
    // it reached a real Square.
    explicit Square(double side = 1) : Length(side) {}
    double Area() const override { return Length * Length; }

    double Length;
    // An atomic cannot be copied, so the property has to load and store a plain bool.
    std::atomic<bool> Filled = false;
    // Stored inside the square, so a script that holds only the caption must still keep the whole
    // square alive.
    Label Caption;
    std::shared_ptr<Shape> Shadow;
    std::function<int(int)> Filter;
    ResizeEvent Resized;
    Support::Event<const std::string&, int> Renamed;
};

// Left out of BindShapes on purpose. A script that receives one must see it as a Geo.Square, the
// nearest class that is registered.
struct UndeclaredSquare : Square {};

// Reads a T from the script and pushes the same T back, so one call covers both directions for
// that type.
template <class T>
T Echo(T value) {
    return value;
}

// Square is registered before Shape and Named, so its bases are declared while they are still
// unknown to the registry. AllowNil and Hidden apply to the member declared just before them, here
// Shadow and Secret, so moving a line changes what they affect.
void BindShapes(Registry& registry) {
    registry
        .Class<Square>("Geo.Square")  // before its bases
        .Base<Shape>()
        .Base<Named>()
        .Constructor<>()
        .Constructor<double>()
        .Field("Length", &Square::Length)
        .Property("Filled", &Square::Filled)
        .Property("Caption", &Square::Caption)
        .Property("Shadow", &Square::Shadow)
        .AllowNil()
        .Property("Filter", &Square::Filter)
        .ReadOnly("onResized", &Square::Resized)
        .ReadOnly("onRenamed", &Square::Renamed)
        .WriteOnly("Half", [](Square& square, double half) { square.Length = half * 2; })
        .Method("Apply", [](Square& square, int value) { return square.Filter(value); })
        .Method("UseNative", [](Square& square) { square.Filter = [](int value) { return -value; }; })
        .Method("Secret", [](Square&) { return 42; })
        .Hidden();
    // The dotted name places Label under Square, and it is this full name that scripts read in
    // error messages.
    registry.Class<Label>("Geo.Square.Label").Field("Text", &Label::Text);
    registry.Class<Named>("Geo.Named").Property("Name", &Named::Name);
    // Undeclared returns its object as a Shape pointer, and AsNamed takes and returns a Named
    // pointer. Together they make an object cross under static types that differ from its own
    // class.
    registry.Class<Shape>("Geo.Shape")
        .ReadOnly("Corners", &Shape::Corners)
        .Method("Area", &Shape::Area)
        .Method("Self", [](Shape& shape) -> Shape& { return shape; })
        .StaticField("Count", &Shape::sCount)
        .Constant("MAX", 8)
        .StaticMethod("Undeclared",
                      []() -> std::shared_ptr<Shape> { return std::make_shared<UndeclaredSquare>(); })
        .StaticMethod("AsNamed", &Echo<std::shared_ptr<Named>>);
    registry.Event<ResizeEvent>("ResizeEvent");
    registry.Enum<Side>("Geo.Side", {{"Left", Side::Left}, {"Right", Side::Right}});
}

void BindFunctions(Registry& registry) {
    registry.Static("F")
        .StaticMethod("Int", &Echo<int>)
        .StaticMethod("Long", &Echo<std::int64_t>)
        .StaticMethod("Side", &Echo<Side>)
        .StaticMethod("Text", &Echo<std::string>)
        .StaticMethod("Maybe", &Echo<std::optional<std::string>>)
        .StaticMethod("Bytes", &Echo<Support::Bytes>)
        .StaticMethod("Strict", [](Binding::ByteArray array) { return array.bytes.size(); })
        .StaticMethod("Lists", &Echo<std::vector<std::vector<int>>>)
        .StaticMethod("Shapes", &Echo<std::vector<std::shared_ptr<Shape>>>)
        .StaticMethod("Map", &Echo<std::map<std::string, int>>)
        .StaticMethod("Any", &Echo<Binding::Value>)
        .StaticMethod("Type", &Echo<Binding::Type>)
        .StaticMethod("Split",
                      [](int value, int& tens, std::string& text) {
                          // A reference parameter is both read and returned. Split(42) starts from
                          // 0 and an empty text and gives 4 and "!", while Split(42, 10, "hey")
                          // gives 14 and "hey!".
                          tens += value / 10;
                          text += "!";
                          // The pair spreads into two results, which come before the reference
                          // parameters: true, 2, 4, "!".
                          return std::pair(true, value % 10);
                      })
        .StaticMethod("Join",
                      [](int a, std::string b, Side c) { return fmt::format("{}{}{}", a, b, int(c)); })
        .Defaults("-", Side::Right)
        .StaticMethod("Late", [](const Support::Action&, int priority) { return priority; })
        .Defaults(7)
        .StaticMethod("Throw", [] { throw Support::Error("native trouble"); })
        .StaticRawMethod("Flagged", [](lua_State* lua) {
            // The inner function pushes its results and returns their count, and the wrapper puts
            // a flag in front. Flagged(1) gives true, 2; if reading the argument throws, the
            // script gets false and the message instead of an error.
            return Binding::WithSuccessFlag(lua, [](lua_State* inner) {
                Binding::Push(inner, Binding::Read<int>(inner, 1) + 1);
                return 1;
            });
        });
    // Asking for F again adds to the same table. The widest forms come first, any before text and
    // Shape before Square, so picking the first form that fits would give wrong answers; the
    // closest match has to win.
    registry.Static("F")
        .StaticMethod("Pick", [](const Binding::Value&) { return "any"; })
        .StaticMethod("Pick", [](std::string_view) { return "text"; })
        .StaticMethod("Pick", [](int) { return "int"; })
        .StaticMethod("Pick", [](double) { return "double"; })
        .StaticMethod("Pick", [](int, bool) { return "two"; })
        .StaticMethod("Kind", [](Shape&) { return "shape"; })
        .StaticMethod("Kind", [](Square&) { return "square"; });
}

// The log is declared before the VM, so it is already capturing while the VM starts and still
// captures while the VM is torn down.
class Marshal : public testing::Test {
protected:
    Testing::LogCapture log;
    TestScripts lua{BindShapes, BindFunctions};
};

TEST_F(Marshal, ScalarsAreCheckedNotWrapped) {
    // Fractions are cut towards zero, so -3.9 becomes -3. 2^31 is one above the largest int and
    // must fail rather than wrap, and so must NaN and infinity. Lua itself would turn "1" into a
    // number, but F.Int refuses it, while F.Text does accept 12. A nil string reads as empty, and
    // an absent optional comes back as an empty string too.
    EXPECT_TRUE(lua.Passes(R"lua(
        equal({F.Int(-3.9), F.Int(2147483647), F.Long(2^53), F.Side(Geo.Side.Right)}, {-3, 2147483647, 2^53, 200})
        for _, number in ipairs{2^31, -2^31 - 1, 0/0, math.huge} do fails("out of range", F.Int, number) end
        fails("out of range", F.Long, 2^63)
        fails("out of range", F.Side, 256)
        fails("F.Int: bad argument #1 (number expected, got string)", F.Int, "1")
        fails("number expected, got no value", F.Int)

        equal({F.Text("a\0b"), F.Text(12), F.Text(nil), F.Maybe(""), F.Maybe()}, {"a\0b", "12", "", ""})
        fails("string expected, got table", F.Text, {})
    )lua"));
}

TEST_F(Marshal, BytesListsAndMaps) {
    // Byte indexes run from 1 to the length, so 0 and 4 both fail on three bytes. ByteArray(2)
    // makes two zero bytes, while ByteArray("2") holds the single character. A list must have
    // exactly the keys 1 to n, and the error names the first key that breaks this, at any depth. A
    // map turns number keys into text instead. Any must return the very same Lua value, hence
    // rawequal.
    EXPECT_TRUE(lua.Passes(R"lua(
        local bytes = F.Bytes("a\0\255")
        equal({type(bytes), #bytes, bytes[1], bytes[3], F.Strict(bytes)}, {"userdata", 3, 97, 255, 3})
        bytes[2] = 66
        equal(F.Bytes(bytes):ToString(), "aB\255")
        equal(ByteArray(2):ToString() .. ByteArray("2"):ToString(), "\0\0" .. "2")
        fails("outside", function() return bytes[0] end)
        fails("outside", function() bytes[4] = 1 end)
        fails("ByteArray expected, got string", F.Strict, "abc")

        equal(F.Lists{{1, 2}, {}, {3}}, {{1, 2}, {}, {3}})
        fails("number expected, got string", F.Lists, {{1, "x"}})
        fails("object expected, got nil", F.Shapes, {Geo.Square(), nil, Geo.Square()})
        -- A set, a record or a stray key would otherwise pass as a shorter list, or as none.
        equal({F.Lists{}, F.Shapes{}}, {{}, {}})
        for key, list in pairs{['"x.single"'] = {["x.single"] = true}, ["0"] = {[0] = {}}, ["1.5"] = {{}, [1.5] = {}},
                               ["3"] = {[1] = {}, [3] = {}}, ["boolean"] = {{}, [true] = {}}} do
            fails("list expected, got a table with the key " .. key, F.Lists, list)
            fails("list expected", F.Lists, {{}, list})
        end
        fails('list expected, got a table with the key "a"', F.Shapes, {a = Geo.Square()})
        equal(F.Map{10, 20, c = 30}, {["1"] = 10, ["2"] = 20, c = 30})

        for _, value in ipairs{false, 1.5, "x", {}, print, bytes, io.stdout, coroutine.create(function() end)} do
            assert(rawequal(F.Any(value), value))
        end
        assert(F.Type(Geo.Square) == Geo.Square)
        fails("class expected", F.Type, {})
    )lua"));
}

TEST_F(Marshal, OverloadsDefaultsAndByReferenceArguments) {
    // Join(1) fills in both defaults and prints Right as 200, giving "1-200"; in Join(1, nil, 1)
    // the nil takes the default text and 1 is Left, giving "1-1". Late can be called with no
    // arguments at all, since its callback may be absent and its priority defaults to 7. A
    // reference parameter that is left out starts at its type's empty value.
    EXPECT_TRUE(lua.Passes(R"lua(
        equal({F.Pick(1), F.Pick(1.5), F.Pick("1"), F.Pick({}), F.Pick(1, true)},
              {"int", "double", "text", "any", "two"})
        equal(F.Kind(Geo.Square()), "square")
        fails("F.Kind: no overload takes (Geo.Square.Label, nil)", F.Kind, Geo.Square().Caption, nil)
        -- A form with fewer parameters must not take a call by ignoring what it was given; a nil past the
        -- last parameter is no argument.
        equal({F.Kind(Geo.Square(), nil), F.Pick(1, true, nil)}, {"square", "two"})
        fails("F.Pick: no overload takes (number, string)", F.Pick, 1, "x")
        fails("F.Pick: no overload takes (number, boolean, number)", F.Pick, 1, true, 2)
        fails("F.Kind: no overload takes (Geo.Square, number)", F.Kind, Geo.Square(), 1)
        equal(F.Int(4, "ignored"), 4, "a member with one form still ignores what it does not take")

        equal({F.Join(1), F.Join(1, "+"), F.Join(1, nil, 1)}, {"1-200", "1+200", "1-1"})
        fails("value expected", F.Join)
        equal(F.Late(), 7)
        equal({F.Split(42)}, {true, 2, 4, "!"})
        equal({F.Split(42, 10, "hey")}, {true, 2, 14, "hey!"})

        fails("native trouble", F.Throw)
        equal({F.Flagged(1)}, {true, 2})
        equal({F.Flagged("x")}, {false, "number expected, got string"})
    )lua"));
}

TEST_F(Marshal, MembersFollowTheClassChain) {
    // Calling Geo.Shape.Area on a square of side 3 still gives 9, because the call is virtual.
    // Writing Count through Geo.Square changes the static that belongs to Shape. The self check
    // must turn away other userdata as well as text, since a wrong object behind the pointer would
    // be read as a Shape. Twice is added to the parent, yet square finds it: Half = 2 made the
    // length 4, the area 16 and the result 32.
    EXPECT_TRUE(lua.Passes(R"lua(
        local square = Geo.Square(3)
        square.Name, square.Filled = "big", true
        equal({square:Area(), square.Name, square.Filled, Geo.Shape.Area(square)}, {9, "big", true, 9})
        square.Half = 2
        equal(square.Length, 4)
        Geo.Square.Count = 5
        equal({Geo.Shape.Count, Geo.Square.MAX}, {5, 8})

        fails("Geo.Shape.Corners is read-only", function() square.Corners = 1 end)
        fails("Geo.Shape.MAX is read-only", function() Geo.Shape.MAX = 1 end)
        fails("write-only", function() return square.Half end)
        fails("Geo.Square has no member 'Nope'", function() return square.Nope end)
        fails("no member 'Nope'", function() square.Nope = 1 end)
        fails("no member 'Nope'", function() return Geo.Side.Nope end)
        fails("no member 'Secret'", function() return square.Secret end)
        fails("cannot be assigned", function() square.Area = 1 end)
        fails("no constructor", Geo.Shape)
        for _, other in ipairs{io.stdout, newproxy(true), square.Caption, "text"} do
            fails("bad self (Geo.Shape expected", square.Area, other)
        end

        -- The metatable that scripts see lets them extend a class, but not finalise an object.
        getmetatable(square).__parent.Twice = function(self) return 2 * self:Area() end
        equal(square:Twice(), 32)
        equal(getmetatable(square).__gc, nil)
    )lua"));
}

TEST_F(Marshal, OneObjectIsOneValueOfItsOwnClass) {
    // Self comes back as a Shape reference and AsNamed as a pointer to the second base, which has
    // another address, yet both must give the same userdata. Otherwise table keys and == would
    // treat one object as several. Nil is refused for AsNamed but accepted for Shadow, which was
    // bound with AllowNil.
    EXPECT_TRUE(lua.Passes(R"lua(
        for _, square in ipairs{Geo.Square(), Geo.Shape.Undeclared()} do
            equal(square.Length, 1)
            assert(rawequal(square:Self(), square) and rawequal(Geo.Shape.AsNamed(square), square))
            assert(rawequal(square.Caption, square.Caption))
        end
        fails("Geo.Named expected, got nil", Geo.Shape.AsNamed, nil)
        local square = Geo.Square()
        square.Shadow = nil
        equal(square.Shadow, nil)
    )lua"));
}

TEST_F(Marshal, AMemberKeepsItsOwnerAliveUntilItIsCollected) {
    auto square = std::make_shared<Square>();
    const std::weak_ptr<Square> watch = square;
    // The exchange empties the native pointer, so from here on the VM holds the only strong
    // reference and the weak pointer shows when it lets go.
    lua.State->SetGlobal("square", std::exchange(square, nullptr));
    // The assignment has two targets but one value, so square becomes nil and only the caption is
    // still reachable.
    EXPECT_TRUE(lua.Passes("caption, square = square.Caption; collectgarbage(); caption.Text = 'kept'"));
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(watch.lock()->Caption.Text, "kept");

    // With the caption gone nothing refers to the square any more, and a single collection has to
    // release it.
    EXPECT_TRUE(lua.Passes("caption = nil; collectgarbage()"));
    EXPECT_TRUE(watch.expired());
}

TEST_F(Marshal, AnObjectThatAFinaliserRevivesIsRefused) {
    // Both objects become garbage in the same collection. Lua finalises userdata in reverse order
    // of creation, so the square has already been finalised when the proxy's finaliser stores it
    // in a global. The script then holds a userdata without an object behind it, and using it must
    // be an error rather than a read of freed memory.
    EXPECT_TRUE(lua.Passes(R"lua(
        do
            local proxy = newproxy(true)
            local square = Geo.Square()
            getmetatable(proxy).__gc = function() revived = square end
        end
        collectgarbage()
        fails("Geo.Square expected", function() return revived.Length end)
    )lua"));
}

TEST_F(Marshal, CallbacksAndEvents) {
    // A Lua function stored in Filter reads back as the same function, and a native one can be
    // called from Lua. When the callback fails, Apply still returns, with 0 for the int. Removing
    // a listener matches the function it was added with, so "b 2" and 4 go unheard, while 5
    // arrives although it is raised inside a coroutine.
    EXPECT_TRUE(lua.Passes(R"lua(
        local square = Geo.Square()
        local function twice(value) return value * 2 end
        square.Filter = twice
        assert(square:Apply(4) == 8 and square.Filter == twice)
        square.Filter = function() error("broken filter") end
        equal(square:Apply(4), 0)
        square:UseNative()
        equal(square.Filter(4), -4)

        local heard = {}
        local function listen(...) heard[#heard + 1] = table.concat({...}, " ") end
        square.onRenamed:AddListener(listen)
        square.onResized:AddListener(listen)
        square.onRenamed:Invoke("a", 1)
        square.onRenamed:RemoveListener(listen)
        square.onRenamed:Invoke("b", 2)
        square.onResized:Invoke(3)
        square.onResized:RemoveAllListeners()
        square.onResized:Invoke(4)
        local loose = ResizeEvent()
        loose:AddListener(listen)
        coroutine.wrap(function() loose:Invoke(5) end)()
        equal(heard, {"a 1", "3", "5"})
    )lua"));
    // The failing callback did not raise an error in the script that called Apply, so the log is
    // the only place where it can be noticed.
    EXPECT_TRUE(log.Has("broken filter"));
}

TEST_F(Marshal, TheRegistryDescribesAndReachesMembers) {
    // The same members, reached from native code through the registry instead of by a script.
    const Registry& registry = lua.State->GetRegistry();
    const Binding::Type type = registry.Find("Geo.Square");
    const Binding::Value square = lua.Eval("Geo.Square(2)");
    ASSERT_EQ(square.ClassOf(), type);
    // Of Square's two bases, the one declared first is its parent.
    EXPECT_EQ(type->Parent()->ShortName(), "Shape");

    // The second argument selects the static members: false for Length and Secret, true for Join
    // below.
    const Binding::Member* length = type->FindMember("Length", false);
    EXPECT_EQ(length->kind, Binding::MemberKind::Field);
    length->Set(square, 7);
    EXPECT_EQ(length->Get(square).AsNumber(), 7);
    // Native callers get the same checks as scripts: a value of the wrong type throws, and so does
    // an empty value in place of the object.
    EXPECT_THROW(length->Set(square, "seven"), Binding::ScriptError);
    EXPECT_THROW(length->Get({}), Binding::ScriptError);

    // Hidden only keeps scripts from seeing the member; the registry still finds it and can invoke
    // it.
    const Binding::Member* secret = type->FindMember("Secret", false);
    EXPECT_EQ(secret->Invoke(secret->overloads[0], square, {}).AsNumber(), 42);

    std::string names;
    // The types are named as scripts know them, so std::string reads as string and the enum by its
    // registered name.
    for (const Binding::Parameter* parameter :
         registry.Find("F")->FindMember("Join", true)->overloads[0].Parameters())
        names += parameter->typeName(registry) + " ";
    EXPECT_EQ(names, "int string Geo.Side ");
}

}  // namespace
