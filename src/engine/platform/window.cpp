/*
 * Ties an SDL window to the runtime through two steps of the frame loop. In the Input phase
 * ReadEvents drains SDL's queue and passes pointer, key, size and focus changes to Input and
 * Runtime; in the Render phase Present paints the last composed frame. A frame equal to the one on
 * show is not painted again unless the window was exposed or resized.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include "engine/platform/input.h"
#include "engine/render/painter.h"
#include "engine/render/rendering.h"
#include "engine/runtime/runtime.h"
#include "support/error.h"

namespace Engine {

namespace {

constexpr std::string_view kStep = "Window";

// The desktop counts rows from the top. The pointer is taken to be in the middle of its pixel.
Vector2 ToScreen(int x, int y) {
    // On a screen 720 high, row 0 becomes 719.5 and row 719 becomes 0.5.
    return Vector2(x, Runtime::Get().Screen.Height - 1 - y) + 0.5f;
}

void ReportButton(const SDL_MouseButtonEvent& event) {
    // SDL numbers left, middle and right 1 to 3; the extra side buttons come after them and are
    // ignored.
    if (event.button > SDL_BUTTON_RIGHT)
        return;
    const PointerButton button = event.button == SDL_BUTTON_LEFT    ? PointerButton::Left
                                 : event.button == SDL_BUTTON_RIGHT ? PointerButton::Right
                                                                    : PointerButton::Middle;
    Input::Get().ReportButton(ToScreen(event.x, event.y), event.state == SDL_PRESSED, button);
}

}  // namespace

Window::Window(const std::string& title) {
    try {
        Open(title);
    } catch (const Support::Error&) {
        // The destructor does not run when a constructor throws, so what Open had already made is
        // released here.
        Close();
        throw;
    }
    // The steps of these two must be there first: ours go around them.
    Input::Get();
    Rendering::Get();
    FrameLoop& loop = Runtime::Get().Loop;
    // Placed before Input's own step, so that events read now can be taken in this same frame.
    loop.Insert(
        Phase::Input, kStep, [this] { ReadEvents(); }, FrameLoop::Side::Before, Input::kStep);
    loop.Add(Phase::Render, kStep, [this] { Present(); });
}

Window::~Window() {
    Runtime::Get().Loop.Remove(Phase::Input, kStep);
    Runtime::Get().Loop.Remove(Phase::Render, kStep);
    Close();
}

void Window::Open(const std::string& title) {
    // The hints come before SDL_InitSubSystem, since the video driver is chosen there.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program has its own
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Left to itself SDL falls back on a driver that shows nothing. The environment still overrides this.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    const ScreenSettings& screen = Runtime::Get().Screen;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   screen.Width, screen.Height, SDL_WINDOW_RESIZABLE);
    }
    if (mWindow)
        mRenderer = SDL_CreateRenderer(mWindow, -1, 0);
    // One check covers three failures: without video there is no window, and without a window no
    // renderer. The error text is read before Close can disturb it.
    if (!mRenderer)
        throw Support::Error("cannot open a window: {}", SDL_GetError());
    mPainter = std::make_unique<Painter>(*mRenderer);
}

void Window::Close() {
    // The painter was built on the renderer and goes first, then the renderer, then its window.
    // The null checks let this run after an Open that stopped halfway.
    mPainter.reset();
    if (mRenderer)
        SDL_DestroyRenderer(mRenderer);
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    SDL_Quit();
}

void Window::ReadEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
        case SDL_QUIT:
            Runtime::Quit();
            break;
        case SDL_MOUSEMOTION:
            Input::Get().ReportMove(ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ReportButton(event.button);
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE)
                Input::Get().ReportBackKey();
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(event);
            break;
        }
    }
}

void Window::OnWindowEvent(const SDL_Event& event) {
    Runtime& runtime = Runtime::Get();
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A side never drops below 1, because the camera divides by the height of the screen to
        // get its aspect.
        runtime.Screen.Width = std::clamp(event.window.data1, 1, Picture::kMaxSide);
        runtime.Screen.Height = std::clamp(event.window.data2, 1, Picture::kMaxSide);
        // The window needs painting after a resize even if the composed frame compares equal.
        mExposed = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        mExposed = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        Input::Get().ReportLeave();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        runtime.SetFocused(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    // As a phone pauses an application that is not on its screen.
    case SDL_WINDOWEVENT_MINIMIZED:
        runtime.SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        runtime.SetPaused(false);
        break;
    }
}

void Window::Present() {
    const Frame& frame = Rendering::Get().LastFrame();
    // The exchange stands first so that the flag is cleared on each call. Behind the comparison it
    // could be skipped when the frame differs, and would force a needless repaint later.
    if (!std::exchange(mExposed, false) && frame == mShown)
        return;
    mShown = frame;
    mPainter->Paint(frame);
    SDL_RenderPresent(mRenderer);
}

}  // namespace Engine
