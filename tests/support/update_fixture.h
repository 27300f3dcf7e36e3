#pragma once

#include <gmock/gmock.h>

#include "support/files.h"
#include "tests/support/archive_settings.h"
#include "tests/support/http_server.h"
#include "tests/support/installation.h"
#include "tests/support/update_launch.h"

namespace Testing {

// A small game in three versions on a test server. From v1 to v2 one file changes, a large one changes, one
// is added and one dropped; v3 changes the first again and drops the added one.
class UpdateFixture : public testing::Test {
protected:
    using Downloader = UpdateLaunch::Downloader;
    using Stop = UpdateLaunch::Stop;

    static constexpr int kLargeAbove = 5000;
    static constexpr const char* kChanged = "a$changed.txt.single";
    static constexpr const char* kLarge = "a$large.txt.single";

    void Publish(const char* names = kScrambledNames) {
        server.ServeFolder(game.Cdn());
        game.EditSettings(names);
        AddAlertWindow(game);
        game.Write("maps/1.map", "a map");
        game.Write("assets/a/dropped.txt", "dropped");
        game.Write("assets/a/changed.txt", "one");
        game.Write("assets/a/large.txt", "small at first");
        game.Pack("v1", server.Url());

        game.Remove("assets/a/dropped.txt");
        game.Write("assets/a/added.txt", "added");
        game.Write("assets/a/changed.txt", "two");
        game.Write("assets/a/large.txt", Noise(kLargeAbove + 1000));
        game.Pack("v2", server.Url());

        game.Remove("assets/a/added.txt");
        game.Write("assets/a/changed.txt", "three");
        game.Pack("v3", server.Url());
    }

    // The launch before it ends first.
    UpdateLaunch& Launch(const std::string& package, const std::string& folder,
                         Support::Json hostSettings = Support::Json::object()) {
        launch.emplace(package, folder, downloader, std::move(hostSettings));
        (*launch)->UseRangeRequestSize = kLargeAbove;
        return *launch;
    }
    UpdateLaunch& Launch() { return Launch(game.Package(), data); }

    // The promise: a launch against a healthy server ends, unasked, with exactly its files.
    void ExpectNextLaunchInstalls(const std::string& version, const std::string& folder) {
        server.ClearScripts();
        EXPECT_EQ(Launch(game.Package(), folder).Run(version), Stop::Ended);
        EXPECT_THAT(InstallationFaults(game, folder, version), testing::IsEmpty())
            << "on the way to " << version;
    }

    std::string Md5Of(const char* path, const char* version = "v2") const {
        return game.Manifest(version).Find(path)->md5;
    }

    ForgetArchiveSettings forgetSettings;
    Downloader downloader = Downloader::Host;
    HttpServer server;
    GameSource game{GameSource::Start::Minimal};
    TempFolder scratch{TempFolder::Medium::Memory};
    const std::string data = scratch / "data";
    std::optional<UpdateLaunch> launch;
};

}  // namespace Testing
