/*
 * Plugs assets into the components of a scene object, as a list of entries asks. Parse looks up
 * each entry's name in a constant table and calls the function found there with the entry's
 * tokens, which are read by position. An object without the wanted component is passed over
 * silently. An unknown name or a material index out of range throws, which ends the work but
 * leaves the entries before it applied.
 */
#include "asset/assembly/component_assembler.h"

#include <algorithm>

#include "asset/assembly/tokens.h"
#include "engine/assets/animation.h"
#include "engine/assets/renderers.h"
#include "engine/scene/game_object.h"

namespace Game {

using Engine::GameObject;
using Engine::Material;
using Engine::Ref;
using Engine::Renderer;

namespace {

// How far the index moves for each texture of a group.
constexpr std::size_t kTokensPerTexture = 4;

// [key]
template <class Holder, auto Slot>
void AssembleSlot(GameObject& go, const Tokens& tokens) {
    // Slot points to the member to fill, and the type of asset to look up is taken from that
    // member, so one template serves the plain single-key assemblers in the table.
    if (auto* holder = go.GetComponent<Holder>())
        holder->*Slot = tokens.Object<typename std::remove_reference_t<decltype(holder->*Slot)>::Target>(0);
}

// [default clip key, further clip keys...]
void AssembleAnimation(GameObject& go, const Tokens& tokens) {
    auto* animation = go.GetComponent<Engine::Animation>();
    if (!animation)
        return;
    // An empty key leaves the component's present default clip alone.
    if (!tokens.Text(0).empty())
        animation->DefaultClip = tokens.Object<Engine::AnimationClip>(0);
    for (std::size_t i = 1; i < tokens.Count(); ++i) {
        // Empty keys and keys that yield no clip are skipped. The others are added under the
        // clip's own name.
        if (const auto clip = tokens.Text(i).empty() ? nullptr : tokens.Object<Engine::AnimationClip>(i))
            animation->AddClip(*clip, clip->Name());
    }
    // Comes last, so that the clips are in place when playing starts.
    animation->Play();
}

Renderer* RendererOf(GameObject& go, const Tokens& tokens) {
    // The first token names the component type. Callers have to check the result for null.
    return Engine::Cast<Renderer>(go.GetComponent(tokens.Text(0)));
}

// The result refers into the vector and is valid only until that is resized. With two materials, 0
// and 1 are accepted, while -1 and 2 throw.
Ref<Material>& MaterialAt(std::vector<Ref<Material>>& materials, int index) {
    if (index < 0 || index >= std::ssize(materials))
        throw Support::RangeError("there is no material {} among {}", index, materials.size());
    return materials[index];
}

// [renderer type, (material index, material key)...]
void AssembleMaterials(GameObject& go, const Tokens& tokens) {
    Renderer* renderer = RendererOf(go, tokens);
    if (!renderer)
        return;
    // The changes gather in a local list that is assigned at the end, so an exception at a bad
    // pair never leaves a half-changed list behind in SharedMaterials.
    std::vector<Ref<Material>> materials = renderer->OwnMaterials();
    // With "MeshRenderer", "0", "a", "2", "b" the pairs start at 1 and 3: slots 0 and 2 are
    // replaced and slot 1 keeps its material.
    for (std::size_t i = 1; i < tokens.Count(); i += 2) {
        Ref<Material>& slot = MaterialAt(materials, tokens.Number<int>(i));
        slot = tokens.Object<Material>(i + 1);
    }
    renderer->SharedMaterials = std::move(materials);
}

// [renderer type, groups...]. A group is (material index, 0), or four tokens for each texture: the first
// four are (material index, texture count, property, texture key), the others (unused, unused, property,
// texture key).
void AssembleTextures(GameObject& go, const Tokens& tokens) {
    Renderer* renderer = RendererOf(go, tokens);
    if (!renderer)
        return;
    for (std::size_t i = 1; i < tokens.Count();) {
        const Ref<Material> material = MaterialAt(renderer->SharedMaterials, tokens.Number<int>(i));
        const int count = tokens.Number<int>(i + 1);
        if (count < 0)
            throw Support::RangeError("a material cannot have {} textures", count);
        // An empty group has just its two head tokens. Without this step the outer loop would stay
        // at the same index for good.
        if (count == 0)
            i += 2;
        // With "0", "2", "_MainTex", "a", "0", "0", "_BumpMap", "b" from index 1, the first pass
        // reads tokens 3 and 4, the second 7 and 8, and the next group starts at 9.
        for (int j = 0; j < count; ++j, i += kTokensPerTexture) {
            const std::string& property = tokens.Text(i + 2);
            const std::string& key = tokens.Text(i + 3);
            // The tokens of an empty material slot are still stepped over, so that the next group
            // is read from its start.
            if (material)
                material->SetTexture(property,
                                     Engine::Cast<Engine::Texture>(AssetManager::GetAssemblyObject(key)));
        }
    }
}

struct Assembler {
    std::string_view name;
    void (*assemble)(GameObject& go, const Tokens& tokens);
};

// An entry's name must match one of these exactly, including case.
constexpr Assembler kAssemblers[] = {
    {"Animation", AssembleAnimation},
    {"AnimatorAvatar", AssembleSlot<Engine::Animator, &Engine::Animator::UsedAvatar>},
    {"AnimatorController", AssembleSlot<Engine::Animator, &Engine::Animator::Controller>},
    {"MeshFilter", AssembleSlot<Engine::MeshFilter, &Engine::MeshFilter::OwnMesh>},
    {"ParticleSystemRendererMesh",
     AssembleSlot<Engine::ParticleSystemRenderer, &Engine::ParticleSystemRenderer::ParticleMesh>},
    {"RendererMaterial", AssembleMaterials},
    {"RendererMaterialTexture", AssembleTextures},
    {"SkinnedMeshRendererMesh",
     AssembleSlot<Engine::SkinnedMeshRenderer, &Engine::SkinnedMeshRenderer::SharedMesh>},
    {"TextMeshFont", AssembleSlot<Engine::TextMesh, &Engine::TextMesh::UsedFont>},
};

}  // namespace

void ComponentAssembler::Parse(GameObject& go, const std::vector<AssetEntry>& entries) {
    for (const AssetEntry& entry : entries) {
        const Assembler* assembler = std::ranges::find(kAssemblers, entry.asset, &Assembler::name);
        if (assembler == std::end(kAssemblers))
            throw Support::KeyError("there is no assembler \"{}\"", entry.asset);
        assembler->assemble(go, Tokens(entry.tokens));
    }
}

Engine::Vector2 ComponentAssembler::GetVector2(std::string_view token) {
    // Splits at the comma, so "0.5,2" gives (0.5, 2).
    const std::vector<std::string> parts = Support::Split(token, ",");
    return {Tokens(parts).Number(0), Tokens(parts).Number(1)};
}

}  // namespace Game
