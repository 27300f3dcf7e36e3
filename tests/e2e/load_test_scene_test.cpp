// The developer's test scene: the asset system brought up by its component alone, on packed content.

#include <gmock/gmock.h>

#include "asset/loader/loading_entry_manager.h"
#include "core/component_types.h"
#include "engine/assets/animation.h"
#include "engine/assets/picture.h"
#include "engine/assets/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "engine/ui/action_event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "patch/manifest/version_reader.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/game_source.h"
#include "tests/support/installation.h"

namespace Testing {
namespace {

using Engine::GameObject;

// A minimal game is written and packed, and a bare engine then loads its one scene, where the
// LoadTest component starts the loading by itself. The fixture supplies what that component relies
// on: the archive settings, a manifest reader, the registered component types and a poll of the
// loading entries in each frame. Open must put these in place before the scene loads. The test
// then steps the engine and looks at the objects, the sprites and the asset pool.
class LoadTestScene : public testing::Test {
protected:
    LoadTestScene() {
        game.Write("package/scenes/LoadTest.scene", R"({"objects": [
            {"name": "Canvas", "layer": 5, "rect": {}, "components": [{"type": "Canvas"}]},
            {"name": "IconDemo", "layer": 5, "rect": {}, "components": [{"type": "Image"}]},
            {"name": "IconDemo1", "layer": 5, "rect": {}, "components": [{"type": "Image"}]},
            {"name": "Tester", "components": [{"type": "LoadTest"}]}]})");
        game.Write("assets/Prefabs/UI/Alchemy/AlchemyWindow.prefab", R"({"name": "AlchemyWindow", "layer": 5,
            "rect": {}, "children": [{"name": "MainCon", "rect": {}, "children": [{"name": "bigbg", "rect": {}}]}]})");
        game.Write("assets/Textures/BigBgPref/SummerHappyBg.prefab",
                   R"({"name": "SummerHappyBg", "layer": 5, "rect": {}})");
        game.Write(
            "assets/Unit/Npc/Prefab/71006.prefab",
            R"({"name": "71006", "children": [{"name": "tpose", "components": [{"type": "Animation"}]}]})");
        game.Write("assets/Unit/Npc/Animation/71006/move1.anim", R"({"name": "move1", "length": 1})");
        const std::string picture = Support::ToText(Engine::EncodePng(Engine::Picture::Blank(4, 2)));
        game.Write("assets/Icon/Mutliple_out/Drop.png", picture);
        // The sprites are out of order on purpose of the lookup: the test expects "1", whereas
        // taking the first entry would give "2" and taking the last would give "12".
        game.Write("assets/Icon/Mutliple_out/Drop.png.meta",
                   R"({"sprites": [{"name": "2", "rect": [0, 0, 1, 1]},
            {"name": "1", "rect": [1, 0, 1, 1]}, {"name": "12", "rect": [2, 0, 1, 1]}]})");
        // Without a sprite list beside it, the picture yields one sprite named after the file,
        // "3".
        game.Write("assets/Icon/Single_out/3.png", picture);
        game.Pack("v1");
    }
    // A destructor's body runs before the members are destroyed, so the assets are disposed of
    // while the engine still exists.
    ~LoadTestScene() override { DisposeAssets(); }

    void Open() {
        UseArchiveSettingsOf(game.Package());
        engine->LocalAssetVersionReader = std::make_shared<Game::VersionReader>(
            game.PatchFile("v1", Game::VersionReader::FILE_VERSION), Game::VersionReader::ReaderEnum::Both);
        // The scene file refers to components by type name, so the types must be known before it
        // is loaded.
        Game::RegisterClientTypes();
        engine.Runtime.Loop.Add(Engine::Phase::Update, "GameStart",
                                Game::LoadingEntryManager::PollLoadingEntry);
        engine.Runtime.Scene().Load("LoadTest");
        // One step brings the scene up; the test counts the Awake line right after Open.
        engine.Step();
    }
    // Splits at the first slash: "Canvas/test/MainCon" looks up the root "Canvas", then
    // "test/MainCon" below it. A path without a slash is the root itself. The object must exist.
    static Engine::Transform& Node(std::string_view path) {
        const auto root = GameObject::Find(path.substr(0, path.find('/')));
        return path.find('/') == std::string_view::npos
                   ? root->Node()
                   : *Engine::Ref<Engine::Transform>(root->Node().Find(path.substr(path.find('/') + 1)));
    }

    ForgetArchiveSettings forgetSettings;
    GameSource game{GameSource::Start::Minimal};
    // Declared after the game because its options take the package folder from it.
    TestContext engine{{.PackageFolder = game.Package()}};
};

TEST_F(LoadTestScene, LoadsTheRecordOnItsHundredthFrameAndThenEachKindOfAsset) {
    Open();
    EXPECT_EQ(engine.Log.Count("=================LoadTest Awake================="), 1);
    // Open has taken one step, so a hundred have passed here without the record; the next one, the
    // hundredth after Open, loads it.
    engine.Step(99);
    EXPECT_FALSE(engine.Log.Has("Load Record"));
    engine.Step();
    EXPECT_TRUE(engine.Log.Has("Load Record"));

    // Looked up afresh on each call and null until the model has been instantiated, so the wait
    // below can ask from the first frame on.
    const auto animation = [] {
        const auto model = GameObject::Find("71006(Clone)");
        return model ? Engine::Ref<Engine::Transform>(model->Node().Find("tpose"))
                           ->Owner()
                           .GetComponent<Engine::Animation>()
                     : nullptr;
    };
    ASSERT_TRUE(engine.StepUntil([&] {
        return GameObject::Find("bigbg") && animation() && animation()->IsPlaying("move1") &&
               GameObject::Find("IconDemo1")->GetComponent<Engine::Image>()->CurrentSprite();
    }));
    // Extra frames give a second load or a second start of the animation time to show up in the
    // counts.
    engine.Step(200);
    EXPECT_EQ(engine.Log.Count("Load Record"), 1);
    EXPECT_EQ(engine.Log.Count("======================move1"), 1);

    // The window over the canvas, the background inside it, the pictures by name.
    EXPECT_EQ(Node("Canvas/test/MainCon/bigbg/bigbg").Owner().Name(), "bigbg");
    const auto icon = GameObject::Find("IconDemo");
    EXPECT_EQ(icon->GetComponent<Engine::Image>()->CurrentSprite()->Name(), "1");
    EXPECT_EQ(GameObject::Find("IconDemo1")->GetComponent<Engine::Image>()->CurrentSprite()->Name(), "3");

    // Its button unloads what nothing holds: here the atlases, which were only fetched.
    const auto button = icon->GetComponent<Engine::Button>();
    // The scene file gives IconDemo an Image and no Button, so this one was added at run time.
    ASSERT_TRUE(button);
    EXPECT_TRUE(Game::AssetManager::PoolHasAssetByLogicPath("Icon/Single_out/3.png"));
    Engine::Raise(button->OnClick);
    EXPECT_EQ(engine.Log.Count("===============================UnloadUnusedAssets"), 1);
    EXPECT_FALSE(Game::AssetManager::PoolHasAssetByLogicPath("Icon/Single_out/3.png"));
    // The model still stands in the scene, so its prefab must survive the unloading that removed
    // the picture.
    EXPECT_TRUE(Game::AssetManager::PoolHasAssetByLogicPath("Unit/Npc/Prefab/71006.prefab"));
}

}  // namespace
}  // namespace Testing
