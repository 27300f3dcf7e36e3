#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/assets/animation.h"
#include "engine/assets/renderers.h"

namespace Binding {

using namespace Engine;

namespace {

using Materials = std::vector<Ref<Material>>;

void SetMaterials(Renderer& renderer, Materials materials) {
    renderer.SharedMaterials = std::move(materials);
}

void SetFirstMaterial(Renderer& renderer, Ref<Material> material) {
    if (renderer.SharedMaterials.empty())
        renderer.SharedMaterials.resize(1);
    renderer.SharedMaterials.front() = std::move(material);
}

Ref<Material> FirstMaterial(const Renderer& renderer) {
    return renderer.SharedMaterials.empty() ? nullptr : renderer.SharedMaterials.front();
}

void BindRenderers(Registry& registry) {
    registry.Class<Renderer>("Engine.Renderer")
        .Property("sharedMaterials", &Renderer::SharedMaterials)
        .Property("sharedMaterial", &FirstMaterial, &SetFirstMaterial)
        .Property("materials", &Renderer::OwnMaterials, &SetMaterials)
        .Property("material", &Renderer::OwnMaterial, &SetFirstMaterial)
        .Property("sortingOrder", &Renderer::SortingOrder);
    registry.Class<MeshRenderer>("Engine.MeshRenderer");
    registry.Class<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer")
        .Property("sharedMesh", &SkinnedMeshRenderer::SharedMesh);
    registry.Class<ParticleSystemRenderer>("Engine.ParticleSystemRenderer")
        .Property("mesh", &ParticleSystemRenderer::ParticleMesh);
    registry.Class<MeshFilter>("Engine.MeshFilter")
        .Property("sharedMesh", &MeshFilter::SharedMesh)
        .Property("mesh", &MeshFilter::OwnMesh);
    registry.Class<TextMesh>("Engine.TextMesh")
        .Property("text", &TextMesh::Content)
        .Property("font", &TextMesh::UsedFont);
}

void BindAnimation(Registry& registry) {
    registry.Class<AnimationClip>("Engine.AnimationClip").ReadOnly("length", &AnimationClip::Length);
    registry.Class<Avatar>("Engine.Avatar");
    registry.Class<RuntimeAnimatorController>("Engine.RuntimeAnimatorController");
    registry.Class<Animation>("Engine.Animation")
        .Property("clip", &Animation::DefaultClip)
        .ReadOnly("isPlaying", Select<>(&Animation::IsPlaying))
        .Method("IsPlaying", Select<const std::string&>(&Animation::IsPlaying))
        .Method("AddClip", &Animation::AddClip)
        .Method("GetClip", &Animation::GetClip)
        .Method("GetClipCount", &Animation::GetClipCount)
        .Method("Play", Select<>(&Animation::Play))
        .Method("Play", Select<const std::string&>(&Animation::Play))
        .Method("Stop", &Animation::Stop);
    registry.Class<Animator>("Engine.Animator")
        .Property("avatar", &Animator::UsedAvatar)
        .Property("runtimeAnimatorController", &Animator::Controller);
}

}  // namespace

void BindModels(Registry& registry) {
    registry.Class<Mesh>("Engine.Mesh")
        .Property("vertices", &Mesh::Vertices)
        .Property("triangles", &Mesh::Triangles);
    BindRenderers(registry);
    BindAnimation(registry);
}

}  // namespace Binding
