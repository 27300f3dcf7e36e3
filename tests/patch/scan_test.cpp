/*
 * Checks the scan that collects the file names below a folder, either in slices on the main thread
 * or on worker threads. Start runs a scan over a temporary tree and keeps it in steps, so several
 * can be under way at once and their sets stay valid. The shared counter ends tells whether each
 * scan reported its end once, and ticking the context moves the scans on.
 */
#include "patch/scan/scan_local_dir_processor.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/test_context.h"

namespace Game {
namespace {

class Scan : public testing::Test {
protected:
    // The returned set belongs to the step, which the fixture keeps until the test is over. The
    // end must be reported on the thread that called Start, whatever threads did the scan.
    LocalFileSet& Start(ScanLocalDirArgs args) {
        args.RootPath = tree.Path();
        auto& step = steps.emplace_back(std::make_shared<ScanLocalDirProcessor>(
            std::make_shared<ScanLocalDirArgs>(std::move(args)), [this, main = std::this_thread::get_id()] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                ++ends;
            }));
        step->Deal();
        return *step->FileDict();
    }

    Testing::TempFolder tree;
    Testing::TestContext context;
    std::vector<std::shared_ptr<ScanLocalDirProcessor>> steps;
    size_t ends = 0;
};

TEST_F(Scan, EveryModeFindsTheSameNamesAndEndsOnceEvenSideBySide) {
    for (const char* file : {"top", "1/a", "1/same", "2/same", "2/deep/er/b"})
        tree.Write(file, "");
    Support::CreateFolders(tree / "empty");
    // The link leads back to the root, so a scan that followed it would go round in circles. It is
    // counted as the name loop instead.
    std::filesystem::create_directory_symlink(tree.Path(), tree / "1/loop");
    for (const bool useInfo : {false, true}) {
        for (const auto& [speed, threads] : {std::pair(0, 0), {2, 0}, {0, 1}, {0, 4}, {0, 15}})
            Start({.ScanSpeed = speed, .ThreadCount = threads, .UseInfoMode = useInfo});
    }
    ASSERT_TRUE(context.StepUntil([&] { return ends >= steps.size(); }));
    context.Tick(3);
    EXPECT_EQ(ends, steps.size());
    // For each of the two info modes, the request for 4 threads adds 4 lines, the one for 15 only
    // 10, and the one for a single thread none: 28 in all.
    EXPECT_EQ(context.Log.Count("[ThreadScanHandler.ThreadData] Cancel task, task: "), 2 * (4 + 10))
        << "every worker stops, and once";
    for (const auto& step : steps)
        EXPECT_THAT(step->FileDict()->Names(), testing::ElementsAre("a", "b", "loop", "same", "top"));
}

TEST_F(Scan, ASliceTakesNoMoreThanItsBudget) {
    for (int i = 0; i < 25; ++i)
        tree.Write(std::to_string(i), "");
    const LocalFileSet& names = Start({.ScanSpeed = 10});
    // The first slice of 10 is taken inside Deal, before any tick. The 25th name is there after
    // two ticks, but the end comes with the third.
    for (const size_t count : {10, 20, 25}) {
        EXPECT_EQ(names.Count(), count);
        EXPECT_EQ(ends, 0u);
        context.Tick();
    }
    EXPECT_EQ(ends, 1u);
}

TEST_F(Scan, AFolderThatVanishesIsPassedOverOrStartsTheFallback) {
    for (const bool useFallback : {false, true}) {
        for (const char* file : {"top", "gone/a", "kept/b"})
            tree.Write(file, "");
        const LocalFileSet& names = Start({.ScanSpeed = 10, .UseInfoMode = true, .UseFallback = useFallback});
        // The folder goes after the scan has begun and before its next slice. Both settings find
        // the same files; only the log tells that the fallback ran.
        Support::RemoveFolder(tree / "gone");
        context.Tick(6);
        EXPECT_EQ(ends, steps.size());
        EXPECT_THAT(names.Names(), testing::ElementsAre("b", "top"));
        EXPECT_EQ(context.Log.Has("Scan  cause Error, exception: "), useFallback);
    }
}

TEST_F(Scan, AMissingRootEndsAtOnceAndARestartEndsNothing) {
    Start({.ThreadCount = 4});
    Start({.ThreadCount = 1});
    // The two scans are still open here. A restart drops them, so their callbacks must not run
    // later.
    context.Restart();
    context.Tick(3);
    EXPECT_EQ(ends, 0u);

    Support::RemoveFolder(tree.Path());
    // With no root to scan, the end comes from within Deal, without a tick.
    Start({.ThreadCount = 4});
    EXPECT_EQ(ends, 1u);
    EXPECT_THROW(ScanLocalDirProcessor(nullptr, {}), Support::ArgumentError);
}

}  // namespace
}  // namespace Game
