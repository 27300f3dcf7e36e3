/*
 * Checks how C++ drives Lua classes, first through a proxy used directly, then through a class
 * backed by one, then through engine components that forward their events. The fixture defines the
 * Lua side once: Ns.Unit, which keeps its constructor arguments, and Recorder, which writes each
 * call into the global calls. Tests act from C++ and then compare Lua globals or the engine's log.
 * Construction may throw, while calls made afterwards answer nil on failure, so the log is what
 * tells a failed call from an absent method.
 */
#include <gmock/gmock.h>

#include "script/components/lua_behaviours.h"
#include "script/host/base_lua_class.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_scripts.h"

namespace {

using Binding::Value;
using Game::LuaTableProxy;
using testing::StartsWith;
using testing::ThrowsMessage;

class Proxy : public testing::Test {
protected:
    // Recorder's __index answers any name with a function, so calls shows what a component really
    // invoked, in order. An object passed first adds its name, as in "AfterInit:go"; without one
    // the bare name is kept.
    Proxy() {
        EXPECT_TRUE(lua.Passes(R"lua(
            Ns = {Unit = {}}
            local Unit = Ns.Unit
            Unit.__index = Unit
            function Unit.New(...) return setmetatable({given = {...}, list = {}}, Unit) end
            function Unit:Count(...) return select("#", ...), "second result" end
            function Unit:Self() return self end
            function Unit:Fail() error("unit trouble") end

            calls = {}
            Recorder = {New = function()
                return setmetatable({}, {__index = function(_, name)
                    return function(_, node, ...) calls[#calls + 1] = name .. (node and ":" .. node.name or "") end
                end})
            end}
        )lua"));
    }

    // Declared before lua, so it is built first and destroyed last, and the VM closes while the
    // engine still exists.
    Testing::TestEngine engine;
    Testing::TestScripts lua;
};

TEST_F(Proxy, ConstructionFailuresNameTheClassAndTheReason) {
    ASSERT_TRUE(
        lua.Passes("NoNew, Number, Odd, Broken = {}, 1, {New = function() return 1 end},"
                   "{New = function() error('in New', 0) end}"));
    for (const auto& [name, message] : std::initializer_list<std::pair<std::string, const char*>>{
             {"", "LuaTableProcy实例化失败, className为空:"},
             {"No.Such", "LuaTableProcy实例化No.Such出错了：LuaTableProcy实例化失败, No.Such类没有定义"},
             {"NoNew", "LuaTableProcy实例化NoNew出错了：LuaTableProcy实例化失败, NoNew类没有定义New方法"},
             {"Number", "LuaTableProcy实例化Number出错了：table expected"},
             {"Odd", "LuaTableProcy实例化Odd出错了：table expected"},
             {"Broken", "LuaTableProcy实例化Broken出错了：in New"}}) {
        const std::string className = name;
        EXPECT_THAT([&] { LuaTableProxy(className, false); },
                    ThrowsMessage<Support::Error>(StartsWith(message)));
    }
    // Without a VM even a class that was defined a moment ago cannot be wrapped, and construction
    // throws.
    lua.Server.Dispose();
    EXPECT_THROW(LuaTableProxy("Ns.Unit", true), Support::Error);
}

TEST_F(Proxy, CallsPassTheReceiverAndNeverThrow) {
    // The closing bool is the static flag and does not reach New, so given holds just 'a' and 2.
    // With true, as below, no instance is made and the receiver is the class table itself.
    LuaTableProxy instance("Ns.Unit", "a", 2, false);
    lua.State->SetGlobal("unit", instance.CallMethod("Self"));
    EXPECT_TRUE(lua.Passes("equal(unit.given, {'a', 2})"));
    EXPECT_EQ(LuaTableProxy("Ns.Unit", true).CallMethod("Self"), lua.Eval("Ns.Unit"));
    // Count returns two values and the first is kept. The receiver is not counted, but nil
    // arguments are, even at the end: 1, nil, "c", nil gives 4.
    EXPECT_EQ(instance.CallMethod("Count", 0.016f), Value(1));
    EXPECT_EQ(instance.CallMethodByArgs("Count", std::vector<Value>{1, nullptr, "c", nullptr}), Value(4));

    // An absent method and a member that is no function both give nil without a log line, unlike
    // Fail, which is logged with its traceback.
    EXPECT_TRUE(instance.CallMethod("Missing").IsNil() && instance.CallMethod("given").IsNil());
    EXPECT_EQ(engine.Log.Text(), "");
    EXPECT_TRUE(instance.CallMethod("Fail").IsNil());
    EXPECT_TRUE(engine.Log.Has("unit trouble") && engine.Log.Has("stack traceback"));

    // Both names were called before, so the proxy keeps what it found then: Missing stays absent,
    // and Count is still the counting function, giving 0 where Self would give the table.
    ASSERT_TRUE(lua.Passes("unit.Missing, unit.Count = unit.Self, unit.Self"));
    EXPECT_TRUE(instance.CallMethod("Missing").IsNil()) << "each name is looked up once";
    EXPECT_EQ(instance.CallMethod("Count"), Value(0));

    lua.Server.Dispose();
    EXPECT_TRUE(instance.CallMethod("Count").IsNil());
}

TEST_F(Proxy, DataAccessIgnoresInvalidKeys) {
    const LuaTableProxy proxy("Ns.Unit", false);
    const std::vector<Value> elements{"a", "b"};
    // Index 0 and the empty name are dropped. A vector fills a table that is already there, as
    // with list, and creates none for absent.
    proxy.SetData(0, 1);
    proxy.SetData("", 1);
    proxy.SetData(1, "first");
    proxy.SetData("list", elements);
    proxy.SetData("absent", elements);
    lua.State->SetGlobal("unit", proxy.GetChunk());
    EXPECT_TRUE(lua.Passes("equal(unit, {'first', given = {}, list = {'a', 'b'}})"));
    EXPECT_EQ(proxy.GetData(1), Value("first"));

    // A New that returns nothing leaves an invalid proxy whose calls answer nil, whereas one
    // returning a number, like Odd above, throws.
    ASSERT_TRUE(lua.Passes("Nothing = {New = function() end}"));
    LuaTableProxy empty("Nothing", false);
    EXPECT_FALSE(empty.Valid());
    EXPECT_TRUE(empty.CallMethod("Count").IsNil() && empty.GetData("x").IsNil());
}

TEST_F(Proxy, ABackedClassCanTryAgainOnceItsScriptExists) {
    struct Backed : Game::BaseLuaClass {
    } backed;
    backed.CreateProxy("Late", true, true);
    EXPECT_TRUE(!backed.Valid() && backed.CallMethod("Count").IsNil() &&
                engine.Log.Has("CreateProxy, Message: "));

    // The first refresh finds the class and the second has nothing left to do, hence a single log
    // line.
    ASSERT_TRUE(lua.Passes("Late = Ns.Unit"));
    backed.RefreshProxy();
    backed.RefreshProxy();
    EXPECT_EQ(backed.CallMethod("Count", 1, 2), Value(2));
    EXPECT_EQ(engine.Log.Count("RefreshProxy, name: Late, static: True"), 1);
}

TEST_F(Proxy, EachComponentForwardsItsOwnEvents) {
    for (const auto& [type, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"LuaBehaviourBase", "Start FixedUpdate"},
             {"LuaBehaviourDownUpBase", "AfterInit:go Start:go FixedUpdate OnPointerDown OnPointerUp"},
             {"LuaBehaviourDownUpBaseWithoutUpdate", "AfterInit:go Start:go OnPointerDown OnPointerUp"}}) {
        // The component without a class must add nothing to calls, and the failed SetClass must
        // leave Recorder in place, since its events are still expected. Doubled braces are fmt's
        // escape for a single one.
        ASSERT_TRUE(lua.Passes(fmt::format(R"lua(
            calls, go = {{}}, Engine.GameObject("go")
            go:AddComponent({0})  -- without a class
            component = go:AddComponent({0})
            component:SetClass("Recorder")
            fails("Unknown类没有定义", component.SetClass, component, "Unknown")
        )lua",
                                           type)));
        engine.Step();
        auto* component = lua.Eval<Engine::Component*>("component");
        if (auto* down = dynamic_cast<Engine::IPointerDownHandler*>(component)) {
            down->OnPointerDown({});
            dynamic_cast<Engine::IPointerUpHandler&>(*component).OnPointerUp({});
        }
        EXPECT_EQ(lua.Eval<std::string>("table.concat(calls, ' ')"), expected);
        // Recorder looks calls up at each call, so a component left alive would write into the
        // next row's list.
        ASSERT_TRUE(lua.Passes("Engine.Object.DestroyImmediate(go)"));
    }
    EXPECT_EQ(engine.Log.Text(), "");
}

TEST_F(Proxy, AnInstanceMayReplaceItselfOrDestroyItsObjectDuringItsOwnCall) {
    // Swapper drops its own instance while its Start is running and forces a collection. The
    // replacement gets AfterInit and later FixedUpdate, but no Start. Destroyer removes the
    // component's object while SetClass is still waiting for New.
    ASSERT_TRUE(lua.Passes(R"lua(
        component = Engine.GameObject("go"):AddComponent(LuaBehaviourDownUpBase)
        Swapper = {New = function() return Swapper end}
        function Swapper:Start() swapped = component:SetClass("Recorder") collectgarbage() end
        assert(component:GetClass() == nil and component:SetClass("Swapper") == Swapper)

        local doomed = Engine.GameObject():AddComponent(LuaBehaviourDownUpBase)
        Destroyer = {New = function() Engine.Object.DestroyImmediate(doomed.gameObject) return {} end}
        doomed:SetClass("Destroyer")
    )lua"));
    engine.Step();
    EXPECT_TRUE(
        lua.Passes("equal(calls, {'AfterInit:go', 'FixedUpdate'}) assert(component:GetClass() == swapped)"));
    EXPECT_EQ(engine.Log.Text(), "");
}

}  // namespace
