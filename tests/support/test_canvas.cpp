/*
 * Lets a test build interface trees from JSON, feed pointer input to them and read the result back
 * as colours. TestCanvas sets up the scene once; Draw and the pointer methods then step the engine
 * by a frame, and Draw returns the picture. Screenshot reads single pixels through At, on which
 * Cells and Count are built.
 */
#include "tests/support/test_canvas.h"

#include "engine/render/rendering.h"
#include "engine/scene/templates.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/raycaster.h"
#include "support/json.h"

namespace Testing {

using namespace Engine;

Screenshot Screenshot::Take() {
    return {Rendering::Get().Screenshot()};
}

std::string Screenshot::At(int x, int y) const {
    // The picture stores its top row first while y counts from the bottom, so the row is flipped:
    // at a height of 100, y = 0 reads stored row 99. at() throws for an offset outside the data.
    const std::uint8_t* pixel =
        &Pixels.pixels.at(((Pixels.height - 1 - y) * Pixels.width + x) * Picture::kBytesPerPixel);
    return fmt::format("{:02X}{:02X}{:02X}", pixel[0], pixel[1], pixel[2]);
}

std::string Screenshot::Cells(int columns, int rows) const {
    static const std::map<std::string, char> kLetters{{"FF0000", 'r'}, {"00FF00", 'g'}, {"0000FF", 'b'},
                                                      {"FFFF00", 'y'}, {"FFFFFF", 'w'}, {"000000", '.'}};
    std::string cells;
    for (int row = rows - 1; row >= 0; --row) {
        for (int column = 0; column < columns; ++column) {
            // Doubling both sides finds the middle of a cell in whole numbers: for 2 columns over
            // 100 pixels, 100 * 1 / 4 = 25 and 100 * 3 / 4 = 75.
            const auto letter = kLetters.find(At(Pixels.width * (2 * column + 1) / (2 * columns),
                                                 Pixels.height * (2 * row + 1) / (2 * rows)));
            cells += letter == kLetters.end() ? '?' : letter->second;
        }
        cells += row > 0 ? "/" : "";
    }
    return cells;
}

int Screenshot::Count(std::string_view color) const {
    int count = 0;
    // Compares text, so the colour must be written as At writes it, in upper case and without a
    // "#".
    for (int i = 0; i < Pixels.width * Pixels.height; ++i)
        count += At(i % Pixels.width, i / Pixels.width) == color;
    return count;
}

TestCanvas::TestCanvas(TestEngine& engine, int width, int height)
    : Root(GameObject::Create("Canvas")), mEngine(engine) {
    engine.Runtime.Screen.Width = width;
    engine.Runtime.Screen.Height = height;
    Root->Layer = kInterfaceLayer;
    Root->AddComponent<Canvas>();
    Root->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

Ref<Sprite> TestCanvas::Quarters(Vector4 border) {
    constexpr int kSide = 100;
    // Indexed by upper half, then right half. Row 0 is the lower one, so a picture filled by this
    // sprite reads "rg/by" from Cells(2, 2).
    const Color quarters[2][2] = {{{0, 0, 1}, {1, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}};
    const Ref<Texture2D> texture = Create<Texture2D>(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            texture->SetPixel(x, y, quarters[y >= kSide / 2][x >= kSide / 2]);
    }
    return Sprite::Create(*texture, {0, 0, kSide, kSide}, Vector2(0.5f), 100, border);
}

GameObject& TestCanvas::Add(std::string_view tree) const {
    const auto source =
        ReadTemplate(Support::ParseJson(tree), [](std::string_view, const TypeInfo&) { return Quarters(); });
    GameObject& copy = *Instantiate(*source, &Root->Node());
    // The copy takes the name given in the JSON, whatever Instantiate called it, so that tests can
    // find it by that name.
    copy.SetName(source->Name());
    return copy;
}

GameObject& TestCanvas::AddWith(const TypeInfo& type, std::string_view members) const {
    // Doubled braces stand for single ones in the format. The members follow a comma, so there
    // must be at least one, without braces around them: "enabled": true becomes the second entry
    // of the component after its "type".
    return Add(
        fmt::format(R"({{"name": "{0}", "components": [{{"type": "{0}", {1}}}]}})", type.Name, members));
}

Screenshot TestCanvas::Draw() const {
    mEngine.Step();
    return Screenshot::Take();
}

void TestCanvas::Move(float x, float y) const {
    // Input is reported before the step so that this very frame can handle it; Press and Release
    // keep the same order.
    Input::Get().ReportMove({x, y});
    mEngine.Step();
}

void TestCanvas::Press(float x, float y, PointerButton button) const {
    Input::Get().ReportButton({x, y}, true, button);
    mEngine.Step();
}

void TestCanvas::Release(float x, float y, PointerButton button) const {
    Input::Get().ReportButton({x, y}, false, button);
    mEngine.Step();
}

}  // namespace Testing
