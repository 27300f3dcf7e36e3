#pragma once

#include <string>
#include <string_view>

#include "engine/assets/picture.h"
#include "engine/assets/sprite.h"
#include "engine/platform/input.h"
#include "engine/scene/game_object.h"
#include "tests/support/test_engine.h"

namespace Testing {

// What a frame showed. Pixels count from the lower left corner, as the pointer does.
struct Screenshot {
    // Of the last frame.
    static Screenshot Take();

    std::string At(int x, int y) const;  // "RRGGBB"
    // The middle of each cell of a grid over the picture, the top row first: the initial of each pure colour
    // (red, green, blue, yellow, white), "." for black and "?" for any other. Rows are joined by "/".
    std::string Cells(int columns, int rows) const;
    int Count(std::string_view color) const;

    Engine::Picture Pixels;
};

// An overlay canvas named "Canvas", with a raycaster and an event system, in a test's engine.
class TestCanvas {
public:
    // Gives the screen this size.
    explicit TestCanvas(TestEngine& engine, int width = 100, int height = 100);

    // A sprite of 100 x 100 pixels: red and green quarters above, blue and yellow below.
    static Engine::Ref<Engine::Sprite> Quarters(Engine::Vector4 border = Engine::Vector4(0));

    // Adds a tree, given as JSON, to the canvas. Every asset that it names is Quarters().
    Engine::GameObject& Add(std::string_view tree) const;
    // A node of the default size, 100 x 100 in the middle, with one component of these members.
    template <class T>
    T& Add(std::string_view members = R"("enabled": true)") const {
        return *AddWith(T::StaticType(), members).template GetComponent<T>();
    }

    // Each of these steps one frame.
    Screenshot Draw() const;
    void Move(float x, float y) const;
    void Press(float x, float y, Engine::PointerButton button = Engine::PointerButton::Left) const;
    void Release(float x, float y, Engine::PointerButton button = Engine::PointerButton::Left) const;

    Engine::Ref<Engine::GameObject> Root;

private:
    Engine::GameObject& AddWith(const Engine::TypeInfo& type, std::string_view members) const;

    TestEngine& mEngine;
};

}  // namespace Testing
