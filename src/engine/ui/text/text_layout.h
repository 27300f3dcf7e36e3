#pragma once

#include <vector>

#include "engine/ui/text/font_data.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/typefaces.h"

namespace Engine {

// Where the glyphs of a text go. It does not depend on the screen, so lines break alike on all of them.
class TextLayout {
public:
    struct PlacedGlyph {
        Glyph glyph;
        Vector2 pen;  // on the baseline
        std::optional<Color> color;
    };

    TextLayout(std::string_view text, const FontData& style);

    // Breaks the text into lines for that size and area: after a space or a hyphen, between Chinese
    // characters, and within a word only when it is longer than a line.
    void Arrange(int fontSize, Vector2 area);

    int FontSize() const { return mFontSize; }
    int LineCount() const { return static_cast<int>(mLines.size()); }
    bool ShowsEveryCharacter() const { return mShownCount == mCharacters.size(); }
    Vector2 Size() const;
    // Aligned within the rectangle.
    std::vector<PlacedGlyph> Place(Rect rect) const;

private:
    struct Character : StyledCharacter {
        Glyph glyph;  // has no face for what is not drawn
        float advance = 0;
    };
    struct Line {
        std::size_t begin, end;
        float width;  // in ems, without the spaces at its end
    };

    Line TakeLine(std::size_t begin, float room) const;
    float HeightOf(std::size_t lineCount) const;

    FontData mStyle;
    std::vector<Character> mCharacters;
    float mAscent = 0, mLineHeight = 0;

    int mFontSize = 0;
    std::vector<Line> mLines;
    std::size_t mShownCount = 0;
};

}  // namespace Engine
