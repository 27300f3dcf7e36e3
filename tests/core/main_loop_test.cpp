/*
 * Steps a test context frame by frame and checks when queued work runs, what happens to it on
 * errors and on disposal, and where the hooks sit in the engine's loop. Named actions run together
 * in the next frame, plain ones one per frame, and destroy callbacks when the context ends. The
 * actions append to a text or a list, so one comparison shows both the order and the number of
 * runs. The later tests cover the folders and log lines of the context.
 */
#include <gmock/gmock.h>

#include "core/behaviours/custom_player_loop.h"
#include "engine/runtime/preferences.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using testing::ElementsAre;

// A second action under a pending name is dropped. The name is free again once its action runs, so
// "again" is accepted from inside "first" and waits for the next frame, and the exception does not
// keep "b" from running.
TEST(MainLoop, ANameIsPendingOnceAndMayQueueItselfForTheNextFrame) {
    Testing::TestContext ctx;
    std::vector<std::string> ran;
    ctx->AddDoAction("a", [&] {
        ran.push_back("first");
        ctx->AddDoAction("a", [&] { ran.push_back("again"); });
        throw Support::Error("broken");
    });
    ctx->AddDoAction("a", [&] { ran.push_back("ignored"); });
    // A null action must not occupy the name, or the real "b" after it would be ignored.
    ctx->AddDoAction("b", nullptr);
    ctx->AddDoAction("b", [&] { ran.push_back("b"); });

    ctx.Step();
    EXPECT_THAT(ran, ElementsAre("first", "b"));
    EXPECT_TRUE(ctx.Log.Has("Excute DoActionDict, key: a, Error: Exception: broken"));
    // The second of these frames shows that "again" does not run twice.
    ctx.Step(2);
    EXPECT_THAT(ran, ElementsAre("first", "b", "again"));
}

TEST(MainLoop, RunsOnePlainActionAFrame) {
    Testing::TestContext ctx;
    std::string ran;
    // The actions come from another thread. Joining it before the first step ensures that all
    // three are queued by then, in this order.
    std::jthread([&] {
        ctx->AddSyncActionQueue([&] { ran += "1"; });
        ctx->AddSyncActionQueue([] { throw Support::Error("broken"); });
        ctx->AddSyncActionQueue([&] { ran += "3"; });
    }).join();

    // The action that throws uses up the second frame, so "3" has to wait for the third.
    ctx.Step(2);
    EXPECT_EQ(ran, "1");
    EXPECT_TRUE(ctx.Log.Has("Excute SyncActionQueue Action, Error: "));
    ctx.Step();
    EXPECT_EQ(ran, "13");
}

// Of the callbacks "a", "c" and "d" under one key, the removal takes only the newest, "d". "a"
// removes "b" before its turn and then throws, yet "c" still runs, which leaves "ac".
TEST(MainLoop, DestroyCallbacksRunOnceUnlessRemoved) {
    Testing::TestContext ctx;
    std::string ran;
    // Only the addresses matter, as keys of the callbacks; the values are not used.
    int first = 0, second = 0;
    ctx->AddOnDestroyCallback(&first, [&] {
        ran += "a";
        ctx->RemoveOnDestroyCallback(&second);
        throw Support::Error("broken");
    });
    ctx->AddOnDestroyCallback(&second, [&] { ran += "b"; });
    ctx->AddOnDestroyCallback(&first, [&] { ran += "c"; });
    ctx->AddOnDestroyCallback(&first, [&] { ran += "d"; });
    ctx->RemoveOnDestroyCallback(&first);
    // The scripts have one of their own, which replaces itself and leaves the others alone.
    const Testing::TestScripts lua;
    ctx->InitLuactx();
    ASSERT_TRUE(lua.Passes(R"(
        ran = ""
        local replaced = function() ran = ran .. "replaced" end
        ctx.OnDestroyCallback = replaced
        equal(ctx.OnDestroyCallback, replaced)
        ctx.OnDestroyCallback = nil
        equal(ctx.OnDestroyCallback, nil)
        ctx.OnDestroyCallback = function() ran = ran .. "script" end
    )"));

    ctx->OnDestroy();
    // The callbacks are gone after the first call, so the second adds nothing to either text.
    ctx->OnDestroy();
    EXPECT_EQ(ran, "ac");
    EXPECT_EQ(lua.Eval<std::string>("ran"), "script");
    EXPECT_TRUE(lua.Eval<bool>("ctx.OnDestroyCallback == nil"));
    EXPECT_TRUE(ctx->IsQuit);
}

TEST(MainLoop, TheHookStepsAreInstalledOnceAroundTheirNeighbours) {
    Testing::TestContext ctx;
    std::string ran;
    CustomPlayerLoop::onAfterBehaviourLateUpdate = [&] { ran += "L"; };
    CustomPlayerLoop::onBeforeFrameRendering = [&] { ran += "R"; };
    // The hooks are static and refer to the local ran. This guard is declared after ran and
    // therefore clears them before ran is destroyed, even if an assertion leaves the test early.
    const Support::ScopeExit unset([] {
        CustomPlayerLoop::onAfterBehaviourLateUpdate = CustomPlayerLoop::onBeforeFrameRendering = nullptr;
    });
    // The steps go in once a process, and an earlier test in this one may have put them into its own runtime.
    CustomPlayerLoop::st_IsInit = false;
    CustomPlayerLoop::RuntimeInit();
    // A second way in after RuntimeInit; the steps must not be installed again.
    CustomPlayerLoop::Setup();
    // Even without the guard, a step comes in once.
    CustomPlayerLoop::InsertSubLoopSystem(
        Engine::Phase::LateUpdate, {CustomPlayerLoop::AfterBehaviourLateUpdate, Engine::kLateUpdateStep, true,
                                    CustomPlayerLoop::UpdateAfterBehaviourLateUpdate});
    // A missing neighbour inserts nothing.
    CustomPlayerLoop::InsertSubLoopSystem(Engine::Phase::Update,
                                          {"Stray", "Nowhere", true, [&] { ran += "?"; }});

    const auto names = [&](Engine::Phase phase) { return ctx.Runtime.Loop.StepNames(phase); };
    // The exact list shows that the hook comes right after the late update step and appears only
    // once, despite the extra insertion above.
    EXPECT_THAT(names(Engine::Phase::LateUpdate),
                ElementsAre(Engine::kLateUpdateStep, CustomPlayerLoop::AfterBehaviourLateUpdate));
    const auto render = names(Engine::Phase::Render);
    EXPECT_EQ(std::ranges::count(render, CustomPlayerLoop::BeforeFrameRendering), 1);
    const auto hook = std::ranges::find(render, CustomPlayerLoop::BeforeFrameRendering);
    // Has to be fatal, because the next line reads the step after the hook and there must be one.
    ASSERT_NE(hook + 1, render.end());
    EXPECT_EQ(hook[1], Engine::kCanvasGeometryStep);
    EXPECT_THAT(names(Engine::Phase::Update), testing::Not(testing::Contains("Stray")));

    // Each frame runs the late update hook before the rendering hook, so two frames give "LR"
    // twice.
    ctx.Step(2);
    EXPECT_EQ(ran, "LRLR");
}

// The pending actions hold the context that stores them, a cycle that keeps it alive for as long
// as they are queued. Disposal has to drop them without running them; otherwise the weak pointer
// would not expire, or FAIL would be reached.
TEST(Context, ADisposedOneIsFreedWhateverIsPendingOnIt) {
    Testing::TestContext ctx;
    ctx->GameName = "old";
    const std::weak_ptr<GameContext> old = ctx.Context;
    ctx->AddDoAction("a", [held = ctx.Context] { FAIL(); });
    ctx->AddSyncActionQueue([held = ctx.Context] { FAIL(); });

    ctx.Restart();
    ctx.Step();
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(GameContext::GetInstance().GameName, "qelt");
}

TEST(Context, TheFirstZoneKeepsFoldersOfItsOwn) {
    Testing::TestContext ctx;
    // Only the stored text "1" gives the suffix here; "true" does not count as set.
    for (auto [flag, suffix] : {std::pair{"1", "_deviru"}, {"true", ""}}) {
        ctx.Runtime.Prefs().SetString("last_isfirst", flag);
        // The folders are checked on a new context, which starts with the flag already stored.
        ctx.Restart();
        EXPECT_EQ(ctx->LocalResPath, ctx.Folder / "data/res" + suffix);
        EXPECT_EQ(ctx->TmpPath, ctx.Folder / "data/tmp" + suffix);
    }
}

TEST(Context, MakesAFolderAgainAfterItWasDeleted) {
    Testing::TestContext ctx;
    ctx->CreateDirectory(ctx->LocalResPath + "/a/b");
    Support::RemoveFolder(ctx->LocalResPath);
    // The context made this folder before, but it must not rely on that, since the folder has been
    // deleted behind its back.
    ctx->CreateDirectory(ctx->LocalResPath + "/a/b");
    EXPECT_TRUE(Support::FolderExists(ctx->LocalResPath + "/a/b"));
    // A plain file stands where the parent folder should be, so the folder cannot be made and the
    // error reaches the caller.
    EXPECT_THROW(ctx->CreateDirectory(ctx.Folder.Write("file", "") + "/below"), Support::FileError);
}

// The times have a comma between thousands and three decimals: 1212.5 becomes "1,212.500". The
// values are exact as floats, so rounding cannot disturb the texts.
TEST(Context, TheStepLogLineHasACostOnlyWhenThereIsOne) {
    Testing::TestContext ctx;
    GameContext::LogInfo("Tag", "Deal", 1212.5f);
    GameContext::LogInfo("Tag", "Fire", 14.75f, 2.25f);
    EXPECT_TRUE(ctx.Log.Has("========== Tag, Deal, time: 1,212.500"));
    EXPECT_TRUE(ctx.Log.Has("========== Tag, Fire, time: 14.750, costTime: 2.250"));
    EXPECT_EQ(ctx.Log.Count("costTime"), 1);
    // With true the time is a date and a time of day, then "|" and a number with three decimals.
    EXPECT_THAT(GameContext::GetNowTime(true),
                testing::MatchesRegex("[0-9]{4}(-[0-9]{2}){2} [0-9:]{8}\\|[0-9]+\\.[0-9]{3}"));
}

}  // namespace
}  // namespace Game
