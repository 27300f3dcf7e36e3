/*
 * Converts between PNG or JPEG files in memory and tightly packed RGBA pixels, with SDL_image
 * doing the coding. Decoding first reads the size from the file's own header and checks it against
 * the limit, and only then lets the library at the data. Both encoders share one helper that
 * gathers the output in a byte buffer. Either way, StartCodecs comes before the first codec call.
 */
#include "engine/assets/picture.h"

#include <cstring>
#include <memory>
#include <mutex>

#include <SDL_image.h>

#include "support/error.h"

namespace Engine {

using Support::ByteView;
using Support::FormatError;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

struct Size {
    std::uint32_t width;
    std::uint32_t height;
};

// The library would start its codecs on first use, which is not safe on several threads at once.
void StartCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

Size SizeOfPng(ByteView file) {
    Support::ByteReader reader(file, Support::ByteOrder::Big);
    // Skips the 8-byte signature and the 4-byte length of the first chunk, which has to be IHDR.
    reader.Take(12);
    if (Support::AsText(reader.Take(4)) != "IHDR")
        throw FormatError("the picture has no header");
    // Braces evaluate from left to right, so the width is read first, as the file stores it.
    return {reader.Read<std::uint32_t>(), reader.Read<std::uint32_t>()};
}

// Walks the segments after the two-byte start marker until one describes a frame. Each is 0xFF, a
// marker byte and a big-endian length; running out of segments means there is no size to be found.
Size SizeOfJpeg(ByteView file) {
    Support::ByteReader reader(file.subspan(2), Support::ByteOrder::Big);
    while (reader.Read<std::uint8_t>() == 0xFF) {
        auto marker = reader.Read<std::uint8_t>();
        // A marker may be preceded by any number of 0xFF fill bytes.
        while (marker == 0xFF)
            marker = reader.Read<std::uint8_t>();
        const std::size_t length = reader.Read<std::uint16_t>();
        // Markers in these ranges are treated as having no length, so the two bytes just read mean
        // nothing and the walk ends.
        const bool standsAlone = marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD9);
        if (standsAlone || length < 2)
            break;
        // 0xC0 to 0xCF start a frame, except for the Huffman tables (C4), a reserved code (C8) and
        // the arithmetic coding conditions (CC).
        const bool startsFrame = marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startsFrame) {
            // The sample precision comes before the size, and the height before the width, unlike
            // in a PNG.
            reader.Take(1);
            const auto height = reader.Read<std::uint16_t>();
            return {reader.Read<std::uint16_t>(), height};
        }
        // The length counts its own two bytes: for 16, another 14 are left to skip.
        reader.Take(length - 2);
    }
    throw FormatError("the picture has no header");
}

template <class Save>
Support::Bytes Encode(const Picture& picture, Save save) {
    StartCodecs();
    // The surface borrows the pixels without copying them, so the picture must outlive it.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
                              const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height,
                              32, picture.width * Picture::kBytesPerPixel, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);

    Support::Bytes file;
    // The sink is on the stack and has no close function, so the savers are passed 0 to keep them
    // from closing it.
    SDL_RWops sink{};
    sink.hidden.unknown.data1 = &file;
    sink.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        Support::Append(*static_cast<Support::Bytes*>(self->hidden.unknown.data1),
                        {static_cast<const std::uint8_t*>(data), size * count});
        return count;
    };
    sink.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    if (!surface || save(surface.get(), &sink) != 0)
        throw Support::Error("cannot encode the picture: {}", IMG_GetError());
    return file;
}

}  // namespace

Picture Picture::Blank(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw Support::ArgumentError("a picture cannot be {} by {} pixels", width, height);
    // The cast comes first so that the whole product is computed as std::size_t.
    return {width, height, Support::Bytes(static_cast<std::size_t>(width) * height * kBytesPerPixel)};
}

Picture DecodePicture(ByteView file) {
    const bool isPng = Support::AsText(file).starts_with("\x89PNG");
    if (!isPng && !Support::AsText(file).starts_with("\xFF\xD8"))
        throw FormatError("this is neither a PNG nor a JPEG picture");
    // The decoders allocate whatever the header claims.
    const Size size = isPng ? SizeOfPng(file) : SizeOfJpeg(file);
    // SDL takes the length of the memory as an int, hence the limit on the file size.
    if (size.width > Picture::kMaxSide || size.height > Picture::kMaxSide || file.size() > SDL_MAX_SINT32)
        throw FormatError("a picture of {} by {} pixels is too large", size.width, size.height);

    StartCodecs();
    const Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
    Surface surface(isPng ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get()), SDL_FreeSurface);
    // The decoder may return another layout, such as a palette or three bytes a pixel.
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface)
        throw FormatError("cannot decode the picture: {}", IMG_GetError());

    Picture picture = Picture::Blank(surface->w, surface->h);
    const std::size_t rowSize = static_cast<std::size_t>(picture.width) * Picture::kBytesPerPixel;
    // Copied row by row, since a surface may pad its rows: the source advances by the pitch, the
    // target by the bare row size.
    for (std::ptrdiff_t y = 0; y < picture.height; ++y)
        std::memcpy(&picture.pixels[y * rowSize],
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch, rowSize);
    return picture;
}

Support::Bytes EncodePng(const Picture& picture) {
    return Encode(picture,
                  [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

Support::Bytes EncodeJpeg(const Picture& picture, int quality) {
    return Encode(picture, [quality](SDL_Surface* surface, SDL_RWops* sink) {
        return IMG_SaveJPG_RW(surface, sink, 0, quality);
    });
}

}  // namespace Engine
