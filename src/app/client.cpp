/*
 * Brings the client up on a desktop and takes it down again. Prepare loads the package settings
 * and builds the options from which the runtime member is made; Start then adds the host, the
 * window and the alert tapper, registers the types and loads the launch scene. Shutdown serves
 * both the destructor and a failed start, so it has to cope with a client that is only half built.
 */
#include "app/client.h"

#include <filesystem>

#include "core/base/timer_manager.h"
#include "core/behaviours/custom_player_loop.h"
#include "core/behaviours/game_enter.h"
#include "core/behaviours/game_reset.h"
#include "core/component_types.h"
#include "core/context/game_context.h"
#include "engine/platform/input.h"
#include "engine/platform/window.h"
#include "engine/render/rendering.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/package_settings.h"
#include "engine/scene/scenes.h"
#include "engine/ui/events/raycaster.h"
#include "host/stand_in_host.h"
#include "script/host/lua_svr_manager.h"
#include "support/error.h"
#include "support/files.h"

namespace App {
namespace {

using Engine::PackageSettings;

// Made last, so it is the last to hear of the quit and the last to be destroyed. The client thus comes down
// in the order of a soft restart: managers, scene objects, script VM.
class Finale final : public Engine::Behaviour {
    ENGINE_OBJECT(Finale, Engine::Behaviour);

private:
    void OnApplicationQuit() override { Game::GameReset::DisposeManagers(); }
    void OnDestroy() override { Game::LuaSvrManager::GetInstance()->Dispose(); }
};

std::string FullPath(const std::string& folder) {
    // canonical throws for a path that does not exist, so both folders must be there before this
    // is called.
    return std::filesystem::canonical(folder).string();
}

Engine::RuntimeOptions Prepare(const ClientOptions& options) {
    if (!Support::FolderExists(options.PackageFolder))
        throw Support::FileError("there is no package folder {}", options.PackageFolder);
    // Loaded first, because the Text calls below read from these settings.
    PackageSettings::Load(options.PackageFolder);
    Support::CreateFolders(options.DataFolder);

    Engine::RuntimeOptions runtime{.PackageFolder = FullPath(options.PackageFolder),
                                   .DataFolder = FullPath(options.DataFolder),
                                   .TargetPlatform = options.Platform,
                                   .ScreenWidth = options.ScreenWidth,
                                   .ScreenHeight = options.ScreenHeight};
    // The current value of each field is passed in as the fallback.
    runtime.Identifier = PackageSettings::Text("app/identifier", runtime.Identifier);
    runtime.Version = PackageSettings::Text("app/version", runtime.Version);
    runtime.SystemLanguage = PackageSettings::Text("app/system_language", runtime.SystemLanguage);
    return runtime;
}

void LoadLaunchScene(Engine::Scenes& scenes) {
    // The engine only logs what a behaviour throws when it wakes.
    std::string reason = "it holds no GameEnter";
    const auto listener =
        Engine::AddLogListener([&](const std::string& message, auto&, Engine::LogType type) {
            // A later exception replaces an earlier one, so the last one logged becomes the
            // reason.
            if (type == Engine::LogType::Exception)
                reason = message;
        });
    // The listener refers to a local of this function, so it has to be removed on every way out,
    // also when LoadNow throws.
    const Support::ScopeExit stopListening([listener] { Engine::RemoveLogListener(listener); });
    scenes.LoadNow(Game::GameEnter::kScene);
    if (!Game::GameContext::GetInstance().IsActivated())
        throw Support::Error(reason);
}

}  // namespace

Client::Client(const ClientOptions& options) : mRuntime(Prepare(options)) {
    try {
        Start(options);
    } catch (const std::exception&) {
        // No destructor runs for an object whose constructor throws, so the teardown is done here
        // before the error goes on.
        Shutdown();
        throw;
    }
}

Client::~Client() {
    Shutdown();
}

void Client::Start(const ClientOptions& options) {
    const Support::Json answers = PackageSettings::Get("host");
    // The host gets an empty object when the settings give null for it.
    mHost = std::make_unique<Host::StandInHost>(
        Host::StandInHost::Options{.settings = answers.is_null() ? Support::Json::object() : answers,
                                   .dataFolder = mRuntime.Options.DataFolder,
                                   .logFile = options.HostLog});
    if (!options.Headless)
        mWindow = std::make_unique<Engine::Window>(PackageSettings::Text("app/title", "Morvane"));
    // The choice is copied into the callback, which therefore does not depend on the options after
    // Start returns.
    if (options.Alerts)
        mRuntime.Loop.Add(Engine::Phase::EndOfFrame, "TapAlerts",
                          [choice = *options.Alerts] { TapAlert(choice); });

    Game::CustomPlayerLoop::RuntimeInit();
    Game::RegisterClientTypes();
    try {
        LoadLaunchScene(mRuntime.Scene());
    } catch (const std::exception& error) {
        // Adds the package folder to the reason, since this message is what the user gets to read.
        throw Support::Error("the package {} has no readable launch scene: {}", options.PackageFolder,
                             error.what());
    }
}

void Client::Shutdown() {
    mWindow.reset();
    // Set before the runtime shuts down, so that code run by the shutdown can already see that
    // this is a quit.
    Game::GameContext::GetInstance().IsQuit = true;
    // Created only now, because its work has to come after that of the objects that exist already.
    Engine::GameObject::Create("Finale")->AddComponent<Finale>();
    mRuntime.Shutdown();
    // Whatever asked for these on its way out has made new ones.
    Game::GameContext::GetInstance().Dispose();
    Game::TimerManager::GetInstance()->Dispose();
}

void Client::SaveScreenshot(const std::string& path) {
    Support::ReplaceFile(path, Engine::EncodePng(Engine::Rendering::Get().Screenshot()),
                         Support::Durability::Deferred);
}

bool TapAlert(Game::AlertWindow::Choice choice) {
    const Game::AlertWindow& alert = Game::GameContext::GetInstance().GetAlertWindow();
    Engine::Input& input = Engine::Input::Get();
    // Waiting until the earlier reports are used up keeps taps from piling up while the alert
    // stays on the screen, as this may be called in each frame.
    if (!alert.IsShown() || !alert.ButtonOf(choice) || input.HasPendingReports())
        return false;
    input.Tap(Engine::ScreenCenterOf(*alert.ButtonOf(choice)));
    return true;
}

}  // namespace App
