/*
 * Keeps a graphic's geometry up to date and hands it over for drawing. Setters and effects only
 * mark it as dirty; RebuildIfChanged then compares the rectangle and the scale, fills a buffer,
 * lets the mesh effects rewrite it and stores the result, which ToDrawItem passes on.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/assets/material.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"

namespace Engine {

void Graphic::SetAlpha(float alpha) {
    if (alpha != mColor.a)
        SetColor({mColor.r, mColor.g, mColor.b, std::clamp(alpha, 0.0f, 1.0f)});
}

Rect Graphic::LocalRect() const {
    return Owner().RectNode()->LocalRect();
}

Canvas* Graphic::GetCanvas() const {
    for (const Transform* node = &Node(); node; node = node->Parent()) {
        if (auto* canvas = node->Owner().GetComponent<Canvas>(); canvas && canvas->IsRunning())
            return canvas;
    }
    return nullptr;
}

void Graphic::Describe(Fields& fields) {
    fields("color", mColor);
    fields("material", Material);
    fields("raycastTarget", RaycastTarget);
    fields("grey", mGrey);
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    const Rect rect = LocalRect();
    mesh.AddQuad(rect.Min(), rect.Max(), Color32::From(mColor), Vector2(0), Vector2(1));
}

void Graphic::RebuildIfChanged(float pixelsPerUnit) {
    // Both comparisons can set the dirty flag, so they come before it is read. It is cleared
    // before the build, so a change made during the build counts for the next one.
    Change(mBuiltRect, LocalRect());
    Change(mPixelsPerUnit, pixelsPerUnit);
    if (!std::exchange(mDirty, false))
        return;

    VertexHelper mesh;
    if (mBuiltRect.width >= 0 && mBuiltRect.height >= 0)
        OnPopulateMesh(mesh);
    for (MeshEffect* effect : Owner().GetComponents<MeshEffect>())
        effect->ModifyMesh(mesh);
    // Comes after the effects, so that vertices they add are in the buffer too.
    mesh.SetUIVertexUv1(1, mGrey ? 1 : 0);
    // A new object at each rebuild, so whoever still shares the former geometry sees it unchanged.
    mGeometry = std::make_shared<Triangles>(std::move(mesh.Vertices));
    OnGeometryUpdated();
}

DrawItem Graphic::ToDrawItem(const Matrix& localToWorld) const {
    return {mGeometry, MainTexture(), localToWorld, Material ? StateTint * Material->MainColor() : StateTint};
}

void MeshEffect::SetVerticesDirty() {
    for (Graphic* graphic : Owner().GetComponents<Graphic>())
        graphic->SetVerticesDirty();
}

}  // namespace Engine
