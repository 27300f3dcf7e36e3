#pragma once

#include "host/stand_in_host.h"
#include "launcher_ui/alert_window.h"
#include "tests/support/game_source.h"
#include "tests/support/test_context.h"

namespace Testing {

// Gives a minimal game the alert window that an UpdateLaunch needs.
void AddAlertWindow(const GameSource& game);

// The part of a launch that brings a data folder up to date, in this process and on a stepped clock: the
// stand-in host, the base setting, the alert window, and then the patch update.
class UpdateLaunch : public TestContext {
public:
    enum class Downloader { Host, OwnThreads };
    enum class Stop { Ended, Asked, Stuck };

    UpdateLaunch(const std::string& package, const std::string& dataFolder, Downloader downloader,
                 Support::Json hostSettings = Support::Json::object());
    ~UpdateLaunch();

    // `version` is what the remote settings name; without one the patch list is asked.
    void Start(const std::string& version = {});
    // Steps until the update has ended or the alert is up.
    Stop Wait();
    Stop Run(const std::string& version = {}) {
        Start(version);
        return Wait();
    }
    // Presses the alert's submit button and waits again.
    Stop Retry();
    void Press(Game::AlertWindow::Choice choice);

    Host::StandInHost StandIn;
    int Ends = 0;  // of the update
};

}  // namespace Testing
