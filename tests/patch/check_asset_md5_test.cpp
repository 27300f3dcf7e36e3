/*
 * Damages files of an installed game and checks that the MD5 step finds them, downloads them again
 * and leaves the rest alone. The fixture installs v2 over the package, so the files lie in the
 * local folder, and then clears the server's request log. Tests spoil files, start the step from
 * C++ or Lua, and advance the launch until the end callback has run. The suite runs once with
 * plain and once with scrambled file names.
 */
#include <filesystem>

#include <unistd.h>

#include "asset/naming/asset_paths.h"
#include "patch/store/asset_store.h"
#include "patch/verify/check_asset_md5_processor.h"
#include "support/digest.h"
#include "support/paths.h"
#include "tests/support/test_scripts.h"
#include "tests/support/update_fixture.h"

namespace Testing {
namespace {

using Game::CheckAssetMd5Processor;

class CheckAssetMd5 : public UpdateFixture, public testing::WithParamInterface<const char*> {
protected:
    CheckAssetMd5() {
        server.ServeFolder(game.Cdn());
        game.EditSettings(GetParam());
        AddAlertWindow(game);
        // The package's files stay in the package: a patch brings them into the folder.
        for (const char* version : {"v1", "v2"}) {
            // Each file repeats the first letter of its name 300 times and adds the version, so
            // "cut" in v2 is 300 times 'c' and then "v2". The contents, and so the MD5s, all
            // differ, which matters because requests are counted by MD5.
            for (const char* name : {"flipped", "cut", "whole", "other"})
                game.Write(fmt::format("assets/a/{}.txt", name), std::string(300, name[0]) + version);
            game.Pack(version, server.Url());
        }
        EXPECT_EQ(Launch().Run("v2"), Stop::Ended);
        EXPECT_THAT(InstallationFaults(game, data, "v2"), testing::IsEmpty());
        server.ClearRequests();
    }

    // Goes through the v2 manifest, since the name on disk depends on the naming scheme. The entry
    // is dereferenced unchecked, so the name must be one the fixture packed.
    std::string FileOf(const char* name) const {
        const auto entry = game.Manifest("v2").Find(fmt::format("a${}.txt.single", name));
        return Game::AssetStore::LocalPath((*launch)->LocalResPath, *entry);
    }
    std::string Md5Of(const char* name) const {
        return game.Manifest("v2").Find(fmt::format("a${}.txt.single", name))->md5;
    }
    void SpoilTwoFiles() const {
        Spoil(FileOf("flipped"), Damage::FlipAByte);
        Spoil(FileOf("cut"), Damage::Cut);
    }

    // A null set and a null manifest make the step examine the whole installation with the
    // launch's own manifest. The result may be dropped: a started step still runs to its end, as
    // several tests rely on.
    std::shared_ptr<CheckAssetMd5Processor> Start(
        CheckAssetMd5Processor::CheckAsssetMd5ProgressHandler progress = {}) {
        auto step = std::make_shared<CheckAssetMd5Processor>();
        step->Init([this] { ++ends; }, nullptr, nullptr, std::move(progress));
        step->Deal();
        return step;
    }

    int ends = 0;
};

TEST_P(CheckAssetMd5, AFlippedByteAndACutFileAreFoundAndFetchedAgainAndNothingElseIs) {
    SpoilTwoFiles();
    std::vector<std::tuple<int, int, int>> reports;
    const auto step = Start([&](int now, int total, int phase) { reports.emplace_back(now, total, phase); });
    ASSERT_TRUE(launch->StepUntil([&] { return ends > 0; }, 0.05, 30)) << launch->Log.Text();
    // Extra ticks after the end would reveal a second call of the end handler.
    launch->Tick(10);
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(InstallationFaults(game, data, "v2"), testing::IsEmpty());
    EXPECT_EQ(server.Count(Md5Of("flipped")), 1u);
    EXPECT_EQ(server.Count(Md5Of("cut")), 1u);
    EXPECT_EQ(server.Count(Md5Of("whole")), 0u);
    ASSERT_FALSE(reports.empty());
    // The last report is 2 of 2 files in phase 2, the fetching, one for each spoiled file.
    EXPECT_EQ(reports.back(), std::tuple(2, 2, 2));
    EXPECT_FALSE(CheckAssetMd5Processor::isRuning);
}

// Both files fail three times, one with status 500 and one with a corrupt body that the MD5
// rejects. The fourth request succeeds, hence the count of 4.
TEST_P(CheckAssetMd5, AFailingRepairIsTriedAgainAndAWrongCopyNeverReplacesTheFile) {
    SpoilTwoFiles();
    server.Script(Md5Of("flipped"), {.status = 500, .times = 3});
    server.Script(Md5Of("cut"), {.corrupt = true, .times = 3});
    Start();
    ASSERT_TRUE(launch->StepUntil([&] { return ends > 0; }, 0.05, 60)) << launch->Log.Text();
    EXPECT_THAT(InstallationFaults(game, data, "v2"), testing::IsEmpty());
    EXPECT_EQ(server.Count(Md5Of("flipped")), 4u);
}

TEST_P(CheckAssetMd5, AFileThatCannotBeReadIsAMismatchAndIsFetchedAgain) {
    const std::string file = FileOf("whole");
    // A link to itself cannot be opened by anyone; a file without rights stops only other users than root.
    std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"a link to itself", [&] {
             std::filesystem::remove(file);
             std::filesystem::create_symlink(std::string(Support::FileNameOf(file)), file);
         }}};
    if (::geteuid() != 0)
        ways.emplace_back("no right to read",
                          [&] { std::filesystem::permissions(file, std::filesystem::perms::none); });
    for (size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(ways[way].first);
        ways[way].second();
        // Confirms that the file really is unreadable before the step sees it; otherwise a round
        // could pass without testing anything.
        ASSERT_THROW(Support::Md5HexOfFile(file), std::exception);
        ends = 0;
        Start();
        ASSERT_TRUE(launch->StepUntil([&] { return ends > 0; }, 0.05, 30)) << launch->Log.Text();
        // Requests are not cleared between rounds, so the count is 1 after the first way and 2
        // after the second.
        EXPECT_EQ(server.Count(Md5Of("whole")), way + 1);
        EXPECT_FALSE(std::filesystem::is_symlink(file));
        EXPECT_THAT(InstallationFaults(game, data, "v2"), testing::IsEmpty());
    }
}

// A count of 0 or -3 taken literally would check nothing per tick and never finish. The second
// Start must not lose its callback either: ends reaches 2 only if both steps report. The files are
// spoiled again for the next round.
TEST_P(CheckAssetMd5, ANonPositiveCountPerTickAndASecondStartBothEnd) {
    SpoilTwoFiles();
    for (const int perTick : {0, -3}) {
        ends = 0;
        (*launch)->CheckAssetMd5Num = perTick;
        Start();
        Start();  // while the first runs
        ASSERT_TRUE(launch->StepUntil([&] { return ends == 2; }, 0.05, 30)) << perTick;
        EXPECT_THAT(InstallationFaults(game, data, "v2"), testing::IsEmpty());
        SpoilTwoFiles();
    }
}

TEST_P(CheckAssetMd5, ScriptsRunTheCheckWithTheirOwnListAndHearItsProgress) {
    SpoilTwoFiles();
    const TestScripts lua;
    ASSERT_TRUE(lua.Passes(R"(
        steps = {}
        local step = Game.Logic.CheckAssetMd5Processor()
        step:Init(function() ended = true end, nil, nil, function(now, total, step) steps[#steps + 1] = step end)
        step:Deal()
    )"));
    // The Lua global stays nil until the script's end function sets it, so polling it tells when
    // the step is done.
    ASSERT_TRUE(launch->StepUntil([&] { return !lua.Eval("ended").IsNil(); }, 0.05, 30))
        << launch->Log.Text();
    EXPECT_THAT(InstallationFaults(game, data, "v2"), testing::IsEmpty());
    // Phase 1 is the check and phase 2 the fetching. ABVersion is global state: setting Version to
    // 2 also makes the suffix "2", and Enabled and Suffix are put back at the end for later tests.
    ASSERT_TRUE(lua.Passes(R"(
        equal(steps[1], 1)
        equal(steps[#steps], 2)
        local AB = Game.Logic.ABVersion
        AB.Enabled = false
        equal(AB.CheckOpen(), false)
        AB.Version = 2
        equal({AB.Version, AB.GetVersion(), AB.GetSuffix()}, {2, 2, "2"})
        AB.Enabled = true
        equal(AB.CheckOpen(), true)
        AB.Suffix = "b"
        equal(AB.Suffix, "b")
        AB.Enabled = false
        AB.Suffix = ""
    )"));
}

TEST_P(CheckAssetMd5, AScriptsOwnSetOfNamesAndManifestAreCheckedAndOnlyItsDamageIsFetched) {
    SpoilTwoFiles();
    const TestScripts lua;
    // The set is keyed by the file's name on disk, not by its manifest path, so the names are
    // taken from the resolved local paths.
    lua.State->SetGlobal("flipped", std::string(Support::FileNameOf(FileOf("flipped"))));
    lua.State->SetGlobal("whole", std::string(Support::FileNameOf(FileOf("whole"))));
    lua.State->SetGlobal("ctx", (*launch)->shared_from_this());
    (*launch)->LocalAssetVersionReader = std::make_shared<const Game::VersionReader>(
        (*launch)->LocalResPath + "/_version.json", Game::VersionReader::ReaderEnum::Both);
    // A set is a table from name to boolean, so the plain list {flipped} is refused.
    // OpenAssetVersionReader follows whatever LocalAssetVersionReader is set to, which the swap to
    // the package's manifest and back shows.
    ASSERT_TRUE(lua.Passes(R"(
        local step = Game.Logic.CheckAssetMd5Processor()
        fails("boolean expected", step.Init, step, function() end, {flipped})
        -- The context's manifest is the script's to hold, to set back and to hand on.
        local manifest = ctx.LocalAssetVersionReader
        ctx.LocalAssetVersionReader = ctx.PackageAssetVersionReader
        assert(manifest and ctx.OpenAssetVersionReader ~= manifest)
        ctx.LocalAssetVersionReader = manifest
        equal(ctx.OpenAssetVersionReader, manifest)
        step:Init(function() ended = true end, {[flipped] = true, [whole] = false}, ctx.LocalAssetVersionReader)
        step:Deal()
    )"));
    ASSERT_TRUE(launch->StepUntil([&] { return !lua.Eval("ended").IsNil(); }, 0.05, 30))
        << launch->Log.Text();
    EXPECT_EQ(server.Count(Md5Of("flipped")), 1u);
    EXPECT_EQ(server.Count(Md5Of("whole")), 0u);
    EXPECT_EQ(server.Count(Md5Of("cut")), 0u);  // damaged, but not in the set
    EXPECT_THAT(InstallationFaults(game, data, "v2"), testing::ElementsAre(testing::HasSubstr("cut")));
}

// An empty set differs from a null one: null means every file, empty means none. A single report
// of 0 of 0 in phase 2 is given, and the server sees no request.
TEST_P(CheckAssetMd5, AnEmptySetRepairsNothingAndEndsOnTheFirstTick) {
    SpoilTwoFiles();
    std::vector<std::tuple<int, int, int>> reports;
    const auto step = std::make_shared<CheckAssetMd5Processor>();
    step->Init([this] { ++ends; }, std::make_shared<Game::LocalFileSet>(), nullptr,
               [&](int now, int total, int phase) { reports.emplace_back(now, total, phase); });
    step->Deal();
    launch->Tick(1);  // 50 ms
    EXPECT_EQ(ends, 1);
    launch->Tick(1);
    EXPECT_THAT(reports, testing::ElementsAre(std::tuple(0, 0, 2)));
    EXPECT_EQ(server.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(, CheckAssetMd5, testing::Values(kPlainNames, kScrambledNames),
                         [](const auto& info) {
                             // The parameter is a const char*, so this compares pointers; it works
                             // because Values received the same constant.
                             return std::string(info.param == kPlainNames ? "PlainNames" : "ScrambledNames");
                         });

}  // namespace
}  // namespace Testing
