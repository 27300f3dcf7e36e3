#pragma once

// The components that give a scene object a 3D look. They hold their assets; this engine does not draw them.

#include <vector>

#include "engine/assets/font.h"
#include "engine/assets/material.h"
#include "engine/assets/model.h"
#include "engine/scene/component.h"

namespace Engine {

class Renderer : public Component {
    ENGINE_OBJECT(Renderer, Component);

    // A slot may be empty. Changing one of these materials changes it for all who use it.
    std::vector<Ref<Material>> SharedMaterials;
    int SortingOrder = 0;

    // First replaces each material that is not this renderer's alone by a copy that is.
    const std::vector<Ref<Material>>& OwnMaterials();
    Ref<Material> OwnMaterial();  // the first; none when there is no slot

    void Describe(Fields& fields) override;

protected:
    Renderer() = default;

private:
    std::vector<Ref<Material>> mCopies;
};

// Draws the mesh of the MeshFilter beside it.
class MeshRenderer final : public Renderer {
    ENGINE_OBJECT(MeshRenderer, Renderer);
};

class SkinnedMeshRenderer final : public Renderer {
    ENGINE_OBJECT(SkinnedMeshRenderer, Renderer);

    Ref<Mesh> SharedMesh;

    void Describe(Fields& fields) override;
};

class ParticleSystemRenderer final : public Renderer {
    ENGINE_OBJECT(ParticleSystemRenderer, Renderer);

    Ref<Mesh> ParticleMesh;

    void Describe(Fields& fields) override;
};

class MeshFilter final : public Component {
    ENGINE_OBJECT(MeshFilter, Component);

    Ref<Mesh> SharedMesh;
    Ref<Mesh> OwnMesh;  // when set, it is used instead

    void Describe(Fields& fields) override;
};

// Text in the world.
class TextMesh final : public Component {
    ENGINE_OBJECT(TextMesh, Component);

    std::string Content;
    Ref<Font> UsedFont;

    void Describe(Fields& fields) override;
};

}  // namespace Engine
