/*
 * Breaks a text into lines and places its glyphs. The constructor finds the glyphs once and
 * measures them in ems, so Arrange can be called again and again for other sizes without asking
 * the typefaces. Arrange has to come before Size and Place, which read the lines it left. Place
 * turns ems into canvas units, with y pointing up.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>

#include "engine/assets/font.h"

namespace Engine {

namespace {

// A text must fit the size that was measured for it, rounding errors and all.
constexpr float kSlack = 0.01f;

constexpr std::u32string_view kNeverStartsLine = U"，。、；：？！）】》」』”’…％,.;:?!)]%";
constexpr std::u32string_view kNeverEndsLine = U"（【《「『“‘([";

bool IsSpace(char32_t c) {
    return c <= U' ' || c == U'\u3000';
}

// Chinese and Japanese characters, and their full-width punctuation.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// A space allows a break whatever follows it. Elsewhere punctuation has a say: a full-width comma
// after a Chinese character stays on that character's line.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(before))
        return true;
    return (before == U'-' || IsIdeographic(before) || IsIdeographic(after)) &&
           kNeverStartsLine.find(after) == std::u32string_view::npos &&
           kNeverEndsLine.find(before) == std::u32string_view::npos;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const FontData& style) : mStyle(style) {
    Typefaces& faces = Typefaces::Get();
    Typeface* primary = faces.Primary(style.Font);
    mAscent = primary ? primary->Ascent() : 1;
    mLineHeight = primary ? primary->LineHeight() : 1;

    for (const StyledCharacter& styled : ParseRichText(text, style.RichText)) {
        // A tab is drawn as a space. Other control characters get no face and no width, but stay
        // in the list, where TakeLine looks for the newline.
        const char32_t drawn = styled.character == U'\t' ? U' ' : styled.character;
        const Glyph glyph = drawn < U' ' ? Glyph() : faces.Find(primary, drawn);
        // Kerning only has a meaning within one face. It goes into the advance of the character
        // before, which moves the present one.
        if (!mCharacters.empty() && glyph.face && mCharacters.back().glyph.face == glyph.face)
            mCharacters.back().advance += glyph.face->Kerning(mCharacters.back().glyph.index, glyph.index);
        mCharacters.push_back({styled, glyph, glyph.advance});
    }
}

// With characters one em wide and room for 4, "ab cd" reaches a pen of 5 at the d. The line goes
// back to the break before the c: it takes three characters, the space included, and has a width
// of 2.
TextLayout::Line TextLayout::TakeLine(std::size_t begin, float room) const {
    Line line{begin, begin, 0};
    std::optional<Line> atLastBreak;
    for (float pen = 0; line.end < mCharacters.size(); ++line.end) {
        const Character& next = mCharacters[line.end];
        if (next.character == U'\n')
            return {begin, line.end + 1, line.width};
        pen += next.advance;
        if (IsSpace(next.character))
            continue;
        if (line.end > begin && MayBreakBetween(mCharacters[line.end - 1].character, next.character))
            atLastBreak = line;
        // The first character is taken however narrow the room is. Otherwise a line could be
        // empty, and Arrange would never come to an end.
        if (line.end > begin && pen > room)
            return atLastBreak.value_or(line);
        line.width = pen;
    }
    return line;
}

float TextLayout::HeightOf(std::size_t lineCount) const {
    // Spacing counts between lines only: three lines at 1.5 are 1 + 2 * 1.5 = 4 line heights.
    const float lines = lineCount == 0 ? 0 : 1 + static_cast<float>(lineCount - 1) * mStyle.LineSpacing;
    return lines * mLineHeight * static_cast<float>(mFontSize);
}

void TextLayout::Arrange(int fontSize, Vector2 area) {
    mFontSize = std::clamp(fontSize, 1, FontData::kLargestSize);
    const bool wraps = mStyle.HorizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncates = mStyle.VerticalOverflow == VerticalWrapMode::Truncate;
    const float room = wraps ? (area.x + kSlack) / static_cast<float>(mFontSize) : INFINITY;

    mLines.clear();
    mShownCount = 0;
    // When truncating, a line is added only if the height including it still fits. What is left
    // over makes ShowsEveryCharacter false, which the best fit relies on.
    while (!ShowsEveryCharacter() && !(truncates && HeightOf(mLines.size() + 1) > area.y + kSlack)) {
        mLines.push_back(TakeLine(mShownCount, room));
        mShownCount = mLines.back().end;
    }
}

Vector2 TextLayout::Size() const {
    const float widest = mLines.empty() ? 0 : std::ranges::max(mLines, {}, &Line::width).width;
    return {widest * static_cast<float>(mFontSize), HeightOf(mLines.size())};
}

std::vector<TextLayout::PlacedGlyph> TextLayout::Place(Rect rect) const {
    // The anchors are numbered row by row: LowerCenter is 7, so row 2 and column 1, which gives
    // 0.5 across and 1 down.
    const auto anchor = std::div(static_cast<int>(mStyle.Alignment), 3);
    const Vector2 align = Vector2(anchor.rem, anchor.quot) / 2.0f;  // from the left and from the top
    const auto size = static_cast<float>(mFontSize);

    std::vector<PlacedGlyph> placed;
    placed.reserve(mShownCount);
    // The first baseline lies one ascent below the top of the block. A block of 40 in a height of
    // 100, in the middle, starts 30 below the top.
    Vector2 pen(0, rect.Max().y - (rect.height - HeightOf(mLines.size())) * align.y - mAscent * size);
    for (const Line& line : mLines) {
        pen.x = rect.x + (rect.width - line.width * size) * align.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Character& character = mCharacters[i];
            if (character.glyph.face && !IsSpace(character.character))
                placed.push_back({character.glyph, pen, character.color});
            pen.x += character.advance * size;
        }
        pen.y -= mLineHeight * size * mStyle.LineSpacing;
    }
    return placed;
}

}  // namespace Engine
