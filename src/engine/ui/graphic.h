#pragma once

#include <memory>
#include <optional>

#include "engine/render/frame.h"
#include "engine/scene/component.h"
#include "engine/ui/vertex_helper.h"

namespace Engine {

class Canvas;
class Material;

// Something that a canvas draws in the rectangle of its node, and that the pointer can hit. Its geometry is
// rebuilt before a frame is drawn, and only when a setter, the rectangle or the canvas's scale has changed
// it.
class Graphic : public Component {
    ENGINE_OBJECT(Graphic, Component);

    bool RaycastTarget = true;
    // Multiplies what is drawn without a rebuild; a Selectable shows its state with it.
    Color StateTint;
    // Its main colour multiplies what is drawn. None is the default.
    Ref<Engine::Material> Material;

    Color GetColor() const { return mColor; }
    void SetColor(Color color) { Change(mColor, color); }
    float Alpha() const { return mColor.a; }
    void SetAlpha(float alpha);  // clamped to [0, 1]
    bool Grey() const { return mGrey; }
    void SetGrey(bool grey) { Change(mGrey, grey); }

    Rect LocalRect() const;
    // The nearest running canvas at or above its object, or null.
    Canvas* GetCanvas() const;
    // Its place in its canvas's last frame, counted from the back; -1 before it was drawn.
    int Depth() const { return mDepth; }

    void SetVerticesDirty() { mDirty = true; }
    // As last built, in the space of its node. For tests.
    const Triangles& Geometry() const { return *mGeometry; }

    void Describe(Fields& fields) override;

protected:
    Graphic() = default;

    // Adds to an empty buffer; by default the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& mesh);
    virtual void OnGeometryUpdated() {}
    virtual Ref<Texture> MainTexture() const { return {}; }

    void OnEnable() override { SetVerticesDirty(); }
    bool NeedsRect() const override { return true; }

    // Screen pixels for each unit, for the geometry that is being built.
    float PixelsPerUnit() const { return mPixelsPerUnit; }

    template <class T>
    void Change(T& member, const T& value) {
        if (member == value)
            return;
        member = value;
        SetVerticesDirty();
    }

private:
    friend class Canvas;

    void RebuildIfChanged(float pixelsPerUnit);
    DrawItem ToDrawItem(const Matrix& localToWorld) const;

    Color mColor;
    bool mGrey = false;
    bool mDirty = true;
    int mDepth = -1;
    Rect mBuiltRect;
    float mPixelsPerUnit = 1;
    std::shared_ptr<const Triangles> mGeometry = std::make_shared<Triangles>();
};

// Rewrites the geometry of the graphic on its object at every rebuild. Several apply in component order.
class MeshEffect : public Component {
    ENGINE_OBJECT(MeshEffect, Component);

    // Does nothing unless the effect is running.
    virtual void ModifyMesh(VertexHelper& mesh) = 0;

protected:
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }

    void SetVerticesDirty();
};

}  // namespace Engine
