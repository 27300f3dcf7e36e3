// Releasers, copies of templates and the shader registry: the pool's references over the life of objects.

#include <gmock/gmock.h>

#include "asset/graphics/cs_shader_manager.h"
#include "asset/loader/loading_entry_manager.h"
#include "asset/pool/asset_pool.h"
#include "asset/release/auto_release_manager.h"
#include "asset/release/auto_releasers.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/material.h"
#include "engine/scene/game_object.h"
#include "support/error.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Testing::DocumentObject;
using Where = Testing::AssetFixture::Where;

constexpr const char* kPath = "World/held.txt";
constexpr const char* kArchive = "world$held.txt.single";

// Held reads the count of the one archive entered here, which starts without references, so it
// shows what the releasers have taken and not yet given back.
class Releasers : public testing::Test, public Testing::AssetFixture {
protected:
    Releasers() {
        AssetManager::GetInstance();
        Testing::EnterArchive(kArchive, {Engine::TextObject("note", {})});
    }
    static int Held() { return AssetPool::GetAssetReferenceCountDict()[kArchive]; }
    // The object is made inactive before a component is added to it, so with active false the
    // component is never woken and its references have to come back through the manager.
    static Ref<GameObject> Holder(bool active = true) {
        const auto go = GameObject::Create("holder");
        go->SetActive(active);
        return go;
    }
};

TEST_F(Releasers, AnAssetReleaserHoldsOneReferenceForEachAddUntilItsObjectGoes) {
    const auto go = Holder();
    auto& releaser = go->AddComponent<AssetAutoReleaser>();
    releaser.Add(kPath);
    releaser.Add(kPath);
    EXPECT_EQ(Held(), 2);
    // One of two equal paths is dropped, so the destroyed object gives back one reference and 2 -
    // 1 leaves 1.
    EXPECT_TRUE(releaser.RemovePath(kPath));  // forgotten, not given back
    EXPECT_FALSE(releaser.RemovePath("World/other.txt"));
    EXPECT_EQ(Held(), 2);
    Engine::Destroy(go);
    Step(3);
    EXPECT_EQ(Held(), 1);
}

// A script's change to pathList is the releaser's own list: it was a copy, and the change was lost.
TEST_F(Releasers, APathListThatAScriptShortensIsWhatTheReleaserGivesBack) {
    const auto go = Holder();
    auto& releaser = go->AddComponent<AssetAutoReleaser>();
    releaser.Add(kPath);
    releaser.Add(kPath);
    const Testing::TestScripts lua;
    lua.State->SetGlobal("releaser", &releaser);
    EXPECT_TRUE(lua.Passes(R"(
        local paths = releaser.pathList
        equal({#paths, paths[2]}, {2, "World/held.txt"})
        paths[2] = nil
        equal(#releaser.pathList, 1)
    )"));
    EXPECT_THAT(releaser.Held()->paths, testing::ElementsAre(kPath));
    Engine::Destroy(go);
    Step(3);
    EXPECT_EQ(Held(), 1);
}

TEST_F(Releasers, OneThatWasNeverWokenGivesItsReferencesBackOnceThroughTheManager) {
    const auto go = Holder(false);
    go->AddComponent<AssetAutoReleaser>().Add(kPath);
    Step(3);
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(AutoReleaseManager::GetInstance().WatchedCount(), 1);  // examined and put back
    // The manager is still watching, finds the object gone, gives the reference back and stops
    // watching.
    Engine::Destroy(go);
    Step(3);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(AutoReleaseManager::GetInstance().WatchedCount(), 0);
    EXPECT_FALSE(Log.Has("DelReferencePath"));
}

TEST_F(Releasers, TheManagerExaminesOneReleaserAFrameForEachThirty) {
    // Each case is the number watched and the number left after one frame. The manager examines n
    // / 30 + 1 of them, in whole numbers: 29 gives 1 and leaves 28, 30 gives 2 and leaves 28, 60
    // gives 3 and leaves 57. Those examined here have been woken, so they are not put back.
    for (const auto& [registered, left] : {std::pair{1, 0}, {29, 28}, {30, 28}, {60, 57}}) {
        std::vector<Ref<GameObject>> holders;
        for (int i = 0; i < registered; ++i)
            holders.emplace_back(Holder())->AddComponent<AssetAutoReleaser>().Add(kPath);
        ASSERT_EQ(AutoReleaseManager::GetInstance().WatchedCount(), registered);
        Step();
        EXPECT_EQ(AutoReleaseManager::GetInstance().WatchedCount(), left) << registered;
        for (const auto& holder : holders)
            Engine::Destroy(holder);
        // Enough frames to examine the rest even at one a frame, so that the next case starts with
        // none watched.
        Step(60);
        EXPECT_EQ(Held(), 0);
    }
}

TEST_F(Releasers, TheSingleReleasersHoldOnlyWhatTheirCloneTakes) {
    const auto go = Holder();
    auto& icon = go->AddComponent<IconAutoReleaser>();
    // A path alone takes no reference; OnClone takes it.
    icon.SetPath(kPath);
    EXPECT_EQ(Held(), 0);
    icon.OnClone();
    EXPECT_EQ(Held(), 1);
    Engine::Destroy(go);
    Step(2);
    EXPECT_EQ(Held(), 0);

    // Its handler gives back a reference each time it runs.
    auto& simple = Holder()->AddComponent<SimpleAutoReleaser>();
    // The object lives in the scene, so it outlasts the temporary Ref that Holder returned. The
    // handler is called directly: two clones take 2, and its two runs bring the count to 1 and
    // then 0.
    simple.SetPath(kPath);
    simple.OnClone();
    simple.OnClone();
    simple.OnDestroy();
    EXPECT_EQ(Held(), 1);
    simple.OnDestroy();
    EXPECT_EQ(Held(), 0);
}

// Letting go of its path is a write of the path, which has the manager watch it again.
TEST_F(Releasers, AnIconReleaserThatLetsGoOfItsPathIsWatchedAgainAndGivesNothingBack) {
    const auto go = Holder();
    auto& icon = go->AddComponent<IconAutoReleaser>();
    icon.SetPath(kPath);
    icon.OnClone();
    Step();
    ASSERT_EQ(AutoReleaseManager::GetInstance().WatchedCount(), 0);  // woken, so left to the engine
    EXPECT_FALSE(icon.RemovePath("World/other.txt"));
    EXPECT_EQ(AutoReleaseManager::GetInstance().WatchedCount(), 0);
    EXPECT_TRUE(icon.RemovePath(kPath));
    EXPECT_EQ(icon.Path(), std::nullopt);
    EXPECT_EQ(AutoReleaseManager::GetInstance().WatchedCount(), 1);
    EXPECT_FALSE(icon.RemovePath(kPath));
    Engine::Destroy(go);
    Step(2);
    // OnClone took this reference, and with the path forgotten neither the releaser nor the
    // manager gives it back.
    EXPECT_EQ(Held(), 1);
}

TEST_F(Releasers, ACopyOfATemplateHoldsItsArchivesAndSomethingElseGetsNoAnswer) {
    Publish("world$window.prefab.single", {DocumentObject("GameObject", "Window")}, Where::Package);
    Publish("world$note.prefab.single", {Engine::TextObject("note", {})}, Where::Package);
    std::vector<Ref<GameObject>> copies;
    // Three are asked for and two answers come: null for the missing archive and a copy of the
    // window. The note is no GameObject, which is logged and leaves its callback uncalled.
    for (const char* path : {"World/window.prefab", "World/note.prefab", "World/missing.prefab"})
        AssetManager::GetGameObject(path, 0, [&](const Ref<GameObject>& copy) { copies.push_back(copy); });
    ASSERT_TRUE(StepUntil([&] { return copies.size() == 2; }));
    // Leaves time for a third answer, which must not come.
    Step(20);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_TRUE(Log.Has("资源不是GameObject, 路径:World/note.prefab, obj名字:note"));
    // Ready sooner, the missing one is answered first.
    EXPECT_FALSE(copies[0]);
    ASSERT_TRUE(copies[1]);
    EXPECT_EQ(copies[1]->Name(), "Window(Clone)");
    EXPECT_EQ(AssetPool::GetAssetReferenceCountDict()["world$window.prefab.single"], 1);

    // Pooled before their objects were read, they are held 30 s for a hold time of 0.
    Engine::Destroy(copies[1]);
    Advance(29);
    EXPECT_TRUE(AssetPool::HasAsset("world$window.prefab.single"));
    // 31 s in all is past the 30 s. The note's archive has gone too, so the failed request kept no
    // reference to it.
    Advance(2);
    EXPECT_FALSE(AssetPool::HasAsset("world$window.prefab.single"));
    EXPECT_FALSE(AssetPool::HasAsset("world$note.prefab.single"));
}

TEST_F(Releasers, TheShaderRegistryTakesTheNamedShaderAndReplacesOneThatWasDestroyed) {
    CSShaderManager& shaders = CSShaderManager::GetInstance();
    // The registry tells two kinds of absence apart: UnlitTexture is a key it knows without having
    // a shader, which gives null, while a key it was never given raises.
    EXPECT_FALSE(shaders.GetShader(CSShaderManager::UnlitTexture));  // the package has none
    EXPECT_THROW(shaders.GetShader("Glow"), Support::KeyError);
    // Glow is the second object, so the shader has to be picked by name and not by position.
    Publish("effects$glow.folder", {DocumentObject("Shader", "Other"), DocumentObject("Shader", "Glow")},
            Where::Package);

    int completed = 0;
    // Waits for the callback or for the error that comes in its place. The earlier count is read
    // after the request, so this relies on the callback arriving in a later frame.
    const auto init = [&] {
        shaders.InitShader("Effects/Glow.folder", 30, "Glow", [&] { ++completed; });
        const int before = completed;
        ASSERT_TRUE(StepUntil([&] { return completed > before || Log.Has("PollLoadingEntry"); }));
    };
    init();
    EXPECT_EQ(completed, 1);
    const Ref<Engine::Shader> first = shaders.GetShader("Glow");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "Glow");
    EXPECT_THROW(shaders.GetShader("Other"), Support::KeyError);

    // A living shader of that name is an error of the request.
    init();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Log.Has("[ERROR]PollLoadingEntry, path: effects$glow.folder"));

    // Gone with its archive, it is loaded again and replaced.
    AssetManager::UnloadUnusedAssets(true);
    Step();
    // The registry still has its entry for Glow, but the shader behind it is dead, which lets the
    // next request replace it.
    EXPECT_FALSE(first);
    // The old PollLoadingEntry line would otherwise end the next wait at once, before the shader
    // has arrived.
    Log.Clear();
    init();
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(shaders.GetShader("Glow"));

    // No archive, so no shader: it completes all the same.
    shaders.InitShader("Prefabs/UI/Shaders.prefab", 30, "None", [&] { ++completed; });
    // No frame was stepped: with no archives to wait for, the callback runs inside InitShader
    // itself.
    EXPECT_EQ(completed, 3);
    EXPECT_THROW(shaders.GetShader("None"), Support::KeyError);
}

}  // namespace
}  // namespace Game
