/*
 * Holds the pixel work of the texture classes: reading and writing single pixels, copying parts,
 * loading and encoding. Callers count rows from the bottom while a Picture stores the top row
 * first, and OffsetOf translates between the two. Changes to a texture's own picture go through
 * EditPixels, which counts the revision. An array keeps its elements apart and shows element 0 as
 * its own picture.
 */
#include "engine/assets/texture.h"

#include <algorithm>
#include <cmath>

#include "support/error.h"

namespace Engine {

namespace {

// In a picture of 4 by 3 pixels, (1, 0) lies in stored row 2, at byte (2 * 4 + 1) * 4 = 36. Both
// sides must be at least 1, as clamp needs a range that is not reversed.
std::size_t OffsetOf(const Picture& picture, int x, int y) {
    const auto row = static_cast<std::size_t>(picture.height - 1 - std::clamp(y, 0, picture.height - 1));
    return (row * picture.width + std::clamp(x, 0, picture.width - 1)) * Picture::kBytesPerPixel;
}

Color ColorAt(const Picture& picture, int x, int y) {
    const std::uint8_t* pixel = &picture.pixels[OffsetOf(picture, x, y)];
    const auto channel = [pixel](int index) { return static_cast<float>(pixel[index]) / 255; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

// Rounds a number from outside into a range; what is no number gives `low`.
int RoundInto(float value, int low, int high) {
    // fmax must come first: given NaN it returns `low`, whereas fmin would return `high`. Limiting
    // before lround also keeps huge values within an int.
    return static_cast<int>(std::lround(std::fmin(std::fmax(value, low), high)));
}

}  // namespace

std::string_view NameOf(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8:
        return "Alpha8";
    case TextureFormat::RGB24:
        return "RGB24";
    case TextureFormat::RGBA32:
        return "RGBA32";
    case TextureFormat::ARGB32:
        return "ARGB32";
    }
    // Reached for a number cast to the enum that matches no enumerator.
    return "Unknown";
}

void Texture::SetPixels(Picture picture) {
    EditPixels() = std::move(picture);
}

// Counts a change as soon as the reference is handed out, whether or not the caller then writes
// through it. Use Pixels() to read.
Picture& Texture::EditPixels() {
    ++mRevision;
    return mPicture;
}

// The new texture starts with its own revision of 0. This works for an unreadable texture too, as
// it reads Pixels() directly.
Ref<Texture2D> Texture2D::Copy() const {
    Ref<Texture2D> copy = Create<Texture2D>(Pixels(), Format());
    copy->SetName(Name());
    copy->mReadable = mReadable;
    return copy;
}

bool Texture2D::LoadImage(Support::ByteView file, bool markNonReadable) {
    try {
        // Decoding finishes before SetPixels is entered, so a failure leaves the old picture and
        // revision in place.
        SetPixels(DecodePicture(file));
    } catch (const Support::Error&) {
        return false;
    }
    // A successful load also makes an unreadable texture readable again, unless the caller asks
    // otherwise.
    mReadable = !markNonReadable;
    return true;
}

void Texture2D::RequireReadable() const {
    if (!mReadable)
        throw Support::StateError("the texture \"{}\" is not readable", Name());
}

Color Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    return ColorAt(Pixels(), x, y);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    RequireReadable();
    std::uint8_t* pixel = &EditPixels().pixels[OffsetOf(Pixels(), x, y)];
    // The order matches the bytes of a Picture. A channel of 0.5 gives 127.5 and is stored as 128;
    // 1.7 is stored as 255 and a negative one as 0.
    for (const float channel : {color.r, color.g, color.b, color.a})
        *pixel++ = static_cast<std::uint8_t>(RoundInto(channel * 255, 0, 255));
}

// Only this texture must be readable; the source need not be. A negative target is refused, not
// clamped, because OffsetOf would move it to the edge.
void Texture2D::ReadPixels(const Texture& source, Rect part, int x, int y) {
    RequireReadable();
    if (x < 0 || y < 0 || &source == this)
        throw Support::ArgumentError("pixels cannot be read to ({}, {}) of this texture", x, y);
    const int left = RoundInto(part.x, 0, source.Width());
    const int bottom = RoundInto(part.y, 0, source.Height());
    // The width is cut to what the source has left, then to the room in this texture. With a
    // source 100 wide, part.x 90 and part.width 20 leave 10; at x 60 of a texture 64 wide, 4
    // remain.
    const int width = std::min(RoundInto(part.width, 0, source.Width() - left), Width() - x);
    const int height = std::min(RoundInto(part.height, 0, source.Height() - bottom), Height() - y);

    const Picture& from = source.Pixels();
    Picture& to = EditPixels();
    // The width is zero or negative when x lies at or beyond the right edge, and must not reach
    // copy_n. Each row is found anew because rows that go up in the texture go down in memory.
    for (int row = 0; width > 0 && row < height; ++row)
        std::copy_n(&from.pixels[OffsetOf(from, left, bottom + row)], width * Picture::kBytesPerPixel,
                    &to.pixels[OffsetOf(to, x, y + row)]);
}

Support::Bytes Texture2D::EncodeToPNG() const {
    RequireReadable();
    return EncodePng(Pixels());
}

Support::Bytes Texture2D::EncodeToJPG() const {
    RequireReadable();
    return EncodeJpeg(Pixels());
}

Texture2DArray::Texture2DArray(int width, int height, int depth, TextureFormat format)
    : Texture(Picture::Blank(width, height), format) {
    if (depth < 1 || depth > kMaxDepth)
        throw Support::ArgumentError("a texture array cannot have {} elements", depth);
    // The elements are default pictures of size 0 without pixels, so an array takes little memory
    // until they are set.
    mElements.resize(depth);
}

RenderTexture::RenderTexture(int width, int height, int depth, TextureFormat format)
    : Texture(Picture::Blank(width, height), format), mDepth(depth) {
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32)
        throw Support::ArgumentError("a render texture cannot have a depth buffer of {} bits", depth);
}

Ref<Texture2DArray> Texture2DArray::Copy() const {
    Ref<Texture2DArray> copy = Create<Texture2DArray>(Width(), Height(), Depth(), Format());
    copy->SetName(Name());
    copy->mElements = mElements;
    // Replaces the blank picture from the constructor by the one this array shows.
    copy->SetPixels(Pixels());
    return copy;
}

// The test comes before the conversion, which would turn -1 into a huge index.
std::size_t Texture2DArray::Checked(int element) const {
    if (element < 0 || element >= Depth())
        throw Support::RangeError("the texture array has no element {}", element);
    return element;
}

Color Texture2DArray::GetPixel(int element, int x, int y) const {
    const Picture& picture = mElements[Checked(element)];
    // An element that was never set reads as transparent, and ColorAt must not index its empty
    // pixels.
    return picture.pixels.empty() ? Color{0, 0, 0, 0} : ColorAt(picture, x, y);
}

void Texture2DArray::SetElement(int element, const Picture& picture) {
    if (picture.width != Width() || picture.height != Height())
        throw Support::ArgumentError("a picture of {} by {} pixels does not fit a texture array of {} by {}",
                                     picture.width, picture.height, Width(), Height());
    mElements[Checked(element)] = picture;
    // The base class holds its own copy of element 0, which has to follow it. Setting another
    // element leaves the revision as it is.
    if (element == 0)
        SetPixels(picture);
}

}  // namespace Engine
