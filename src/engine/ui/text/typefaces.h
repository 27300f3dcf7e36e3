#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/scene/geometry.h"
#include "engine/scene/object.h"
#include "support/bytes.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Engine {

class Font;
class Typeface;

// Lengths are in ems: multiply by the font size.
struct Glyph {
    Typeface* face = nullptr;  // null when no font could be opened
    unsigned index = 0;
    float advance = 0;
};

// A glyph's coverage, a byte for each pixel, the top row first.
struct GlyphBitmap {
    int left = 0, top = 0;  // of its first pixel from the pen, upwards
    int width = 0, height = 0;
    Support::Bytes coverage;
};

// An opened font file.
class Typeface {
public:
    // `file` keeps alive the memory that the face reads, if any.
    Typeface(FT_FaceRec_* face, std::shared_ptr<const Support::Bytes> file);
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;
    ~Typeface();

    // Never the same for two faces.
    int Id() const { return mId; }
    float Ascent() const;
    float LineHeight() const;

    // Index 0, the font's box, for a character that it lacks.
    Glyph Find(char32_t character);
    float Kerning(unsigned left, unsigned right) const;
    // `shift` moves the pen to the right by a part of a pixel.
    GlyphBitmap Rasterise(unsigned index, float pixelSize, float shift);

private:
    float ToEms(long fontUnits) const;

    FT_FaceRec_* mFace;
    std::shared_ptr<const Support::Bytes> mFile;
    int mId;
    std::unordered_map<char32_t, Glyph> mGlyphs;
};

// The runtime's open fonts. Behind every font stand the system's two, for Latin and for Chinese. A font that
// cannot be opened is logged once and passed over.
class Typefaces {
public:
    static Typefaces& Get();
    Typefaces();

    // The face that sets the height of a line; null when there is none at all. Faces are good for as long
    // as their font is.
    Typeface* Primary(const Ref<Font>& font);
    Glyph Find(Typeface* primary, char32_t character);

private:
    Typeface* SystemFace(std::size_t index);

    std::shared_ptr<FT_LibraryRec_> mLibrary;
    std::map<std::size_t, std::unique_ptr<Typeface>> mSystemFaces;
    std::map<std::weak_ptr<const Support::Bytes>, std::unique_ptr<Typeface>, std::owner_less<>> mFaces;
};

}  // namespace Engine
