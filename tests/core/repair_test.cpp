/*
 * Checks that clearing the downloaded data deletes the right files in the right order, and that
 * quitting goes through even when something on the way fails. A fixture writes a small
 * installation, a test runs ClearDownload or RestoreClient on it, and the files left over are
 * compared. IsQuit doubles as the stop signal for writers, so several tests check its value
 * afterwards.
 */
#include <gmock/gmock.h>

#include "binding/error.h"
#include "engine/runtime/engine_log.h"
#include "patch/store/download_workers.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/archive_settings.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using testing::ElementsAre;

class Repair : public testing::Test {
protected:
    void Install() {
        for (const char* name :
             {"res/1A/archive", "res/_version.json", "res/last_version.json", "res/en_version.json",
              "res/fr_version.json", "res/first_setup.tag", "res/first_setup_all.tag", "res/base.json",
              "res/lua.single", "res/lua.single.manifest", "res/data.single", "res/data_en.single",
              "tmp/update_patch/patchlog", "tmp/other"})
            ctx.Folder.Write(std::string("data/") + name, "1");
    }
    std::vector<std::string> Files() { return Support::ListFiles(ctx->LocalPath); }

    Testing::TestContext ctx;
    Testing::RecordingHost host;
    Testing::ArchiveSettings settings{R"({"NameMap": {
        "baseSetting": {"StreamingName": "base.json", "LocalName": "base.json"},
        "lua": {"StreamingName": "lua.single", "LocalName": "lua.single"},
        "luaData": {"StreamingName": "data.single", "LocalName": "data.single"}}})"};
};

TEST_F(Repair, TheLightFormKeepsTheArchives) {
    Install();
    // The last entry is not a plain language name. Joined to the res folder it would point at
    // data/escape_version.json, written below, and that file must survive. The fr version file
    // stays too, since fr is not in the list.
    ctx->UpdateSupportLanguage("cn|en|../escape");
    ctx.Folder.Write("data/escape_version.json", "1");
    ctx->ClearDownload(false, false);
    EXPECT_THAT(Files(),
                ElementsAre("escape_version.json", "res/1A/archive", "res/fr_version.json", "tmp/other"));
}

TEST_F(Repair, WaitsForTheWritersBeforeItDeletesAndRestoresTheStopSignal) {
    // Both starting values are tried, because ClearDownload must put back the earlier value and
    // not simply clear the flag.
    for (const bool wasQuit : {false, true}) {
        Install();
        ctx->IsQuit = wasQuit;
        // Writes a file while ClearDownload waits for the writers. IsQuit is already true at that
        // point, and the empty listing afterwards shows that deleting starts only once this write
        // is over.
        const DownloadWorkers writer([&] {
            EXPECT_TRUE(ctx->IsQuit);
            ctx.Folder.Write("data/res/last_write", "1");
        });
        ctx->ClearDownload(true, true);
        EXPECT_THAT(Files(), ElementsAre());
        EXPECT_EQ(ctx->IsQuit, wasQuit);
    }
}

TEST_F(Repair, CutShortAtAnyPointItLeavesAWholeInstallationOrNoTag) {
    for (const bool deleteResDir : {false, true}) {
        for (int failAt = 0, done = false; !done; ++failAt) {
            Install();
            // Fails one file operation per round: the first when failAt is 0, the second when it
            // is 1, and so on. The loop ends when a run finishes before its failing operation is
            // reached.
            Support::SetFileHook([left = failAt](auto, const std::string&) mutable {
                if (left-- == 0)
                    throw Support::FileError("cut short");
            });
            try {
                ctx->ClearDownload(deleteResDir, true);
                done = true;
            } catch (const Support::FileError&) {
            }
            // Removed before the checks and the next Install, which work with files themselves.
            Support::SetFileHook({});
            // Install writes 14 files. If 13 are left, the missing one must be first_setup.tag; if
            // fewer are left, both tags must be gone. A half-deleted installation therefore never
            // carries a tag.
            if (Files().size() < 13)  // more than one tag is gone
                EXPECT_THAT(Files(), testing::Each(testing::Not(testing::EndsWith(".tag")))) << failAt;
            if (Files().size() == 13)
                EXPECT_FALSE(Support::FileExists(ctx->LocalResPath + "/first_setup.tag")) << failAt;
            EXPECT_FALSE(ctx->IsQuit);
        }
    }
}

TEST_F(Repair, QuitsEvenWhenTheScriptsHookFails) {
    Install();
    const Testing::TestScripts lua;
    ASSERT_TRUE(lua.Passes("UtilsBase = {RestoreClient = function() error('broken') end}"));
    try {
        ctx->RestoreClient();
        ADD_FAILURE() << "no error";
    } catch (const Support::Error& error) {
        // A new error of the same message, with the script's own inside it.
        EXPECT_THAT(error.what(), testing::HasSubstr("broken"));
        try {
            std::rethrow_if_nested(error);
            ADD_FAILURE() << "no inner error";
        } catch (const Binding::ScriptError& inner) {
            EXPECT_STREQ(inner.what(), error.what());
        }
    }
    EXPECT_THAT(Files(), ElementsAre());
    EXPECT_TRUE(Engine::Runtime::IsQuitting());
    EXPECT_TRUE(ctx->IsQuit);
}

TEST(Quit, QuitsAndLogsTheErrorWhenItsOwnLogLineFails) {
    Testing::TestContext ctx;
    std::string log;
    Engine::RedirectLog([&](std::string_view line) {
        // Only this line fails, so the later report of the error can still reach the string.
        if (line.find("App Quit") != std::string_view::npos)
            throw Support::Error("the log is full");
        log += line;
    });
    EXPECT_NO_THROW(Game::GameContext::Quit());
    // The callback refers to the local string, so it must be taken out before the test returns.
    Engine::RedirectLog(nullptr);
    EXPECT_TRUE(Engine::Runtime::IsQuitting());
    EXPECT_THAT(log, testing::HasSubstr("the log is full"));
}

}  // namespace
}  // namespace Game
