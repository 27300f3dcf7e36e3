/*
 * Drives tweens from Lua and checks their values after a set number of frames. Scripts leave their
 * results in Lua globals, because a later Passes call runs a separate chunk that cannot see the
 * locals of the first. With 0.02 seconds a frame, 50 steps make a second.
 */
#include "engine/tween/tweens.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_scripts.h"

namespace {

class Tween : public testing::Test {
protected:
    Testing::TestEngine engine;
    Testing::TestScripts lua;
};

// The start is read after the delay, so the tween leaves from x = 2. After 35 steps (0.7 seconds)
// it is halfway, OutQuad gives 0.75, and 2 + 8 * 0.75 is 8. After 60 steps it ends at exactly 10.
TEST_F(Tween, MovesAfterItsDelayAndEndsExactlyOnTheGoal) {
    ASSERT_TRUE(lua.Passes(R"lua(
        go, done = Engine.GameObject(), 0
        Tween.Move(go, Engine.Vector3(10, 0, 0), 1):SetDelay(0.2):SetEase(TweenEase.OutQuad)
            :SetOnComplete(function() done = done + 1 end)
        go.transform.position = Engine.Vector3(2, 0, 0)
    )lua"));
    engine.Step(35);
    EXPECT_TRUE(lua.Passes("near(go.transform.position.x, 8) assert(Tween.IsTweening(go) and done == 0)"));
    engine.Step(25);
    EXPECT_TRUE(lua.Passes("equal({go.transform.position.x, done, Tween.IsTweening(go)}, {10, 1, false})"));
}

// A pass of 0.04 seconds takes two frames, giving 2 and 4 on the way out and 2 and 0 on the way
// back. The spare steps show that no call follows.
TEST_F(Tween, PingPongComesBack) {
    ASSERT_TRUE(lua.Passes(R"lua(
        seen = {}
        Tween.Value(nil, 0, 4, 0.04, function(v) seen[#seen + 1] = math.floor(v + 0.5) end)
            :SetPasses(2):SetPingPong(true)
    )lua"));
    engine.Step(10);
    EXPECT_TRUE(lua.Passes("equal(seen, {2, 4, 2, 0})"));
}

TEST_F(Tween, NothingRunsAfterACancellationADestructionOrAReset) {
    // own is declared before its assignment so that the callback captures the local variable, not
    // a global. Reset is called while a second call is due at the same time, and that one must be
    // dropped as well; the reset flag proves that the first really ran.
    ASSERT_TRUE(lua.Passes(R"lua(
        local function never() ran = true end
        local gone, cancelled = Engine.GameObject(), Engine.GameObject()
        Tween.Scale(gone, Engine.Vector3.zero, 0.1):SetOnComplete(never)
        Tween.Value(cancelled, 0, 1, 0.1, never)
        Engine.Object.Destroy(gone)
        Tween.Cancel(cancelled)
        local own
        own = Tween.Value(nil, 0, 1, 0, function() own:Cancel() end):SetOnComplete(never)
        Tween.DelayedCall(0.2, function()
            Tween.DelayedCall(0, never)
            Tween.Reset()
            reset = true
        end)
        Tween.DelayedCall(0.2, never)
    )lua"));
    engine.Step(20);
    EXPECT_TRUE(lua.Passes("assert(reset and not ran)"));
    EXPECT_EQ(engine.Log.Text(), "");
}

}  // namespace
