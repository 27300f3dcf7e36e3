#pragma once

// The parts of a 3D model. They are data that is held and assigned; this engine does not draw or move them.

#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/scene/geometry.h"

namespace Engine {

class Mesh final : public DataAsset {
    ENGINE_OBJECT(Mesh, DataAsset);

    std::vector<Vector3> Vertices;
    std::vector<int> Triangles;  // three vertex indices each

    void Describe(Fields& fields) override;
};

class AnimationClip final : public DataAsset {
    ENGINE_OBJECT(AnimationClip, DataAsset);

    float Length = 0;  // in seconds

    void Describe(Fields& fields) override;
};

// The skeleton that an Animator moves.
class Avatar : public DataAsset {
    ENGINE_OBJECT(Avatar, DataAsset);
};

// The states that an Animator goes through.
class RuntimeAnimatorController : public DataAsset {
    ENGINE_OBJECT(RuntimeAnimatorController, DataAsset);
};

}  // namespace Engine
