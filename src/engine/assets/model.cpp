/*
 * Ties the document members of meshes and clips to their fields, in both directions.
 */
#include "engine/assets/model.h"

#include "engine/scene/fields.h"

namespace Engine {

void Mesh::Describe(Fields& fields) {
    fields("vertices", Vertices);
    fields("triangles", Triangles);
}

void AnimationClip::Describe(Fields& fields) {
    fields("length", Length);
}

}  // namespace Engine
