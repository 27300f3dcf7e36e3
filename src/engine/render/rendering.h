#pragma once

#include "engine/assets/picture.h"
#include "engine/render/drawable.h"

namespace Engine {

// Composes each frame from the cameras and the drawables, in Phase::Render.
class Rendering {
public:
    static Rendering& Get();
    Rendering();

    // Both may be called from Drawable::Prepare.
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);

    // Brings all geometry up to date now, without waiting for the frame to do so.
    void Prepare();
    // Paints what a camera sees into its target texture.
    void PaintTarget(const Camera& camera);

    const Frame& LastFrame() const { return mFrame; }
    // The last frame's pixels, opaque and of the screen's size. Take it before the runtime shuts down.
    Picture Screenshot() const;

    // Of the last frame. A batch is a run of triangles with one texture.
    int TriangleCount() const { return mTriangleCount; }
    int BatchCount() const { return mBatchCount; }

private:
    struct Sorted {
        int layer, order;
        float nearness;
        std::size_t index;

        auto operator<=>(const Sorted&) const = default;
    };

    void ComposeFrame();
    // A null camera is the overlay.
    void Compose(const Camera* camera, Frame& frame);

    std::vector<Drawable*> mDrawables;  // null where one was removed, until the next Prepare
    std::vector<Sorted> mSorted;
    std::vector<Camera*> mCameras;
    Frame mFrame;
    int mTriangleCount = 0;
    int mBatchCount = 0;
    bool mPreparing = false;
};

}  // namespace Engine
