/*
 * Plays the updating part of a launch inside the test process. The constructor builds the scene
 * objects that the launch looks for and runs the version and base-setting processors until the
 * alert window is loaded. Start then hands a version to an asset updater, and Wait steps the clock
 * until the updater's callback or the alert tells how it stopped. Retry and Press answer the alert
 * through its own buttons.
 */
#include "tests/support/update_launch.h"

#include "core/launch/steps/base_setting_processor.h"
#include "core/launch/steps/local_processors.h"
#include "core/loader/loader_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "launcher_ui/component_types.h"
#include "patch/bridge/down_component.h"
#include "patch/update/asset_updater.h"
#include "support/error.h"
#include "tests/support/archive_settings.h"
#include "tests/support/installation.h"

namespace Testing {

void AddAlertWindow(const GameSource& game) {
    const Support::Json label = Support::ParseJson(R"({"name": "Text", "components": [{"type": "Text"}]})");
    Support::Json window = {{"name", "Alert"}, {"children", {label, label}}};
    // Both texts begin as copies of one label. Renaming the second leaves a "Text" and a "TipsTxt"
    // side by side.
    window["children"][1]["name"] = "TipsTxt";
    for (const char* name : {"SubmitButton", "CancleButton"}) {
        window["children"].push_back({{"name", name},
                                      {"components", Support::ParseJson(R"([{"type": "Button"}])")},
                                      {"children", Support::Json::array({label})}});
    }
    game.Write("assets/Prefabs/LoadingPage/UpdateAlertWindow.prefab", Support::ToJsonText(window));
}

UpdateLaunch::UpdateLaunch(const std::string& package, const std::string& dataFolder, Downloader downloader,
                           Support::Json hostSettings)
    : TestContext({.PackageFolder = package, .DataFolder = dataFolder}),
      StandIn({std::move(hostSettings), dataFolder}) {
    UseArchiveSettingsOf(package);
    Game::RegisterLauncherTypes();
    Engine::GameObject::Create("DownComponent")->AddComponent<Game::DownComponent>();
    Context->LoaderManager = &Engine::GameObject::Create("Loader")->AddComponent<Game::LoaderManager>();
    Context->CanvasContainer = Engine::GameObject::Create("CanvasContainer");
    Context->BaseCanvas = Engine::GameObject::Create("BaseCanvas");
    Context->DownloadVarJava = downloader == Downloader::Host;

    bool isReady = false;
    const auto baseSetting = std::make_shared<Game::BaseSettingProcessor>(*Context);
    // The end event only asks for the window to load, so the wait below also checks Valid(). The
    // constructor therefore returns with a window that Wait can query, or throws with the log.
    baseSetting->AddEndEvent([&] {
        Context->GetAlertWindow().Load();
        isReady = true;
    });
    Context->SequenceRunProcessors({std::make_shared<Game::OpenVersionProcessor>(*Context), baseSetting});
    if (!StepUntil([&] { return isReady && Context->GetAlertWindow().Valid(); }))
        throw Support::Error("the launch did not get ready: {}", Log.Text());
}

UpdateLaunch::~UpdateLaunch() {
    Context->OnDestroy();       // while the host is still there to be stopped
    ArchiveSettings::Forget();  // the next test reads its own
}

void UpdateLaunch::Start(const std::string& version) {
    Context->RemoteResVersion = version;
    // Nothing sets Ends back to zero, so one object can tell the end of one update; a second needs
    // a new UpdateLaunch.
    std::make_shared<Game::AssetUpdater>(*Context, [this] { ++Ends; })->DoCheck();
}

UpdateLaunch::Stop UpdateLaunch::Wait() {
    // Steps of 0.05 within 60 make about 1200 of them before an update counts as Stuck.
    constexpr double kTick = 0.05;
    constexpr double kPatience = 60;
    if (!StepUntil([&] { return Ends > 0 || Context->GetAlertWindow().IsShown(); }, kTick, kPatience))
        return Stop::Stuck;
    // The end has precedence: an update that ended while the alert was up is Ended, not Asked.
    return Ends > 0 ? Stop::Ended : Stop::Asked;
}

UpdateLaunch::Stop UpdateLaunch::Retry() {
    Press(Game::AlertWindow::Choice::Submit);
    return Wait();
}

void UpdateLaunch::Press(Game::AlertWindow::Choice choice) {
    Context->GetAlertWindow().ButtonOf(choice)->GetComponent<Engine::Button>()->OnClick->Invoke();
}

}  // namespace Testing
