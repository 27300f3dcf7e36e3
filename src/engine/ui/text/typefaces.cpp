/*
 * Opens fonts with FreeType and answers with glyphs, measures and pictures. Typefaces owns the
 * faces, one for each font file and system font in use, and Find falls back on the system fonts
 * for characters that the primary face lacks. Measures are in ems and independent of size; only
 * Rasterise works in pixels. A Glyph points to its face without owning it, so it must not outlive
 * the face.
 */
#include "engine/ui/text/typefaces.h"

#include <array>
#include <cmath>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

#include "engine/assets/font.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "support/error.h"

namespace Engine {

namespace {

constexpr std::array kSystemFonts{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

// FreeType counts in 64ths of a pixel.
long ToSixtyFourths(float pixels) {
    // A shift of 0.25 becomes 16.
    return std::lround(pixels * 64);
}

std::unique_ptr<Typeface> Adopt(FT_Error error, FT_Face face, std::shared_ptr<const Support::Bytes> file,
                                std::string_view name) {
    // The face is wrapped before it is examined, so one that is turned down is closed by the
    // destructor of Typeface.
    auto typeface = error ? nullptr : std::make_unique<Typeface>(face, std::move(file));
    if (typeface && FT_IS_SCALABLE(face) && face->units_per_EM > 0)
        return typeface;
    LogError(fmt::format("cannot open the font '{}'", name));
    return nullptr;
}

}  // namespace

Typeface::Typeface(FT_Face face, std::shared_ptr<const Support::Bytes> file)
    : mFace(face), mFile(std::move(file)) {
    // The glyph atlas uses the number as a key. Unlike an address, it is not handed out again
    // after a face is gone, so old entries cannot be taken for those of a new face.
    static int sLastId = 0;
    mId = ++sLastId;
}

Typeface::~Typeface() {
    FT_Done_Face(mFace);
}

float Typeface::ToEms(long fontUnits) const {
    return static_cast<float>(fontUnits) / static_cast<float>(mFace->units_per_EM);
}

float Typeface::Ascent() const {
    return ToEms(mFace->ascender);
}

float Typeface::LineHeight() const {
    // The descender is normally negative, so subtracting adds the part below the baseline: 800 and
    // -200 of 1000 units make 1 em.
    return ToEms(mFace->ascender - mFace->descender);
}

Glyph Typeface::Find(char32_t character) {
    // A character that the font lacks is remembered too, with index 0, which Typefaces::Find takes
    // as the sign to look elsewhere.
    const auto [entry, isNew] = mGlyphs.try_emplace(character);
    if (isNew) {
        const unsigned index = FT_Get_Char_Index(mFace, character);
        const bool loaded = FT_Load_Glyph(mFace, index, FT_LOAD_NO_SCALE) == 0;
        entry->second = {this, index, loaded ? ToEms(mFace->glyph->metrics.horiAdvance) : 0};
    }
    return entry->second;
}

float Typeface::Kerning(unsigned left, unsigned right) const {
    // Starts at zero, so a failing call means no kerning.
    FT_Vector kerning{};
    FT_Get_Kerning(mFace, left, right, FT_KERNING_UNSCALED, &kerning);
    return ToEms(kerning.x);
}

GlyphBitmap Typeface::Rasterise(unsigned index, float pixelSize, float shift) {
    constexpr int kPointsPerInch = 72;  // at this resolution a point is a pixel
    if (FT_Set_Char_Size(mFace, 0, ToSixtyFourths(pixelSize), kPointsPerInch, kPointsPerInch) ||
        FT_Load_Glyph(mFace, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP))
        return {};
    FT_GlyphSlot slot = mFace->glyph;
    // The outline has to be moved before it is rendered, as a finished bitmap can only be moved by
    // whole pixels.
    FT_Outline_Translate(&slot->outline, ToSixtyFourths(shift), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) || !slot->bitmap.buffer)
        return {};

    GlyphBitmap bitmap{slot->bitmap_left, slot->bitmap_top, static_cast<int>(slot->bitmap.width),
                       static_cast<int>(slot->bitmap.rows)};
    for (int row = 0; row < bitmap.height; ++row) {
        // The pitch is the distance between rows and may exceed the width, so the rows are copied
        // one at a time, without padding.
        const std::uint8_t* first = slot->bitmap.buffer + row * slot->bitmap.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), first, first + bitmap.width);
    }
    return bitmap;
}

Typefaces& Typefaces::Get() {
    return Runtime::Get().Service<Typefaces>();
}

Typefaces::Typefaces() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        throw Support::Error("cannot start FreeType");
    mLibrary.reset(library, FT_Done_FreeType);
}

Typeface* Typefaces::SystemFace(std::size_t index) {
    // A font that fails to open stays as a null entry, so it is tried and logged just once.
    const auto [entry, isNew] = mSystemFaces.try_emplace(index);
    if (isNew) {
        FT_Face face = nullptr;
        const FT_Error error = FT_New_Face(mLibrary.get(), kSystemFonts[index], 0, &face);
        entry->second = Adopt(error, face, nullptr, kSystemFonts[index]);
    }
    return entry->second.get();
}

Typeface* Typefaces::Primary(const Ref<Font>& font) {
    if (!font)
        return SystemFace(0);
    const std::shared_ptr<const Support::Bytes>& file = font->File();
    auto entry = mFaces.find(file);
    if (entry == mFaces.end()) {
        // A file that only its face holds belongs to a font that is gone.
        std::erase_if(mFaces,
                      [](const auto& open) { return open.first.use_count() == (open.second ? 1 : 0); });
        FT_Face face = nullptr;
        const FT_Error error =
            FT_New_Memory_Face(mLibrary.get(), file->data(), static_cast<FT_Long>(file->size()), 0, &face);
        entry = mFaces.emplace(file, Adopt(error, face, file, font->Name())).first;
    }
    // A file that could not be opened keeps its null entry as well, and its texts use the first
    // system font.
    return entry->second ? entry->second.get() : SystemFace(0);
}

Glyph Typefaces::Find(Typeface* primary, char32_t character) {
    const Glyph own = primary ? primary->Find(character) : Glyph();
    for (std::size_t i = 0; own.index == 0 && i < kSystemFonts.size(); ++i) {
        Typeface* face = SystemFace(i);
        if (const Glyph glyph = face ? face->Find(character) : Glyph(); glyph.index != 0)
            return glyph;
    }
    // No font has the character, so the primary's glyph 0 stands in, which is by convention its
    // mark for a missing character.
    return own;
}

}  // namespace Engine
