// Cuts a first run with a small patch short at each of its file operations in turn.

#include <csignal>

#include "support/error.h"
#include "support/text.h"
#include "tests/support/child_process.h"
#include "tests/support/update_fixture.h"

namespace Testing {
namespace {

using testing::IsEmpty;

// The downloader, whether names are scrambled, and which share of the operations this test takes.
using Setup = std::tuple<UpdateLaunch::Downloader, bool, int>;
constexpr int kShares = 2;

class UpdateSweep : public UpdateFixture, public testing::WithParamInterface<Setup> {
protected:
    UpdateSweep() { downloader = std::get<0>(GetParam()); }
    ~UpdateSweep() override { Support::SetFileHook({}); }

    // Runs `strike` before the operation of that number. `operations` then tells whether it came.
    void Arm(int number, std::function<void(const std::string& path)> strike) {
        operations = 0;
        Support::SetFileHook([this, number, strike = std::move(strike)](auto, const std::string& path) {
            if (++operations == number)
                strike(path);
        });
    }

    // `cutShort` leaves its result in `data`, and returns false once there is no such operation.
    void Sweep(const std::function<bool(int number)>& cutShort) {
        Publish(std::get<1>(GetParam()) ? kScrambledNames : kPlainNames);
        int number = 1 + std::get<2>(GetParam());
        for (bool came = true; came && !HasFailure(); number += kShares) {
            SCOPED_TRACE(testing::Message() << "operation " << number);
            launch.reset();
            Support::RemoveFolder(data);
            came = cutShort(number);
        }
        EXPECT_GT(number, 60);
    }

    // The server may have stayed, rolled back or moved on.
    void ExpectThePromiseHolds(const std::string& folder) {
        if (RecordedVersion(game, folder) == "v2") {
            EXPECT_THAT(InstallationFaults(game, folder, "v2", {.allowLeftovers = true}), IsEmpty());
        }
        for (const char* version : {"v1", "v2", "v3"})
            ExpectNextLaunchInstalls(version, CopyOf(folder, "next"));
    }

    std::string CopyOf(const std::string& folder, const char* name) const {
        Support::RemoveFolder(scratch / name);
        std::filesystem::copy(folder, scratch / name, std::filesystem::copy_options::recursive);
        return scratch / name;
    }

    std::atomic<int> operations = 0;
};

TEST_P(UpdateSweep, AFailedFileOperationIsRetriedNowOrAtTheNextLaunch) {
    Sweep([&](int number) {
        Launch();
        Arm(number, [](const std::string& path) { throw Support::FileError("no room for {}", path); });
        const Stop stop = launch->Run("v2");
        const bool came = operations >= number;
        Support::SetFileHook({});

        const std::string asked = stop == Stop::Asked ? CopyOf(data, "asked") : "";
        EXPECT_EQ(stop == Stop::Asked ? launch->Retry() : stop, Stop::Ended);
        EXPECT_THAT(InstallationFaults(game, data, "v2"), IsEmpty());
        if (!asked.empty())
            ExpectThePromiseHolds(asked);
        return came;
    });
}

TEST_P(UpdateSweep, AKillAtAnyFileOperationIsMendedByTheNextLaunch) {
    // The victim is this very test, started again with its orders in the environment.
    constexpr const char* kOrders = "MORVANE_TEST_KILL";
    if (const char* text = std::getenv(kOrders)) {
        const std::vector<std::string> orders = Support::Split(text, "|");
        Launch(orders[1], orders[2]);
        Arm(std::stoi(orders[0]), [](const std::string&) { std::raise(SIGKILL); });
        EXPECT_EQ(launch->Run("v2"), Stop::Ended);
        return;
    }
    const auto& test = *testing::UnitTest::GetInstance()->current_test_info();
    Sweep([&](int number) {
        ChildProcess victim(
            {std::filesystem::read_symlink("/proc/self/exe"),
             fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name())},
            {fmt::format("{}={}|{}|{}", kOrders, number, game.Package(), data), "TMPDIR=" + scratch.Path()});
        const int status = victim.Wait();
        EXPECT_THAT(status, testing::AnyOf(0, 128 + SIGKILL)) << victim.Output();
        ExpectThePromiseHolds(data);
        return status != 0;
    });
}

INSTANTIATE_TEST_SUITE_P(All, UpdateSweep,
                         testing::Combine(testing::Values(UpdateLaunch::Downloader::Host,
                                                          UpdateLaunch::Downloader::OwnThreads),
                                          testing::Bool(), testing::Range(0, kShares)),
                         [](const testing::TestParamInfo<Setup>& setup) {
                             return fmt::format(
                                 "{}{}{}",
                                 std::get<0>(setup.param) == UpdateLaunch::Downloader::Host ? "Host" : "Own",
                                 std::get<1>(setup.param) ? "Scrambled" : "Plain", std::get<2>(setup.param));
                         });

}  // namespace
}  // namespace Testing
