/*
 * Runs the whole client inside a test by stepping its frames by hand. The waiting methods all go
 * through StepUntil, which alternates between checking a condition and running a frame until the
 * condition holds, the client quits or real time runs out.
 */
#include "tests/support/test_client.h"

#include "binding/state.h"
#include "core/behaviours/game_start.h"
#include "engine/scene/scenes.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_scripts.h"

namespace Testing {
namespace {

App::ClientOptions Completed(App::ClientOptions options, std::string package, std::string data) {
    // These three settings replace whatever the caller's options say.
    options.PackageFolder = std::move(package);
    options.DataFolder = std::move(data);
    options.Headless = true;
    return options;
}

}  // namespace

TestClient::TestClient(std::string package, std::string data, App::ClientOptions options)
    : Client(Completed(std::move(options), std::move(package), std::move(data))) {}

void TestClient::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame)
        Client.Runtime().Step(0.05);
}

bool TestClient::StepUntil(const std::function<bool()>& done, double realSeconds) {
    const auto isOver = [&] {
        if (done() || Engine::Runtime::IsQuitting())
            return true;
        Step();
        return false;
    };
    // The wait also ends when the client quits, so `done` is asked once more to tell success from
    // quitting. It must therefore stand being called again after it has held.
    return WaitUntil(isOver, realSeconds) && done();
}

bool TestClient::StepUntilLogged(std::string_view text, int count) {
    return StepUntil([&] { return Log.Count(text) >= count; });
}

bool TestClient::StepUntilPlaying() {
    const bool isInMain = StepUntil(
        [&] { return (*this)->Socket && Client.Runtime().Scene().ActiveName() == Game::GameStart::kScene; });
    // This extra frame runs even when the wait failed; the result is still that of the wait.
    Step();
    return isInMain;
}

bool TestClient::StepUntilAlert() {
    return StepUntil([&] { return (*this)->GetAlertWindow().IsShown(); });
}

void TestClient::Tap(Game::AlertWindow::Choice choice) {
    Step();
    EXPECT_TRUE(App::TapAlert(choice));
    Step(3);
}

testing::AssertionResult TestClient::Passes(std::string_view chunk) const {
    // No state is current before the scripts start, which gives a failed assertion here instead of
    // a crash.
    const auto state = Binding::State::Current();
    return state ? ScriptPasses(*state, chunk) : testing::AssertionFailure() << "there is no script VM";
}

}  // namespace Testing
