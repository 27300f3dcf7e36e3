/*
 * Lays out short texts in a small rectangle and checks the line breaks, best-fit size, colours and
 * font lookups. Most tests change a text, run a frame so that its geometry is rebuilt, and then
 * count glyphs in that geometry; others compare drawn pixels.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/assets/font.h"
#include "engine/scene/transform.h"
#include "support/files.h"
#include "support/text.h"
#include "tests/support/test_canvas.h"

namespace Engine {
namespace {

struct TextTest : testing::Test {
    // Both lookups are static and would otherwise carry one test's lambdas into the next.
    ~TextTest() override {
        Text::GetFont = nullptr;
        Text::GetLanguage = nullptr;
    }

    // How many glyphs stand on each line.
    static std::vector<int> GlyphsByLine(const Text& text) {
        std::vector<int> counts;
        // Each glyph is six vertices, and a line starts where x falls below that of the glyph
        // before. Starting at infinity makes the first glyph open a line, so counts.back() is
        // valid. Successive lines of one glyph at the same x would be counted as one.
        float lastX = INFINITY;
        for (std::size_t i = 0; i < text.Geometry().size(); i += 6) {
            const float x = text.Geometry()[i].position.x;
            if (x < std::exchange(lastX, x))
                counts.push_back(0);
            ++counts.back();
        }
        return counts;
    }

    Testing::TestEngine engine;
    Testing::TestCanvas canvas{engine};
};

// At size 20 a line of 100 holds five Chinese characters, or seven digits.
TEST_F(TextTest, BreaksLinesWhereAReaderWould) {
    Text& text = canvas.Add<Text>(R"("fontSize": 20)");
    // Spaces and tags produce no glyphs, so "123 456" fills seven places but counts six. A comma
    // may not start a line and an opening bracket may not end one, which moves a character down
    // and gives 4 and 4. The number 123 is not split after four Chinese characters. Of the five
    // short lines only four fit the height.
    for (const auto& [written, lines] : std::initializer_list<std::pair<const char*, std::vector<int>>>{
             {"123 456 789", {6, 3}},
             {"1234567890", {7, 3}},
             {"12\n345", {2, 3}},
             {"正在检查游戏版本", {5, 3}},
             {"正在检查游，戏版", {4, 4}},
             {"正在检查（游戏）", {4, 4}},
             {"正在检查123", {4, 3}},
             {"<color=red>正在检查游</color>", {5}},
             {"12\n12\n12\n12\n12", {2, 2, 2, 2}}}) {
        text.SetText(written);
        engine.Step();
        EXPECT_EQ(GlyphsByLine(text), lines) << written;
        EXPECT_EQ(text.VisibleLines(), std::ssize(lines)) << written;
    }
}

TEST_F(TextTest, ColourTagsNestAndAnythingElseIsShownAsWritten) {
    Text& text = canvas.Add<Text>(
        R"("fontSize": 26, "color": "#0000FF", "text": "█<color=#ff0000>█<color=lime>█</color>█</color>█")");
    EXPECT_EQ(canvas.Draw().Cells(5, 3), "brgrb/...../.....");

    // No colour is called x, so neither tag is taken as one and all 9 + 8 characters are shown.
    text.SetText("<color=x></color>");
    engine.Step();
    EXPECT_EQ(text.Geometry().size(), 17u * 6);
}

TEST_F(TextTest, ChineseShrinksToTheLargestSizeThatShowsEveryCharacter) {
    // Four lines of five need size 20: five characters of 21 are too wide, five lines of 21 too high.
    Text& text =
        canvas.Add<Text>(R"("text": "<color=#ff0000>无法连接服务器请检查</color>网络后重试无法连接服",
        "enbaleBestFit": true, "resizeTextMinSize": 8, "resizeTextMaxSize": 30, "verticalOverflow": "Truncate")");
    const Testing::Screenshot shot = canvas.Draw();
    EXPECT_EQ(text.GeneratedFontSize(), 20);
    EXPECT_EQ(GlyphsByLine(text), (std::vector{5, 5, 5, 5}));
    EXPECT_GT(shot.Count("FF0000"), 50);
    EXPECT_GT(shot.Count("FFFFFF"), 50);
    EXPECT_NE(text.Geometry()[0].uv0, text.Geometry()[6].uv0) << "two characters, not two boxes";

    FontData style = text.Style();
    // At 25 a line holds four characters, and only three lines fit the height, so the rest is cut
    // off.
    style.MinSize = 25;
    text.SetStyle(style);
    engine.Step();
    EXPECT_EQ(GlyphsByLine(text), (std::vector{4, 4, 4})) << "the smallest size stays when none fits";

    // The largest size is now below the smallest, and nothing is laid out.
    style.MaxSize = 24;
    text.SetStyle(style);
    engine.Step();
    EXPECT_TRUE(text.Geometry().empty());
}

TEST_F(TextTest, FitsARectangleOfItsPreferredSize) {
    Text& text = canvas.Add<Text>(R"("text": "Checking 游戏 files", "fontSize": 17)");
    Vector2& size = text.Owner().RectNode()->SizeDelta;
    // The rectangle is exactly as wide as the text asks for, so a rounding error in either
    // calculation would wrap it. The 15 glyphs are 8 + 2 + 5, without the two spaces.
    size.x = text.PreferredWidth();
    size.y = text.PreferredHeight();
    engine.Step();
    EXPECT_EQ(GlyphsByLine(text), std::vector{15});
}

TEST_F(TextTest, KeepsItsGlyphsWhenLaterTextsFillTheAtlas) {
    canvas.Add<Text>(R"("text": "Hello")");
    const Testing::Screenshot before = canvas.Draw();

    std::string many;
    for (char32_t character = U'一'; character < U'一' + 300; ++character)
        Support::AppendCharacter(many, character);
    // The large text is fully transparent, so any changed pixel would come from a damaged "Hello".
    // Overflow keeps all 300 glyphs in the geometry although they do not fit the height.
    Text& large = canvas.Add<Text>(R"("fontSize": 80, "verticalOverflow": "Overflow", "color": "#00000000")");
    large.SetText(many);
    EXPECT_EQ(canvas.Draw().Pixels.pixels, before.Pixels.pixels);
    EXPECT_EQ(large.Geometry().size(), 300u * 6);
}

TEST_F(TextTest, TakesFontAndWordsFromTheLookups) {
    Text::GetFont = [](const std::string& key) {
        return Create<Font>(key == "mono"
                                ? Support::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")
                                : Support::Bytes(40, 7));
    };
    Text::GetLanguage = [](int id) { return id == 7 ? std::optional("iiii") : std::nullopt; };

    const Text& mono = canvas.Add<Text>(R"("fontKey": "mono", "langId": 7, "text": "unset")");
    const Text& damaged = canvas.Add<Text>(R"("fontKey": "junk", "langId": 7)");
    EXPECT_EQ(mono.GetText(), "iiii");
    // In a monospaced font an i is as wide as any other letter. The damaged font falls back to one
    // with a narrow i, and the failure is logged once although the width is asked for twice.
    EXPECT_GT(mono.PreferredWidth(), 2 * damaged.PreferredWidth());
    EXPECT_GT(damaged.PreferredWidth(), 0);
    EXPECT_EQ(engine.Log.Count("cannot open the font"), 1);
    // An unknown id gives an empty text, not the one written in the component.
    EXPECT_EQ(canvas.Add<Text>(R"("langId": 8, "text": "unset")").GetText(), "");
}

}  // namespace
}  // namespace Engine
