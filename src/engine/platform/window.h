#pragma once

#include <memory>
#include <string>

#include "engine/render/frame.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace Engine {

class Painter;

// Shows the runtime's frames on the desktop and reports the pointer, the focus and the screen's size to it.
// Closing the window quits. Without one the runtime is headless: frames are composed, and turned into pixels
// only for Rendering::Screenshot. It goes before the runtime does.
class Window {
public:
    // Of the size of the runtime's screen. Throws Support::Error with the reason when it cannot be opened.
    explicit Window(const std::string& title);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

private:
    void Open(const std::string& title);
    void Close();
    void ReadEvents();
    void OnWindowEvent(const SDL_Event& event);
    void Present();

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<Painter> mPainter;
    Frame mShown;
    bool mExposed = true;
};

}  // namespace Engine
