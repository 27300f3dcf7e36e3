#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"

namespace Engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Draws the graphics on and below its object: parents behind children, earlier siblings behind later ones.
//
// The topmost canvas of a tree is its root. Unless it is in world space, it sizes and places its own node to
// cover the screen. A canvas below another is part of that one, or with OverrideSorting takes its own place
// in the drawing order; either way the root's mode, camera and layer hold.
class Canvas final : public Component, private Drawable {
    ENGINE_OBJECT(Canvas, Component);

    struct Element {
        Graphic* graphic;
        Matrix localToWorld;
    };

    RenderMode Mode = RenderMode::ScreenSpaceOverlay;
    // Without one, ScreenSpaceCamera is an overlay and WorldSpace takes the pointer through the main camera.
    Ref<Camera> WorldCamera;
    float PlaneDistance = 100;  // from that camera
    bool OverrideSorting = false;
    int SortingLayer = 0;
    int SortingOrder = 0;

    const Canvas& RootCanvas() const;
    // Screen pixels for each unit of the canvas.
    float ScaleFactor() const;
    // Through which its graphics are seen and touched; null for an overlay.
    Camera* EventCamera() const;

    // The running graphics that it draws, from back to front. Good until the frame ends.
    void Gather(std::vector<Element>& elements) const;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool NeedsRect() const override { return true; }

private:
    void Prepare() override;
    std::optional<Place> PlaceFor(const Camera* camera) const override;
    void Draw(Frame& frame, const Matrix& worldToViewport) const override;

    bool DrawsItself() const { return OverrideSorting || &RootCanvas() == this; }
    void GatherBelow(const Transform& node, const Matrix& localToWorld, std::vector<Element>& elements) const;
    void FitToScreen();

    std::vector<Element> mElements;
    std::vector<DrawItem> mItems;  // their matrices lead to the world
};

enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Beside a root canvas: scales it, so that a layout made for one resolution serves every screen.
class CanvasScaler final : public Component {
    ENGINE_OBJECT(CanvasScaler, Component);

    Vector2 ReferenceResolution{1280, 720};
    // Expand keeps all of the reference area on the screen; Shrink keeps the screen within it.
    ScreenMatchMode MatchMode = ScreenMatchMode::Expand;
    float MatchWidthOrHeight = 0;  // 0 follows the width, 1 the height

    float ScaleFor(Vector2 screenSize) const;

    void Describe(Fields& fields) override;
};

}  // namespace Engine
