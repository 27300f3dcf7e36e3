#pragma once

#include <vector>

#include "engine/assets/picture.h"
#include "engine/scene/geometry.h"
#include "engine/scene/object.h"

namespace Engine {

// How a device would store the pixels. Here every texture is kept as a Picture, whatever its format.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };
std::string_view NameOf(TextureFormat format);

// Pixels that can be drawn.
class Texture : public Object {
    ENGINE_OBJECT(Texture, Object);

    int Width() const { return mPicture.width; }
    int Height() const { return mPicture.height; }
    TextureFormat Format() const { return mFormat; }

    // For the renderer, which also sees textures that are not readable. The revision changes with the pixels.
    const Picture& Pixels() const { return mPicture; }
    std::uint32_t Revision() const { return mRevision; }
    void SetPixels(Picture picture);

protected:
    explicit Texture(Picture picture, TextureFormat format = TextureFormat::RGBA32)
        : mPicture(std::move(picture)), mFormat(format) {}

    Picture& EditPixels();

private:
    Picture mPicture;
    TextureFormat mFormat;
    std::uint32_t mRevision = 0;
};

// Pixel coordinates count from the lower left corner.
class Texture2D final : public Texture {
    ENGINE_OBJECT(Texture2D, Texture);

    explicit Texture2D(Picture picture, TextureFormat format = TextureFormat::RGBA32)
        : Texture(std::move(picture), format) {}
    // Transparent. Throws ArgumentError for a size that no picture can have.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32)
        : Texture(Picture::Blank(width, height), format) {}

    // With the same name, pixels and format, readable or not as this one is.
    Ref<Texture2D> Copy() const;

    // Takes the size and pixels of a PNG or JPEG file. False, and nothing changes, when it is neither.
    bool LoadImage(Support::ByteView file, bool markNonReadable = false);

    // The operations below throw StateError for a texture that is not readable.
    bool IsReadable() const { return mReadable; }

    // Coordinates outside the texture are clamped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Copies a part of another texture to (x, y), as far as it lies within both.
    void ReadPixels(const Texture& source, Rect part, int x, int y);

    Support::Bytes EncodeToPNG() const;
    Support::Bytes EncodeToJPG() const;

private:
    void RequireReadable() const;

    bool mReadable = true;
};

// Pictures of one size. As a Texture it shows the first.
class Texture2DArray final : public Texture {
    ENGINE_OBJECT(Texture2DArray, Texture);

    static constexpr int kMaxDepth = 2048;

    // Transparent. Throws ArgumentError for a size or a depth out of range.
    Texture2DArray(int width, int height, int depth, TextureFormat format = TextureFormat::RGBA32);

    int Depth() const { return static_cast<int>(mElements.size()); }

    // With the same name, format and pictures.
    Ref<Texture2DArray> Copy() const;

    // Both throw RangeError for an element that does not exist, the second ArgumentError for another size.
    Color GetPixel(int element, int x, int y) const;
    void SetElement(int element, const Picture& picture);

private:
    std::size_t Checked(int element) const;

    std::vector<Picture> mElements;  // without pixels until they are set
};

// What a camera draws into instead of the screen (Camera::TargetTexture). It starts transparent.
class RenderTexture final : public Texture {
    ENGINE_OBJECT(RenderTexture, Texture);

    // Throws ArgumentError for a size that no picture can have, or a depth buffer other than 0, 16, 24 or 32
    // bits.
    RenderTexture(int width, int height, int depth, TextureFormat format = TextureFormat::ARGB32);

    int Depth() const { return mDepth; }  // the bits of its depth buffer

private:
    int mDepth;
};

// The ways in which the device can copy textures by itself, as flags; 0 for none. A port sets it.
inline int CopyTextureSupport = 0x1F;

}  // namespace Engine
