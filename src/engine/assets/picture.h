#pragma once

// Pictures as plain data, and their file forms. For any thread.

#include "support/bytes.h"

namespace Engine {

struct Picture {
    static constexpr int kMaxSide = 8192;
    static constexpr int kBytesPerPixel = 4;

    // Transparent black. Throws ArgumentError unless both sides are from 1 to kMaxSide.
    static Picture Blank(int width, int height);

    int width = 0;
    int height = 0;
    Support::Bytes pixels;  // red, green, blue and straight alpha, a byte each; the top row comes first
};

// Reads PNG and JPEG. Throws FormatError for anything else, and for a side above Picture::kMaxSide.
Picture DecodePicture(Support::ByteView file);

Support::Bytes EncodePng(const Picture& picture);
Support::Bytes EncodeJpeg(const Picture& picture, int quality = 75);

}  // namespace Engine
