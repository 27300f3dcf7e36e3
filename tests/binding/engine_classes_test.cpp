/*
 * Drives the engine's classes from Lua: value types, overloads, the object tree, destroyed objects
 * and the runtime's services. Each test has an engine and a script state of its own. Passes runs a
 * snippet whose equal, near and fails calls are the checks, and globals last from one snippet to
 * the next within a test. Frames are stepped from C++, before or between snippets.
 */
#include "engine/runtime/preferences.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_scripts.h"

namespace {

class EngineClasses : public testing::Test {
protected:
    Testing::TestEngine engine;
    // Declared after the engine, so the script state is destroyed first, while the engine it
    // refers to still exists.
    Testing::TestScripts lua;
};

TEST_F(EngineClasses, VectorsAreValues) {
    // The sum is (2, 4, 6) - (0.5, 0.5, 0.5) + (0, -1, 0) = (1.5, 2.5, 5.5). Reading V.up or
    // localScale gives a copy, so writing to its x or y changes nothing else until the whole
    // vector is assigned back.
    EXPECT_TRUE(lua.Passes(R"lua(
        local V = Engine.Vector3
        equal(2 * V(1, 2, 3) - V.one / 2 + -V.up, V(1.5, 2.5, 5.5))
        equal({V(3, 4).magnitude, tostring(Engine.Vector2(1, 2))}, {5, "(1.00, 2.00)"})
        equal(V.zero.normalized, V.zero)
        equal(Engine.Quaternion.Euler(0, 90, 0) * V.forward, V.right)
        local turn = Engine.Quaternion(1, 2, 3, 4)
        equal({turn.x, turn.y, turn.z, turn.w}, {1, 2, 3, 4})
        equal(Engine.Color.Parse("#ff0000"), Engine.Color(1, 0, 0))
        fails("Engine.Vector3 expected, got Engine.Vector2", function() return V.one + Engine.Vector2.one end)

        V.up.y = 7
        local node = Engine.GameObject().transform
        local scale = node.localScale
        scale.x = 2
        equal({V.up.y, node.localScale.x}, {1, 1})
        node.localScale = scale
        equal(node.localScale, V(2, 1, 1))
    )lua"));
}

// Each of these once ran the form without parameters, which ignored the arguments: a zero vector, or false.
TEST_F(EngineClasses, ACallThatNoFormTakesRaises) {
    // Arguments are matched by count and type, so too many fail as well as wrong ones. A nil at
    // the end counts as not given: V(1, 2, nil) is V(1, 2, 0).
    EXPECT_TRUE(lua.Passes(R"lua(
        local V = Engine.Vector3
        local animation = Engine.GameObject():AddComponent(Engine.Animation)
        for _, case in ipairs{{V, {"a", 2}, "Vector3: no overload takes (string, number)"},
                              {V, {{}, 2}, "(table, number)"},
                              {V, {1, 2, 3, 4}, "(number, number, number, number)"},
                              {Engine.Vector2, {"a", 2}, "Vector2: no overload takes (string, number)"},
                              {Engine.Vector4, {1, 2}, "Vector4: no overload takes (number, number)"},
                              {animation.Play, {animation, {}}, "Play: no overload takes (Engine.Animation, table)"}} do
            fails(case[3], case[1], unpack(case[2]))
        end
        equal({V(1, 2, nil), Engine.Vector2(1, 2, nil), animation:Play(nil)}, {V(1, 2, 0), Engine.Vector2(1, 2), false})
    )lua"));
}

TEST_F(EngineClasses, ScriptsBuildAndSearchATree) {
    // SetParent with false keeps the child's local position of 0, so it moves to its parent's x of
    // 1. Searching by a base class finds the derived component. The 3 roots are root, its copy and
    // the child once its parent is nil.
    EXPECT_TRUE(lua.Passes(R"lua(
        local root, child = Engine.GameObject("root"), Engine.GameObject("child")
        root.transform.position = Engine.Vector3(1, 0, 0)
        child.transform:SetParent(root.transform, false)
        equal(child.transform.position.x, 1)
        local added = child:AddComponent(LuaBehaviourBase)
        assert(added.gameObject == child and added.name == "child" and added:GetType() == LuaBehaviourBase)
        assert(child:GetComponent(Engine.Behaviour) == added and child:GetComponent("LuaBehaviourBase") == added)
        equal(root:GetComponent(LuaBehaviourBase), nil)
        equal(root:GetComponentsInChildren(Engine.Transform), {root.transform, root.transform:GetChild(0)})

        local copy = Engine.Object.Instantiate(root)
        assert(copy.transform:Find("child"):GetComponent(LuaBehaviourBase) ~= added)
        child.transform.parent = nil
        equal(#Engine.Scenes.GetRoots(), 3)
        fails("no child 0", root.transform.GetChild, root.transform, 0)
        fails("class of engine objects expected", root.AddComponent, root, Engine.Vector3)
    )lua"));
}

TEST_F(EngineClasses, ADestroyedObjectIsAnErrorAndNeverAnotherObject) {
    // The names old and node are globals because the next snippet needs them. Destroy takes effect
    // with the frame, so the object is not null until the step.
    ASSERT_TRUE(
        lua.Passes("old = Engine.GameObject('old') node = old.transform Engine.Object.Destroy(old)"
                   "assert(not Engine.Object.IsNull(old))"));
    engine.Step();
    // The transform dies with its object. A new object may get the old address, and the stale
    // reference must still not equal it; destroying or printing that reference is no error.
    EXPECT_TRUE(lua.Passes(R"lua(
        assert(Engine.Object.IsNull(old) and Engine.Object.IsNull(node) and Engine.Object.IsNull(nil))
        for _ = 1, 50 do  -- one of these takes its address
            local new = Engine.GameObject("new")
            assert(new ~= old and new.name == "new")
        end
        fails("Engine.GameObject has been destroyed", function() return old.name end)
        fails("has been destroyed", function() Engine.GameObject().transform.parent = node end)
        Engine.Object.Destroy(old)
        equal(tostring(old), "null (Engine.GameObject)")
    )lua"));
}

TEST_F(EngineClasses, TimeScreenAndPreferencesAreTheRuntimes) {
    engine.Step(5);
    // Five frames of 0.02 s make 0.1 s.
    EXPECT_TRUE(lua.Passes(R"lua(
        near(Engine.Time.time, 0.1)
        fails("not between", function() Engine.Time.fixedDeltaTime = 0 end)
        equal({Engine.Screen.width, Engine.Application.platform}, {1280, Engine.Platform.Android})
        Engine.Preferences.SetInt("level", 3)
        equal({Engine.Preferences.GetInt("level"), Engine.Preferences.GetString("none", "x")}, {3, "x"})
        print("printed", 1, nil)
    )lua"));
    // The script wrote into the runtime's own preferences, so C++ reads the same value.
    EXPECT_EQ(engine.Runtime.Prefs().GetInt("level"), 3);
    EXPECT_TRUE(engine.Log.Has("printed\t1\tnil"));
}

}  // namespace
