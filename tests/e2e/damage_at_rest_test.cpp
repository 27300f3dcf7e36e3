// The real client against a real nginx, over an installation of which one file that the client keeps of its
// own was damaged at rest: by a disk fault, or by a copy cut off on a file system that cannot rename
// atomically. The next launch must start the game with every archive whole.

#include <filesystem>

#include "support/files.h"
#include "tests/support/client_program.h"
#include "tests/support/installation.h"
#include "tests/support/nginx.h"
#include "tests/support/test_engine.h"

namespace Testing {
namespace {

using testing::IsEmpty;

constexpr const char* kOtherLanguage = "_luadata_en.single";

class DamageAtRest : public testing::Test {
protected:
    // An installation patched to v2, whose first screen says its name, kept aside.
    DamageAtRest() {
        game.EditSettings(R"({"subpackage": null})");
        for (const char* version : {"v1", "v2"}) {
            game.Write("lua/game/edition.lua", fmt::format("Edition = '{}'", version));
            game.Write("assets/changed.txt", version);
            game.Pack(version, nginx.Url());
        }
        ExpectLaunchRuns();
        std::filesystem::copy(data.Path(), sound.Path(), std::filesystem::copy_options::recursive);
    }

    void ExpectLaunchRuns() const {
        ClientProgram client(game.Package(), data.Path(), {"--alerts", "cancel"});
        ASSERT_TRUE(client.WaitForLine("The sample is running: v2"));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        EXPECT_THAT(InstallationFaults(game, data.Path(), "v2", {.ignoredPaths = {kOtherLanguage}}),
                    IsEmpty());
    }

    void RestoreSound() const {
        std::filesystem::remove_all(data.Path());
        std::filesystem::copy(sound.Path(), data.Path(), std::filesystem::copy_options::recursive);
    }

    // The archives of v2 that the launch asked the server for.
    std::vector<std::string> FetchedArchives() const {
        std::vector<std::string> fetched;
        for (const Game::VersionAssetPtr& entry : game.Manifest("v2")) {
            if (!entry->path.ends_with(".lua") && !entry->path.ends_with("_version.json") &&
                !nginx.Requests(entry->md5).empty())
                fetched.push_back(entry->path);
        }
        return fetched;
    }

    ForgetArchiveSettings forgetSettings;
    GameSource game;
    Nginx nginx{game.Cdn()};
    TempFolder data{TempFolder::Medium::Memory};
    TempFolder sound{TempFolder::Medium::Memory};
};

TEST_F(DamageAtRest, EachOwnFileHealsAtTheNextLaunch) {
    // A base setting that cannot be read stands for another application on a phone, which starts the folder
    // anew: only that one costs downloads.
    const std::pair<const char*, bool> files[] = {
        {"res/_version.json", false},    {"res/cn_version.json", false}, {"res/en_version.json", false},
        {"res/base_setting.json", true}, {"res/first_setup.tag", false}, {"preferences.json", false},
    };
    for (const auto& [file, fetchesArchives] : files) {
        for (const auto& [damage, how] : {std::pair{Damage::Halve, "cut in half"},
                                          {Damage::Empty, "emptied"},
                                          {Damage::FlipAByte, "a byte changed"}}) {
            SCOPED_TRACE(fmt::format("{}, {}", file, how));
            RestoreSound();
            ASSERT_TRUE(Support::FileExists(data / file));
            Spoil(data / file, damage);
            nginx.ClearRequests();
            ExpectLaunchRuns();
            EXPECT_EQ(FetchedArchives().empty(), !fetchesArchives);
        }
    }
}

}  // namespace
}  // namespace Testing
