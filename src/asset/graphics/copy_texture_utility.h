#pragma once

#include "engine/assets/texture.h"

namespace Game {

// Copies a texture into one element of a texture array: directly where the device can, otherwise by way of
// a temporary texture in ARGB32.
class CopyTextureUtility {
public:
    static inline bool IsForceUseFallback = false;

    static bool IsNotSupport() { return Engine::CopyTextureSupport == 0; }
    // The format that an array needs to take textures of this one.
    static Engine::TextureFormat CheckTextureFormat(Engine::TextureFormat format);

    // Throws when the sizes differ or the array has no such element. A differing format is only logged.
    static void Copy(const Engine::Texture2D& tex, Engine::Texture2DArray& tex2dArr, int arrayElement);

private:
    static bool CopiesDirectly() { return !IsForceUseFallback && !IsNotSupport(); }
};

}  // namespace Game
