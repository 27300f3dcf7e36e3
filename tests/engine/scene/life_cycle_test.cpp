/*
 * Pins down the order in which components are woken, started, updated, disabled and destroyed, and
 * how nodes keep their place in the tree and in the world. Probes write their callbacks into a
 * shared list, and Notes() returns and empties it, so an expected string covers what happened
 * since the previous call. Tests that skip the opening callbacks call Notes() once and drop the
 * result.
 */
#include "probe.h"
#include "support/error.h"
#include "support/text.h"

namespace Engine {
namespace {

using LifeCycle = ProbeTest;

// The child is added below an inactive parent, so it gets no Awake until the parent is active
// again. The parent was woken before, so it gets a second Enable but no second Awake, and its
// Start waits for the first frame it is active in.
TEST_F(LifeCycle, AComponentIsWokenOnlyWhenActiveAndStartedBeforeItsFirstFrame) {
    const Ref<Probe> parent = Make("p");
    parent->Owner().SetActive(false);
    const Ref<Probe> child = Make("c", parent);
    Step();
    EXPECT_EQ(Notes(), "p.Awake p.Enable p.Disable");

    parent->Owner().SetActive(true);
    Step();
    EXPECT_EQ(Notes(),
              "p.Enable c.Awake c.Enable p.Start c.Start p.Fixed c.Fixed p.Update c.Update p.Late c.Late");

    child->SetEnabled(false);
    // A step of 0.04 seconds holds two fixed steps of 0.02 but one Update.
    Runtime.Step(0.04);
    EXPECT_EQ(Notes(), "c.Disable p.Fixed p.Fixed p.Update p.Late");
}

TEST_F(LifeCycle, DestructionWaitsForTheEndOfTheFrameAndSkipsWhatWasNeverWoken) {
    const Ref<Probe> parent = Make("p");
    const Ref<GameObject> asleep = GameObject::Create("asleep");
    asleep->SetActive(false);
    asleep->Node().SetParent(&parent->Node());
    const Ref<Probe> unwoken = &asleep->AddComponent<Probe>();
    Step();
    Notes();

    // Destroy only marks the object: the reference stays valid, and the parent still gets its
    // whole frame before Disable and Destroy. The sleeping child goes with it without a note, as
    // it never had an Awake to match.
    Destroy(&parent->Owner());
    EXPECT_TRUE(parent);
    Step();
    EXPECT_EQ(Notes(), "p.Fixed p.Update p.Late p.Disable p.Destroy");
    EXPECT_TRUE(unwoken.IsDestroyed());
    EXPECT_THROW(parent->Name(), Support::NullError);
    EXPECT_THAT(LiveObjects(), testing::IsEmpty());
}

// The hook destroys the parent from inside a callback, at times while that same tree is already
// being destroyed. Each Disable and Destroy must still come exactly once.
TEST_F(LifeCycle, AnyCallbackMayDestroyItsOwnTreeAtOnce) {
    for (const char* note : {"c.Start", "c.Update", "c.Disable", "c.Destroy", "p.Update"}) {
        const Ref<Probe> parent = Make("p");
        const Ref<Probe> child = Make("c", parent);
        Probe::sHooks[note] = [object = Ref<GameObject>(&parent->Owner())](Probe&) { DestroyNow(object); };
        Step();
        // The notes c.Disable and c.Destroy do not occur in a plain frame, so for those hooks the
        // child is still alive here and its destruction has to be started.
        if (child)
            Destroy(&child->Owner());
        Step();

        const std::string notes = Notes();
        // Splitting at a note that occurs once gives two pieces; none would give one piece, and a
        // repeat three.
        for (const char* once : {"p.Disable", "p.Destroy", "c.Disable", "c.Destroy"})
            EXPECT_EQ(Support::Split(notes, once).size(), 2u) << note << ": " << notes;
        EXPECT_THAT(LiveObjects(), testing::IsEmpty()) << note;
    }
}

TEST_F(LifeCycle, AFailingCallbackIsLoggedAndStopsNobodyElse) {
    Make("a");
    Make("b");
    Probe::sHooks["a.Update"] = [](Probe&) { throw Support::Error("broken"); };
    Step();
    EXPECT_THAT(Notes(), testing::EndsWith("a.Update b.Update a.Late b.Late"));
    EXPECT_EQ(Log.Count("Exception: broken"), 1);
}

TEST_F(LifeCycle, APauseStopsFramesAndAQuitIsToldBeforeTheEnd) {
    Make("a");
    Notes();
    Runtime.SetPaused(true);
    // Paused steps leave the clock at 0 and bring no Start, so the later notes hold just the
    // pause, the resume and the shutdown.
    Step(3);
    Runtime.SetPaused(false);
    EXPECT_EQ(Time().Now(), 0);
    Runtime.Shutdown();
    EXPECT_EQ(Notes(), "a.Pause a.Resume a.Quit a.Disable a.Destroy");
}

TEST_F(LifeCycle, ANodeCannotBeDestroyedAloneOrMovedBelowItself) {
    const Ref<Probe> parent = Make("p");
    const Ref<Probe> child = Make("c", parent);
    // The call leaves the node in place, since the object could not exist without it; the child is
    // still found by its path.
    DestroyNow(&child->Node());
    EXPECT_EQ(GameObject::Find("p/c"), &child->Owner());
    EXPECT_THROW(parent->Node().SetParent(&child->Node()), Support::ArgumentError);
}

TEST_F(LifeCycle, RectanglesFollowTheirParentAndMovesKeepTheWorldPlace) {
    const Ref<Probe> parent = Make("p");
    const Ref<Probe> child = Make("c", parent);
    RectTransform& outer = parent->Owner().EnsureRectNode();
    RectTransform& inner = child->Owner().EnsureRectNode();
    outer.SizeDelta = {400, 200};
    inner.AnchorMin = {0.5f, 0};
    inner.AnchorMax = {1, 1};
    // The anchors span x 0 to 200 and y -100 to 100 of the outer rectangle. The offsets move the
    // corners to (10, -80) and (170, 60), so the size is 160 by 140 and the centre (90, -10).
    inner.SetOffsetMin({10, 20});
    inner.SetOffsetMax({-30, -40});
    EXPECT_EQ(inner.LocalRect(), (Rect{-80, -70, 160, 140}));
    EXPECT_EQ(inner.LocalPosition(), Vector3(90, -10, 0));

    outer.SetLocalEulerAngles({0, 0, 90});
    outer.LocalScale = Vector3(2);
    // Leaving the parent bakes its transform in: (90, -10) doubled is (180, -20), and a quarter
    // turn makes that (20, 180).
    inner.SetParent(nullptr);
    EXPECT_LT(glm::distance(inner.Position(), Vector3(20, 180, 0)), 1e-3f);
    EXPECT_LT(glm::distance(inner.EulerAngles(), Vector3(0, 0, 90)), 1e-3f);
    EXPECT_EQ(inner.LocalScale, Vector3(2));
    // Angles come back in the range from 0 to 360, so -30 returns as 330.
    EXPECT_LT(glm::distance(ToEuler(FromEuler({-30, 200, 45})), Vector3(330, 200, 45)), 1e-3f);
}

}  // namespace
}  // namespace Engine
