/*
 * Turns the graphics below a canvas into draw items and fits a root canvas to its screen. Prepare
 * fits the node, gathers the graphics, rebuilds the changed ones and stores an item for each with
 * its matrix to the world. Draw then only applies a camera's matrix, so one Prepare can serve
 * several cameras. Mode, camera and scale are taken from the topmost canvas, found by walking up
 * the tree.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/render/rendering.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"

namespace Engine {

namespace {

Vector2 TargetSize(const Camera* camera) {
    const ScreenSettings& screen = Runtime::Get().Screen;
    return camera ? camera->PixelSize() : Vector2(screen.Width, screen.Height);
}

}  // namespace

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    // Walks on to the top instead of stopping at the first canvas found, as canvases may nest more
    // than once.
    for (const Transform* node = Node().Parent(); node; node = node->Parent()) {
        if (const auto* canvas = node->Owner().GetComponent<Canvas>())
            root = canvas;
    }
    return *root;
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    const auto* scaler = root.Owner().GetComponent<CanvasScaler>();
    if (root.Mode == RenderMode::WorldSpace || !scaler || !scaler->Enabled())
        return 1;
    return scaler->ScaleFor(TargetSize(EventCamera()));
}

Camera* Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    if (root.Mode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    return root.WorldCamera || root.Mode != RenderMode::WorldSpace ? root.WorldCamera.Get() : Camera::Main();
}

void Canvas::Gather(std::vector<Element>& elements) const {
    elements.clear();
    if (IsRunning() && RootCanvas().IsRunning() && DrawsItself())
        GatherBelow(Node(), Node().LocalToWorld(), elements);
}

void Canvas::GatherBelow(const Transform& node, const Matrix& localToWorld,
                         std::vector<Element>& elements) const {
    // A graphic may stand before the canvas in the component list, so what this object has already
    // added is taken back. A canvas that sorts itself or is off takes its whole subtree out of
    // this one.
    const std::size_t before = elements.size();
    for (Component* component : node.Owner().Components()) {
        const Canvas* canvas = Cast<Canvas>(component);
        if (canvas && canvas != this && (canvas->OverrideSorting || !canvas->IsRunning())) {
            elements.resize(before);
            return;
        }
        if (Graphic* graphic = Cast<Graphic>(component); graphic && graphic->IsRunning())
            elements.push_back({graphic, localToWorld});
    }
    // The matrix is handed down, which saves a walk to the root for each graphic. ActiveSelf is
    // enough, since the ancestors were checked on the way here.
    for (const Transform* child : node.Children()) {
        if (child->Owner().ActiveSelf())
            GatherBelow(*child, localToWorld * child->LocalToParent(), elements);
    }
}

void Canvas::FitToScreen() {
    if (Mode == RenderMode::WorldSpace || &RootCanvas() != this)
        return;
    const Camera* camera = EventCamera();
    const Vector2 pixels = TargetSize(camera);
    RectTransform& node = Owner().EnsureRectNode();
    node.AnchorMin = node.AnchorMax = Vector2(0);
    node.Pivot = Vector2(0.5f);
    // A screen of 1920 x 1080 at factor 1.5 gives a canvas of 1280 x 720, and the scale below,
    // 1080 / 720, brings it back to pixels. With a camera, the height of its view at PlaneDistance
    // takes the place of the pixels.
    node.SizeDelta = pixels / ScaleFactor();
    node.LocalScale = Vector3((camera ? camera->ViewSizeAt(PlaneDistance) : pixels).y / node.SizeDelta.y);
    node.SetRotation(camera ? camera->Node().Rotation() : kNoRotation);
    // Comes after the anchors and pivot, because setting the position subtracts the anchor point
    // they define.
    node.SetPosition(camera ? camera->ViewportToWorldPoint({0.5f, 0.5f, PlaneDistance})
                            : Vector3(pixels / 2.0f, 0));
}

void Canvas::Prepare() {
    // Goes first, as Gather takes its matrices from the fitted node.
    FitToScreen();
    Gather(mElements);
    const float scale = ScaleFactor();
    mItems.clear();
    for (const auto& [graphic, localToWorld] : mElements) {
        // A listener of an earlier rebuild may have hidden or destroyed it.
        if (graphic->IsRunning())
            Guarded([scale, changed = graphic] { changed->RebuildIfChanged(scale); });
        // The rebuild may stop the graphic itself, so it is asked once more. It then adds no item,
        // and the next graphic gets the same depth.
        graphic->mDepth = static_cast<int>(mItems.size());
        if (graphic->IsRunning())
            mItems.push_back(graphic->ToDrawItem(localToWorld));
    }
}

std::optional<Drawable::Place> Canvas::PlaceFor(const Camera* camera) const {
    const Canvas& root = RootCanvas();
    // A canvas in the world shows to any camera but not in the overlay pass, where the camera is
    // null. The others show only to their own camera, or to null if they have none.
    const bool facesIt = root.Mode == RenderMode::WorldSpace ? camera != nullptr : camera == EventCamera();
    if (!facesIt || (camera && !root.Owner().IsInLayers(camera->CullingMask)))
        return std::nullopt;
    return Place{SortingLayer, SortingOrder, Node().Position()};
}

void Canvas::Draw(Frame& frame, const Matrix& worldToViewport) const {
    // Each item is copied, so mItems keeps its world matrices for the next camera.
    for (DrawItem item : mItems) {
        item.toViewport = worldToViewport * item.toViewport;
        frame.Add(std::move(item));
    }
}

void Canvas::OnEnable() {
    // Gives the node its size and place before the first Prepare.
    FitToScreen();
    Rendering::Get().Add(*this);
}

void Canvas::OnDisable() {
    Rendering::Get().Remove(*this);
    mItems.clear();
}

void Canvas::Describe(Fields& fields) {
    // The names stand in the order of the enum's values.
    fields.Choice("renderMode", Mode, {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    fields("worldCamera", WorldCamera);
    fields("planeDistance", PlaneDistance);
    fields("overrideSorting", OverrideSorting);
    fields("sortingLayerID", SortingLayer);
    fields("sortingOrder", SortingOrder);
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    // The max keeps a reference of 0 from dividing by zero. A screen of 1920 x 1440 against 1280 x
    // 720 has ratios 1.5 and 2: Expand gives 1.5 and Shrink 2.
    const Vector2 ratio = screenSize / glm::max(ReferenceResolution, 1.0f);
    if (MatchMode == ScreenMatchMode::Expand)
        return std::min(ratio.x, ratio.y);
    if (MatchMode == ScreenMatchMode::Shrink)
        return std::max(ratio.x, ratio.y);
    // Weighted in powers, so that opposite ratios cancel: 0.5 and 2 at an even weight give 1.
    return std::pow(ratio.x, 1 - MatchWidthOrHeight) * std::pow(ratio.y, MatchWidthOrHeight);
}

void CanvasScaler::Describe(Fields& fields) {
    fields("referenceResolution", ReferenceResolution);
    fields.Choice("screenMatchMode", MatchMode, {"MatchWidthOrHeight", "Expand", "Shrink"});
    fields("matchWidthOrHeight", MatchWidthOrHeight);
}

}  // namespace Engine
