/*
 * Registers the assets and components of models for scripts: meshes, renderers, text in the world
 * and animations. BindModels registers Mesh itself and leaves the rest to BindRenderers and
 * BindAnimation. A renderer's four material properties are views of one list, SharedMaterials;
 * they differ in whether reading makes copies, and in whether they cover the list or its first
 * slot. The free functions supply the setters and the access to that slot.
 */
#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/assets/animation.h"
#include "engine/assets/renderers.h"

namespace Binding {

using namespace Engine;

namespace {

using Materials = std::vector<Ref<Material>>;

// Replaces the whole list, so the length of the new one decides the number of slots. The materials
// are stored as given, without copies.
void SetMaterials(Renderer& renderer, Materials materials) {
    renderer.SharedMaterials = std::move(materials);
}

void SetFirstMaterial(Renderer& renderer, Ref<Material> material) {
    // front() on an empty vector is undefined behaviour, so a slot is made first. Further slots
    // stay as they are. Setting nil on a renderer without slots leaves it with one empty slot.
    if (renderer.SharedMaterials.empty())
        renderer.SharedMaterials.resize(1);
    renderer.SharedMaterials.front() = std::move(material);
}

Ref<Material> FirstMaterial(const Renderer& renderer) {
    // Null stands both for a renderer without slots and for an empty first slot; the length of
    // sharedMaterials tells them apart.
    return renderer.SharedMaterials.empty() ? nullptr : renderer.SharedMaterials.front();
}

void BindRenderers(Registry& registry) {
    // Reading materials or material can change the renderer: copies take the place of shared
    // materials in its list, and sharedMaterials shows them from then on. To look without that
    // effect, read sharedMaterial. Assigning makes no copy: material and sharedMaterial have the
    // same setter.
    registry.Class<Renderer>("Engine.Renderer")
        .Doc(
            "The base of the components that give a scene object its look. They hold their assets; this "
            "client does not draw them in 3D.")
        .Property("sharedMaterials", &Renderer::SharedMaterials)
        .Doc("A slot may be empty. Changing one of these materials changes it for all who use it.")
        .Property("sharedMaterial", &FirstMaterial, &SetFirstMaterial)
        .Doc("The first slot; nil without one. Setting it makes a slot when there is none.")
        .Property("materials", &Renderer::OwnMaterials, &SetMaterials)
        .Doc(
            "Reading it first replaces each material that is not this renderer's alone by a copy that is. "
            "Setting it sets sharedMaterials.")
        .Property("material", &Renderer::OwnMaterial, &SetFirstMaterial)
        .Doc(
            "The first of materials, made this renderer's own; nil without a slot. Setting it sets "
            "sharedMaterial.")
        .Property("sortingOrder", &Renderer::SortingOrder);
    registry.Class<MeshRenderer>("Engine.MeshRenderer").Doc("Shows the mesh of the MeshFilter beside it.");
    registry.Class<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer")
        .Doc("Shows a mesh that a skeleton moves.")
        .Property("sharedMesh", &SkinnedMeshRenderer::SharedMesh);
    registry.Class<ParticleSystemRenderer>("Engine.ParticleSystemRenderer")
        .Doc("Shows the particles of an effect; it holds the mesh that they take.")
        .Property("mesh", &ParticleSystemRenderer::ParticleMesh);
    // While mesh is set, a change to sharedMesh does not alter which mesh is used.
    registry.Class<MeshFilter>("Engine.MeshFilter")
        .Doc("Holds the mesh that the MeshRenderer beside it shows.")
        .Property("sharedMesh", &MeshFilter::SharedMesh)
        .Property("mesh", &MeshFilter::OwnMesh)
        .Doc(
            "When set, it is used instead of sharedMesh; a template sets this one. Nil until set: reading it "
            "makes no copy.");
    registry.Class<TextMesh>("Engine.TextMesh")
        .Doc("Text in the world. It holds its text and font; this client does not draw it.")
        .Property("text", &TextMesh::Content)
        .Property("font", &TextMesh::UsedFont);
}

void BindAnimation(Registry& registry) {
    registry.Class<AnimationClip>("Engine.AnimationClip")
        .Doc("One animation of a model.")
        .ReadOnly("length", &AnimationClip::Length)
        .Doc("In seconds.");
    registry.Class<Avatar>("Engine.Avatar").Doc("The skeleton that an Animator moves.");
    registry.Class<RuntimeAnimatorController>("Engine.RuntimeAnimatorController")
        .Doc("The states that an Animator goes through.");
    // Select gives the parameter types of the overload to bind, as &Animation::IsPlaying alone
    // would be ambiguous. isPlaying stays true beyond the clip's length, until Stop. A Play with
    // an unknown name leaves the earlier clip playing. When the default clip is called "idle" and
    // another is added as "idle", Play() starts the added one.
    registry.Class<Animation>("Engine.Animation")
        .Doc(
            "Plays one of its clips at a time, by name. It keeps track of what was asked of it; nothing "
            "moves.")
        .Property("clip", &Animation::DefaultClip)
        .Doc("The default clip, which answers to its own name.")
        .ReadOnly("isPlaying", Select<>(&Animation::IsPlaying))
        .Doc("Whether a clip plays: from a Play that found its clip until Stop.")
        .Method("IsPlaying", Select<const std::string&>(&Animation::IsPlaying))
        .Doc("Whether the clip of that name is the one playing.")
        .Method("AddClip", &Animation::AddClip)
        .Doc("Adds the clip under the name, in place of one of that name.")
        .Method("GetClip", &Animation::GetClip)
        .Doc("Nil when there is no clip of that name.")
        .Method("GetClipCount", &Animation::GetClipCount)
        .Method("Play", Select<>(&Animation::Play))
        .Method("Play", Select<const std::string&>(&Animation::Play))
        .Doc(
            "Plays the default clip, or the clip of that name. False, and nothing changes, when there is no "
            "such clip. A clip added under the default clip's name stands in for it, in Play() too.")
        .Method("Stop", &Animation::Stop);
    registry.Class<Animator>("Engine.Animator")
        .Doc("Animates a model by its skeleton and a controller. It holds them; nothing moves.")
        .Property("avatar", &Animator::UsedAvatar)
        .Property("runtimeAnimatorController", &Animator::Controller);
}

}  // namespace

void BindModels(Registry& registry) {
    // Writing to an element of a list that was read changes the copy; the mesh changes when the
    // list is assigned. A square with vertices 0 to 3 takes six indices, such as 0, 1, 2, 0, 2, 3.
    registry.Class<Mesh>("Engine.Mesh")
        .Doc("The shape of a model.")
        .Property("vertices", &Mesh::Vertices)
        .Doc("A copy at every read: change a list and set it whole.")
        .Property("triangles", &Mesh::Triangles)
        .Doc("Three vertex indices for each triangle, counted from 0; a copy at every read, as vertices.");
    BindRenderers(registry);
    BindAnimation(registry);
}

}  // namespace Binding
