#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "app/client.h"
#include "core/context/game_context.h"
#include "tests/support/archive_settings.h"
#include "tests/support/client_program.h"
#include "tests/support/log_capture.h"

namespace Testing {

// The whole client in the test's own process, headless and stepped by hand, so that the launch's pauses
// take no real time. Servers and workers do.
//
//     TestClient client(game.Package(), game.Folder / "data");
//     ASSERT_TRUE(client.StepUntilPlaying());
//     EXPECT_TRUE(client.Passes("equal(ctx.ResVersion, 'v1')"));
class TestClient {
public:
    TestClient(std::string package, std::string data, App::ClientOptions options = {});

    // Frames of one manager tick each.
    void Step(int frames = 1);
    // False when the client quits first, or after `realSeconds`.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& done, double realSeconds = 90);
    [[nodiscard]] bool StepUntilLogged(std::string_view text, int count = 1);
    // Until the scene "Main" has handed the game to the scripts.
    [[nodiscard]] bool StepUntilPlaying();
    [[nodiscard]] bool StepUntilAlert();
    // Taps a button of the alert, which must be shown, and steps until the tap is over.
    void Tap(Game::AlertWindow::Choice choice);

    // Runs a chunk in the client's VM, with the helpers of TestScripts.
    testing::AssertionResult Passes(std::string_view chunk) const;
    // The current context, which a restart replaces.
    Game::GameContext* operator->() const { return &Game::GameContext::GetInstance(); }

private:
    // What the client read from its package goes with it, as it would with its process.
    ForgetArchiveSettings mForgetSettings;

public:
    LogCapture Log;
    App::Client Client;
};

}  // namespace Testing
