#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/picture.h"
#include "engine/render/frame.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// Turns frames into pixels on one SDL renderer, which must outlive it. Corners land on whole pixels, which
// keeps glyphs and hairlines sharp.
class Painter {
public:
    explicit Painter(SDL_Renderer& renderer);

    void Paint(const Frame& frame);

private:
    struct Upload {
        std::shared_ptr<SDL_Texture> texture;
        std::uint64_t revision = 0;
        std::uint64_t lastPaint = 0;
    };

    void Paint(const DrawItem& item, Vector2 targetSize);
    SDL_Texture* Uploaded(const Texture* texture, bool grey);

    SDL_Renderer& mRenderer;
    bool mIsSoftware;                                 // whose faults the painter works around
    std::map<std::pair<int, bool>, Upload> mUploads;  // by instance id and greyness
    std::uint64_t mPaintCount = 0;
};

// Paints in software, without a display. The picture ends up opaque.
void PaintOnto(Picture& target, const Frame& frame);

}  // namespace Engine
