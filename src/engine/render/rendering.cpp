/*
 * Keeps the list of drawables and turns it into one frame: for each camera the visible ones are
 * sorted, and each then draws its items into the frame. Cameras go by rising depth; one with a
 * target texture is painted in software on the spot, the others share the screen's frame, and the
 * overlay comes last. Screenshot paints that stored frame only when asked.
 */
#include "engine/render/rendering.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/texture.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/running.h"
#include "engine/runtime/engine_log.h"

namespace Engine {

namespace {

constexpr Color kBlack{0, 0, 0, 1};

Matrix OverlayToViewport() {
    const ScreenSettings& screen = Runtime::Get().Screen;
    // Dividing by infinity flattens z to 0 and the shift puts it at 0.5, so no overlay depth is
    // clipped. An x of half the screen's width also gives 0.5.
    return glm::scale(glm::translate(Matrix(1), {0, 0, 0.5f}),
                      1.0f / Vector3(screen.Width, screen.Height, INFINITY));
}

}  // namespace

Rendering& Rendering::Get() {
    return Runtime::Get().Service<Rendering>();
}

Rendering::Rendering() {
    mFrame.Clear(kBlack);
    FrameLoop& loop = Runtime::Get().Loop;
    loop.Add(Phase::Render, kCanvasGeometryStep, [this] { Prepare(); });
    loop.Add(Phase::Render, "Compose", [this] { ComposeFrame(); });
}

void Rendering::Add(Drawable& drawable) {
    mDrawables.push_back(&drawable);
}

void Rendering::Remove(Drawable& drawable) {
    // Erasing here would shift the entries under a Prepare that is walking the list by index.
    std::ranges::replace(mDrawables, &drawable, nullptr);
}

void Rendering::Prepare() {
    // A drawable whose Prepare calls back into this one returns here, so the list is not compacted
    // under the outer loop.
    if (std::exchange(mPreparing, true))
        return;
    const Support::ScopeExit done([this] { mPreparing = false; });
    std::erase(mDrawables, nullptr);
    // The count is taken first, so drawables added on the way wait for the next Prepare. Indices
    // stay valid when the vector grows.
    for (std::size_t i = 0, count = mDrawables.size(); i < count; ++i) {
        if (Drawable* drawable = mDrawables[i])
            Guarded([drawable] { drawable->Prepare(); });
    }
}

void Rendering::Compose(const Camera* camera, Frame& frame) {
    if (camera && camera->ClearFlags == CameraClearFlags::SolidColor)
        frame.Clear(camera->BackgroundColor);

    mSorted.clear();
    const Vector3 forward = camera ? camera->Forward() : Vector3(0);
    for (std::size_t i = 0; i < mDrawables.size(); ++i) {
        if (const auto place = mDrawables[i] ? mDrawables[i]->PlaceFor(camera) : std::nullopt) {
            const float distance = glm::dot(place->position, forward);
            // Negated so that the farthest sorts first. NaN becomes 0 because std::sort needs a
            // consistent order; the index settles ties by order of entry.
            mSorted.push_back({place->layer, place->order, std::isnan(distance) ? 0 : -distance, i});
        }
    }
    if (mSorted.empty())
        return;
    std::sort(mSorted.begin(), mSorted.end());

    const Matrix worldToViewport = camera ? camera->WorldToViewport() : OverlayToViewport();
    for (const Sorted& entry : mSorted)
        mDrawables[entry.index]->Draw(frame, worldToViewport);
}

void Rendering::ComposeFrame() {
    mCameras.clear();
    // Inserting after equal depths keeps such cameras in the order of Running.
    for (Camera* camera : Running<Camera>())
        mCameras.insert(std::ranges::upper_bound(mCameras, camera->Depth, {}, &Camera::Depth), camera);

    mFrame.Clear(kBlack);
    for (const Camera* camera : mCameras) {
        if (camera->TargetTexture)
            PaintTarget(*camera);
        else
            Compose(camera, mFrame);
    }
    Compose(nullptr, mFrame);

    mTriangleCount = mBatchCount = 0;
    const DrawItem* previous = nullptr;
    for (const DrawItem& item : mFrame.items) {
        mTriangleCount += static_cast<int>(item.triangles->size() / 3);
        // Textures A, A, B, A count as three batches.
        mBatchCount += !previous || previous->texture != item.texture;
        previous = &item;
    }
}

void Rendering::PaintTarget(const Camera& camera) {
    Frame frame;
    Compose(&camera, frame);
    // Starting from the present pixels lets a camera that does not clear paint over them.
    Picture picture = camera.TargetTexture->Pixels();
    PaintOnto(picture, frame);
    camera.TargetTexture->SetPixels(std::move(picture));
}

Picture Rendering::Screenshot() const {
    const ScreenSettings& screen = Runtime::Get().Screen;
    Picture picture = Picture::Blank(screen.Width, screen.Height);
    PaintOnto(picture, mFrame);
    return picture;
}

}  // namespace Engine
