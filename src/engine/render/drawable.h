#pragma once

#include "engine/render/frame.h"

namespace Engine {

class Camera;

// Something that is drawn, for as long as it is entered with Rendering::Add. There is no depth buffer: a
// camera draws by sorting layer, then by sorting order, then from far to near.
class Drawable {
public:
    struct Place {
        int layer = 0;
        int order = 0;
        Vector3 position{0};  // in the world
    };

    // Once a frame before anything is drawn: the moment to rebuild geometry. It may run scripts.
    virtual void Prepare() {}
    // None when that camera does not see it. A null camera is the overlay, which lies over all cameras and
    // whose world is the screen in pixels.
    virtual std::optional<Place> PlaceFor(const Camera* camera) const = 0;
    virtual void Draw(Frame& frame, const Matrix& worldToViewport) const = 0;

protected:
    ~Drawable() = default;
};

}  // namespace Engine
