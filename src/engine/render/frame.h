#pragma once

// What a frame shows, as plain data. Composing one is cheap and happens every frame; turning it into pixels
// is the Painter's job and happens only when somebody looks.

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/vertex.h"
#include "engine/scene/object.h"

namespace Engine {

class Texture;

struct DrawItem {
    std::shared_ptr<const Triangles> triangles;  // never changed, so the same pointer means the same shape
    Ref<Texture> texture;                        // none draws plain colour
    Matrix toViewport{1};                        // after the division by w, the screen is (0, 0) to (1, 1)
    Color tint;
    std::uint64_t textureRevision = 0;  // set by Frame::Add

    bool operator==(const DrawItem&) const = default;
};

struct Frame {
    // Covers all that was added before.
    void Clear(Color color);
    void Add(DrawItem item);

    bool operator==(const Frame&) const = default;

    std::optional<Color> background;  // none paints over what the target holds
    std::vector<DrawItem> items;      // from back to front
};

}  // namespace Engine
