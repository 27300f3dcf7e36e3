/*
 * Fills one element of a texture array, either from the source's own pixels or by way of an ARGB32
 * read-back. CheckTextureFormat and Copy rest on the same CopiesDirectly test, so an array made in
 * the format that the first returns suits the second.
 */
#include "asset/graphics/copy_texture_utility.h"

#include <fmt/format.h>

#include "engine/runtime/engine_log.h"

namespace Game {

using Engine::TextureFormat;

TextureFormat CopyTextureUtility::CheckTextureFormat(TextureFormat format) {
    return CopiesDirectly() ? format : TextureFormat::ARGB32;
}

void CopyTextureUtility::Copy(const Engine::Texture2D& tex, Engine::Texture2DArray& tex2dArr,
                              int arrayElement) {
    if (CopiesDirectly()) {
        if (tex.Format() != tex2dArr.Format())
            Engine::LogError(fmt::format("Texture Format Do't Match-->{}##{}", Engine::NameOf(tex.Format()),
                                         Engine::NameOf(tex2dArr.Format())));
        tex2dArr.SetElement(arrayElement, tex.Pixels());
        return;
    }

    // The temporary texture keeps the source's size, so a size that does not fit the array is
    // still met in SetElement, as in the direct branch.
    const auto readBack = Engine::Create<Engine::Texture2D>(tex.Width(), tex.Height(), TextureFormat::ARGB32);
    readBack->ReadPixels(tex, {0, 0, static_cast<float>(tex.Width()), static_cast<float>(tex.Height())}, 0,
                         0);
    tex2dArr.SetElement(arrayElement, readBack->Pixels());
    Engine::DestroyNow(readBack);
}

}  // namespace Game
