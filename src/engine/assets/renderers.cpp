/*
 * Lists the fields of the 3D components by name to a Fields object, and turns a renderer's shared
 * materials into copies of its own when they are asked for.
 */
#include "engine/assets/renderers.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace Engine {

const std::vector<Ref<Material>>& Renderer::OwnMaterials() {
    for (Ref<Material>& material : SharedMaterials) {
        // mCopies still holds the slots as the last call left them, so a copy made then is not
        // copied again. Two slots with the same shared material get a copy each.
        if (material && std::find(mCopies.begin(), mCopies.end(), material) == mCopies.end()) {
            material = material->Copy();
            material->SetName(material->Name() + " (Instance)");
        }
    }
    mCopies = SharedMaterials;
    return SharedMaterials;
}

Ref<Material> Renderer::OwnMaterial() {
    // front() needs at least one slot. Every slot gets its copy here, not just the first.
    return SharedMaterials.empty() ? nullptr : OwnMaterials().front();
}

void Renderer::Describe(Fields& fields) {
    fields("materials", SharedMaterials);
    fields("sortingOrder", SortingOrder);
}

void SkinnedMeshRenderer::Describe(Fields& fields) {
    Super::Describe(fields);
    fields("sharedMesh", SharedMesh);
}

void ParticleSystemRenderer::Describe(Fields& fields) {
    Super::Describe(fields);
    fields("mesh", ParticleMesh);
}

void MeshFilter::Describe(Fields& fields) {
    fields("sharedMesh", SharedMesh);
    fields("mesh", OwnMesh);
}

void TextMesh::Describe(Fields& fields) {
    fields("text", Content);
    fields("font", UsedFont);
}

}  // namespace Engine
