/*
 * Collects a frame's items in drawing order, skipping empty ones.
 */
#include "engine/render/frame.h"

#include "engine/assets/texture.h"

namespace Engine {

void Frame::Clear(Color color) {
    background = color;
    items.clear();
}

void Frame::Add(DrawItem item) {
    if (item.triangles->empty())
        return;
    // A changed revision makes otherwise equal frames compare unequal.
    item.textureRevision = item.texture ? item.texture->Revision() : 0;
    items.push_back(std::move(item));
}

}  // namespace Engine
