// Plugging pooled objects into the components of a template's copy, as its entries say.

#include <gmock/gmock.h>

#include "asset/assembly/component_assembler.h"
#include "asset/pool/asset_pool.h"
#include "engine/assets/material.h"
#include "engine/assets/picture.h"
#include "engine/assets/renderers.h"
#include "engine/scene/game_object.h"
#include "support/error.h"
#include "tests/support/asset_fixture.h"

namespace Game {
namespace {

using Engine::Material;
using Engine::Ref;

constexpr const char* kTexture = "world$tex.png.single";
constexpr const char* kMaterial = "world$red.mat.single";

class Assembly : public testing::Test, public Testing::AssetFixture {
protected:
    Assembly() {
        Testing::EnterArchive(kTexture, {{{"Texture2D", "tex", "Assets/tex.png"},
                                          Engine::EncodePng(Engine::Picture::Blank(2, 2))}});
        Testing::EnterArchive(kMaterial, {Testing::DocumentObject("MaterialScriptableObject", "red")});
        mRenderer.SharedMaterials = {Engine::Create<Material>(), Engine::Create<Material>()};
    }

    // Which of the two materials have the texture.
    std::vector<bool> Textured() const {
        std::vector<bool> textured;
        for (const Ref<Material>& material : mRenderer.SharedMaterials)
            textured.push_back(material && material->MainTexture());
        return textured;
    }

    Ref<Engine::GameObject> mGo = Engine::GameObject::Create("copy");
    Engine::MeshRenderer& mRenderer = mGo->AddComponent<Engine::MeshRenderer>();
};

TEST_F(Assembly, ATextureGroupTakesFourTokensForEachTexture) {
    const std::pair<std::vector<std::string>, std::vector<bool>> cases[] = {
        {{"MeshRenderer", "0", "1", "_MainTex", kTexture}, {true, false}},
        {{"MeshRenderer", "0", "0", "1", "1", "_MainTex", kTexture}, {false, true}},
        {{"MeshRenderer", "1", "2", "_MainTex", kTexture, "x", "x", "_MainTex", kTexture}, {false, true}},
        {{"SkinnedMeshRenderer", "0", "1", "_MainTex", kTexture}, {false, false}},  // not on the object
    };
    for (const auto& [tokens, textured] : cases) {
        for (const Ref<Material>& material : mRenderer.SharedMaterials)
            material->SetTexture(Material::kMainTexture, nullptr);
        ComponentAssembler::Parse(*mGo, {{"RendererMaterialTexture", tokens}});
        EXPECT_EQ(Textured(), textured) << Support::Join(tokens, " ");
    }
}

TEST_F(Assembly, BadTokensAndUnknownAssemblersEndTheAssemblyWithAnError) {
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
    EXPECT_THAT(fails({{"RendererMaterialTexture", {"MeshRenderer", "2", "0"}}}),
                testing::HasSubstr("no material 2"));
    EXPECT_THAT(fails({{"RendererMaterialTexture", {"MeshRenderer", "0", "1", "_MainTex"}}}),
                testing::HasSubstr("no token 4"));
    EXPECT_THAT(fails({{"RendererMaterial", {"MeshRenderer", "one", kMaterial}}}),
                testing::HasSubstr("\"one\""));
    EXPECT_THAT(fails({{"Unknown", {}}, {"RendererMaterial", {"MeshRenderer", "1", kMaterial}}}),
                testing::HasSubstr("no assembler \"Unknown\""));
    EXPECT_NE(mRenderer.SharedMaterials[1]->Name(), "red");
}

TEST_F(Assembly, AMaterialEntryReplacesOnlyItsSlotAndAMissingComponentIsLeftAlone) {
    const Ref<Material> first = mRenderer.SharedMaterials[0];
    ComponentAssembler::Parse(
        *mGo, {{"MeshFilter", {kTexture}}, {"RendererMaterial", {"MeshRenderer", "1", kMaterial}}});
    EXPECT_EQ(mRenderer.SharedMaterials[1]->Name(), "red");
    EXPECT_EQ(mRenderer.SharedMaterials[1], AssetPool::GetObject(kMaterial));
    EXPECT_NE(mRenderer.SharedMaterials[0], first);  // the renderer's own copy
    EXPECT_FALSE(mGo->GetComponent<Engine::MeshFilter>());
}

}  // namespace
}  // namespace Game
