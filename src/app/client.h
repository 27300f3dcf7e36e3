#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/runtime.h"
#include "launcher_ui/alert_window.h"

namespace Engine {
class Window;
}
namespace Host {
class StandInHost;
}

namespace App {

struct ClientOptions {
    std::string PackageFolder;
    std::string DataFolder;
    bool Headless = false;
    Engine::Platform Platform = Engine::Platform::Android;
    int ScreenWidth = 1280;
    int ScreenHeight = 720;
    std::string HostLog;                              // a file for the host's calls; empty for none
    std::optional<Game::AlertWindow::Choice> Alerts;  // tapped whenever the launcher's alert shows
};

// The whole client on a desktop: the engine, the stand-in host and, unless headless, a window. One at a time.
class Client {
public:
    // Loads the launch scene; the launch then goes on with the runtime's frames. Throws an error whose
    // message tells the user what is wrong.
    explicit Client(const ClientOptions& options);
    // Quits: when it returns, no thread of the client is left.
    ~Client();

    Engine::Runtime& Runtime() { return mRuntime; }
    // Writes the last frame as a PNG file.
    static void SaveScreenshot(const std::string& path);

private:
    void Start(const ClientOptions& options);
    void Shutdown();

    Engine::Runtime mRuntime;
    std::unique_ptr<Host::StandInHost> mHost;
    std::unique_ptr<Engine::Window> mWindow;
};

// Taps a button of the launcher's alert as a finger would. False when the alert is not shown, or the pointer
// is still busy.
bool TapAlert(Game::AlertWindow::Choice choice);

}  // namespace App
