#pragma once

#include "engine/assets/texture.h"

namespace Engine {

// A texture for a camera to draw into. It has no depth buffer.
class RenderTexture final : public Texture {
    ENGINE_OBJECT(RenderTexture, Texture);

    // Throws ArgumentError for a size that no picture can have.
    RenderTexture(int width, int height) : Texture(Picture::Blank(width, height)) {}
};

}  // namespace Engine
