// Plugging pooled objects into the components of a template's copy, as its entries say.

#include <gmock/gmock.h>

#include "asset/assembly/asset_bridge.h"
#include "asset/assembly/component_assembler.h"
#include "asset/pool/asset_pool.h"
#include "engine/assets/animation.h"
#include "engine/assets/font.h"
#include "engine/assets/material.h"
#include "engine/assets/model.h"
#include "engine/assets/picture.h"
#include "engine/assets/renderers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "support/error.h"
#include "support/event.h"
#include "tests/support/asset_fixture.h"

namespace Game {
namespace {

using Engine::Material;
using Engine::Ref;

// The key of a .single archive is the archive's name alone, with no type or name of the object
// added.
constexpr const char* kTexture = "world$tex.png.single";
constexpr const char* kMaterial = "world$red.mat.single";
// The objects of a model, keyed by archive, type and name.
constexpr const char* kModel = "unit$hero.folder";
// Nothing stands between the three parts: type "Mesh" and name "body" give
// "unit$hero.folderMeshbody".
const std::string kMesh = std::string(kModel) + "Meshbody";
const std::string kAvatar = std::string(kModel) + "Avatarskeleton";
const std::string kController = std::string(kModel) + "RuntimeAnimatorControllerlocomotion";
const std::string kFont = std::string(kModel) + "Fontsans";
const std::string kWalk = std::string(kModel) + "AnimationClipwalk";
const std::string kRun = std::string(kModel) + "AnimationCliprun";

// Fills the pool with two archives of one object each and a model of six, and gives each test a
// fresh object whose MeshRenderer has two material slots.
class Assembly : public testing::Test, public Testing::AssetFixture {
protected:
    Assembly() {
        Testing::EnterArchive(kTexture, {{{"Texture2D", "tex", "Assets/tex.png"},
                                          Engine::EncodePng(Engine::Picture::Blank(2, 2))}});
        Testing::EnterArchive(kMaterial, {Testing::DocumentObject("MaterialScriptableObject", "red")});
        Testing::EnterArchive(kModel, {Testing::DocumentObject("Mesh", "body"),
                                       Testing::DocumentObject("Avatar", "skeleton"),
                                       Testing::DocumentObject("RuntimeAnimatorController", "locomotion"),
                                       {{"Font", "sans", "Assets/sans.ttf"}, Support::ToBytes("glyphs")},
                                       Testing::DocumentObject("AnimationClip", "walk"),
                                       Testing::DocumentObject("AnimationClip", "run")});
        // Two separate materials, neither of them named "red", so that a test can tell which slot
        // an entry has reached.
        mRenderer.SharedMaterials = {Engine::Create<Material>(), Engine::Create<Material>()};
    }

    // Which of the two materials have the texture.
    std::vector<bool> Textured() const {
        // One flag for each slot, in order; an empty slot counts as untextured.
        std::vector<bool> textured;
        for (const Ref<Material>& material : mRenderer.SharedMaterials)
            textured.push_back(material && material->MainTexture());
        return textured;
    }

    // Has to stay above mRenderer, whose initializer already uses it: members are initialized in
    // the order of their declaration.
    Ref<Engine::GameObject> mGo = Engine::GameObject::Create("copy");
    Engine::MeshRenderer& mRenderer = mGo->AddComponent<Engine::MeshRenderer>();
};

// After the component come groups of a material's index, a count and that many textures, each a
// property, a key and two more tokens. The second case has an empty group for material 0, then one
// texture for material 1. In the third, "x" and "x" fill up the first texture, so that the second
// starts at the next "_MainTex". The last texture may end after its key.
TEST_F(Assembly, ATextureGroupTakesFourTokensForEachTexture) {
    const std::pair<std::vector<std::string>, std::vector<bool>> cases[] = {
        {{"MeshRenderer", "0", "1", "_MainTex", kTexture}, {true, false}},
        {{"MeshRenderer", "0", "0", "1", "1", "_MainTex", kTexture}, {false, true}},
        {{"MeshRenderer", "1", "2", "_MainTex", kTexture, "x", "x", "_MainTex", kTexture}, {false, true}},
        {{"SkinnedMeshRenderer", "0", "1", "_MainTex", kTexture}, {false, false}},  // not on the object
    };
    for (const auto& [tokens, textured] : cases) {
        // The cases share one renderer, so a texture from the case before would otherwise still be
        // counted.
        for (const Ref<Material>& material : mRenderer.SharedMaterials)
            material->SetTexture(Material::kMainTexture, nullptr);
        ComponentAssembler::Parse(*mGo, {{"RendererMaterialTexture", tokens}});
        EXPECT_EQ(Textured(), textured) << Support::Join(tokens, " ");
    }
}

TEST_F(Assembly, BadTokensAndUnknownAssemblersEndTheAssemblyWithAnError) {
    // Turns the outcome into a text, so that each check below can look for the value that its
    // message must name. The calls share one object, and "no error" matches none of the expected
    // parts.
    const auto fails = [&](std::vector<AssetEntry> entries) {
        try {
            ComponentAssembler::Parse(*mGo, entries);
        } catch (const Support::Error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // A negative count would otherwise walk back over the tokens for ever.
    EXPECT_THAT(fails({{"RendererMaterialTexture", {"MeshRenderer", "0", "-1", "_MainTex", kTexture}}}),
                testing::HasSubstr("-1 textures"));
    // The renderer has only slots 0 and 1. The index is refused even though the group has no
    // textures to set.
    EXPECT_THAT(fails({{"RendererMaterialTexture", {"MeshRenderer", "2", "0"}}}),
                testing::HasSubstr("no material 2"));
    // The tokens given are 0 to 3; the key of the one texture announced would be token 4.
    EXPECT_THAT(fails({{"RendererMaterialTexture", {"MeshRenderer", "0", "1", "_MainTex"}}}),
                testing::HasSubstr("no token 4"));
    EXPECT_THAT(fails({{"RendererMaterial", {"MeshRenderer", "one", kMaterial}}}),
                testing::HasSubstr("\"one\""));
    EXPECT_THAT(fails({{"Unknown", {}}, {"RendererMaterial", {"MeshRenderer", "1", kMaterial}}}),
                testing::HasSubstr("no assembler \"Unknown\""));
    // The second entry is valid by itself, so slot 1 without "red" shows that nothing after a
    // failing entry is applied.
    EXPECT_NE(mRenderer.SharedMaterials[1]->Name(), "red");
}

TEST_F(Assembly, AMaterialEntryReplacesOnlyItsSlotAndAMissingComponentIsLeftAlone) {
    // Noted before the assembly, because an entry for slot 1 also changes which material slot 0
    // holds.
    const Ref<Material> first = mRenderer.SharedMaterials[0];
    // The object has no MeshFilter, so the first entry has nothing to fill. It must neither throw
    // nor keep the second from being applied.
    ComponentAssembler::Parse(
        *mGo, {{"MeshFilter", {kTexture}}, {"RendererMaterial", {"MeshRenderer", "1", kMaterial}}});
    EXPECT_EQ(mRenderer.SharedMaterials[1]->Name(), "red");
    // The slot holds the pooled object itself, not a copy of it.
    EXPECT_EQ(mRenderer.SharedMaterials[1], AssetPool::GetObject(kMaterial));
    EXPECT_NE(mRenderer.SharedMaterials[0], first);  // the renderer's own copy
    // The assembler fills components that exist and does not add the one it misses.
    EXPECT_FALSE(mGo->GetComponent<Engine::MeshFilter>());
}

// One pooled object into one slot of a component of the object itself.
struct SlotCase {
    std::string assembler;
    std::string key;  // of an object of the slot's kind
    void (*attach)(Engine::GameObject& go);
    Engine::Object* (*slot)(const Engine::GameObject& go);
};

// The component and its slot are template arguments, so the lambdas capture nothing and convert to
// the plain function pointers of SlotCase.
template <class Holder, auto Slot>
SlotCase SlotOf(std::string assembler, std::string key) {
    return {std::move(assembler), std::move(key), [](Engine::GameObject& go) { go.AddComponent<Holder>(); },
            [](const Engine::GameObject& go) -> Engine::Object* {
                const Holder* holder = go.GetComponent<Holder>();
                // Null stands both for a missing component and for an empty slot; a caller that
                // needs to tell them apart has to look at the components. The common base type
                // lets slots of different kinds share one table.
                return holder ? (holder->*Slot).Get() : nullptr;
            }};
}

// The bridge does its work when the engine wakes a copy, with the hooks that the start-up installs: the
// template itself is left as it is, and a part of the copy that is inactive waits until it is activated.
TEST_F(Assembly, ACopyOfATemplateWithABridgeIsAssembledWhenTheEngineWakesIt) {
    // The hook is static and would outlive this test. The guard stands before the installation, so
    // that it also clears the hook when a failed ASSERT leaves the test early.
    const Support::ScopeExit uninstall([] { AssetBridge::Parse = nullptr; });
    AssetManager::InstallLookups();
    // Doubled braces come out as single ones, and the lone {} takes the mesh's key. The result
    // goes into the next format as an argument, so its braces are not read as fields there.
    const std::string filterAndBridge = fmt::format(
        R"([{{"type": "MeshFilter"}}, {{"type": "AssetBridge", "entries": [{{"asset": "MeshFilter", "tokens": ["{}"]}}]}}])",
        kMesh);
    // {0} is used twice: the hero and its inactive child "Cape" get the same filter and the same
    // bridge.
    Publish("unit$hero.prefab.single",
            {Testing::DocumentObject("GameObject", "Hero",
                                     fmt::format(R"("components": {0},
                                         "children": [{{"name": "Cape", "active": false, "components": {0}}}])",
                                                 filterAndBridge))},
            AssetFixture::Where::Package);
    Ref<Engine::GameObject> copy;
    // The copy comes through a callback that writes to the local variable, so the test steps the
    // engine until it is there. "Unit/Hero.prefab" is the name by which the published
    // "unit$hero.prefab.single" is asked for.
    AssetManager::GetGameObject("Unit/Hero.prefab", 0,
                                [&](const Ref<Engine::GameObject>& made) { copy = made; });
    ASSERT_TRUE(StepUntil([&] { return bool(copy); }));

    // Expects a MeshFilter on the object and does not check for one.
    const auto meshOf = [](const Engine::GameObject& go) {
        return go.GetComponent<Engine::MeshFilter>()->OwnMesh;
    };
    const Ref<Engine::Object> mesh = AssetPool::GetObject(kMesh);
    EXPECT_EQ(meshOf(*copy), mesh);
    // The pool hands out the template itself. Its empty slot shows that only the copy was
    // assembled.
    const auto hero = Engine::Cast<Engine::GameObject>(AssetPool::GetObject("unit$hero.prefab.single"));
    ASSERT_TRUE(hero);
    EXPECT_FALSE(meshOf(*hero));
    ASSERT_TRUE(copy->Node().Find("Cape"));
    Engine::GameObject& cape = copy->Node().Find("Cape")->Owner();
    EXPECT_FALSE(meshOf(cape));
    // Activation alone fills the slot, with no engine step between this line and the check.
    cape.SetActive(true);
    EXPECT_EQ(meshOf(cape), mesh);
}

TEST_F(Assembly, ASlotTakesAnObjectOfItsKindAndIsClearedByAnyOther) {
    using Engine::Animator, Engine::GameObject, Engine::MeshFilter;
    const SlotCase cases[] = {
        SlotOf<Animator, &Animator::UsedAvatar>("AnimatorAvatar", kAvatar),
        SlotOf<Animator, &Animator::Controller>("AnimatorController", kController),
        SlotOf<MeshFilter, &MeshFilter::OwnMesh>("MeshFilter", kMesh),
        SlotOf<Engine::ParticleSystemRenderer, &Engine::ParticleSystemRenderer::ParticleMesh>(
            "ParticleSystemRendererMesh", kMesh),
        SlotOf<Engine::SkinnedMeshRenderer, &Engine::SkinnedMeshRenderer::SharedMesh>(
            "SkinnedMeshRendererMesh", kMesh),
        SlotOf<Engine::TextMesh, &Engine::TextMesh::UsedFont>("TextMeshFont", kFont),
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.assembler);
        // Applies one entry with a single token and reads the slot back, so that each check below
        // is one call.
        const auto assemble = [&](const Ref<GameObject>& go, const std::string& key) {
            ComponentAssembler::Parse(*go, {{c.assembler, {key}}});
            return c.slot(*go);
        };
        const Ref<GameObject> go = GameObject::Create("copy");
        c.attach(*go);
        // Without this, a key missing from the pool would give null on both sides of the next
        // comparison and let it pass.
        ASSERT_TRUE(AssetPool::HasObject(c.key));
        EXPECT_EQ(assemble(go, c.key), AssetPool::GetObject(c.key).Get());
        EXPECT_EQ(assemble(go, kTexture), nullptr) << "a texture is no such object";
        // Fills the slot again, since the texture has just cleared it; otherwise null after the
        // missing key would prove nothing.
        assemble(go, c.key);
        // Makes sure that the key found in the log comes from the next call.
        Log.Clear();
        EXPECT_EQ(assemble(go, "unit$gone.single"), nullptr);
        EXPECT_TRUE(Log.Has("unit$gone.single")) << "the pool reports the missing key";

        const Ref<GameObject> bare = GameObject::Create("bare");
        // Null is expected here because there is no component to hold the slot; the count below
        // shows that none was added.
        EXPECT_EQ(assemble(bare, c.key), nullptr);
        EXPECT_EQ(bare->GetComponents<Engine::Component>().size(), 1U) << "only its transform";
    }

    // The filter's own mesh, not the shared one.
    auto& filter = mGo->AddComponent<MeshFilter>();
    // A different mesh in SharedMesh beforehand shows whether the entry touches it.
    const auto shared = Engine::Create<Engine::Mesh>();
    filter.SharedMesh = shared;
    ComponentAssembler::Parse(*mGo, {{"MeshFilter", {kMesh}}});
    EXPECT_EQ(filter.SharedMesh, shared);
    EXPECT_EQ(filter.OwnMesh->Name(), "body");
}

// The first token is for the default clip and the rest are clips to add. An empty first token
// keeps the default there was: "idle" stays and plays, while without one nothing plays. With kWalk
// first, "walk" replaces "idle" and is not counted among the added clips, so only "run" is.
TEST_F(Assembly, AnAnimationTakesItsClipsAndPlaysOnlyADefaultClip) {
    struct Case {
        std::vector<std::string> tokens;
        bool hadDefault;       // a clip "idle" before the entry
        // Empty when no default clip is left, and then nothing may be playing.
        const char* expected;  // the default clip afterwards, which is also the one playing
        std::vector<const char*> added;
    };
    const Case cases[] = {
        {{"", kWalk, kRun}, false, "", {"walk", "run"}},
        {{"", kWalk, kRun}, true, "idle", {"walk", "run"}},
        {{kWalk, kRun}, true, "walk", {"run"}},
        {{kTexture, kRun}, true, "", {"run"}},  // a key of another kind clears the default clip
        {{"", kTexture, "unit$gone.single", "", kWalk}, false, "", {"walk"}},  // and skips an added one
    };
    for (const auto& [tokens, hadDefault, expected, added] : cases) {
        SCOPED_TRACE(Support::Join(tokens, " "));
        // A new object for each case, so that clips added by one are not counted in the next.
        const Ref<Engine::GameObject> go = Engine::GameObject::Create("model");
        auto& animation = go->AddComponent<Engine::Animation>();
        if (hadDefault) {
            animation.DefaultClip = Engine::Create<Engine::AnimationClip>();
            animation.DefaultClip->SetName("idle");
        }
        ComponentAssembler::Parse(*go, {{"Animation", tokens}});

        EXPECT_EQ(animation.DefaultClip ? animation.DefaultClip->Name() : "", expected);
        EXPECT_EQ(animation.IsPlaying(), *expected != '\0');
        if (*expected)
            EXPECT_TRUE(animation.IsPlaying(expected));
        // The exact count shows that empty tokens, missing keys and keys of another kind leave no
        // entry behind. std::ssize gives a signed number to compare with.
        EXPECT_EQ(animation.GetClipCount(), std::ssize(added));
        for (const char* name : added) {
            const Ref<Engine::AnimationClip> clip = animation.GetClip(name);
            EXPECT_TRUE(clip && clip->Name() == name) << name;
        }
    }
}

}  // namespace
}  // namespace Game
