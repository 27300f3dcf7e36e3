/*
 * Drives the static Log functions and watches what reaches the engine, through a listener that
 * collects log types and a LogCapture that keeps the text. The threshold and printWay are shared
 * by the whole process, so the fixture resets both after each test.
 */
#include "core/base/log.h"

#include <gmock/gmock.h>

#include "engine/runtime/engine_log.h"
#include "tests/support/log_capture.h"

namespace Game {
namespace {

using Engine::LogType;

class LogTest : public testing::Test {
protected:
    ~LogTest() override {
        // The listener captures this, so it must be gone before the fixture is.
        Engine::RemoveThreadedLogListener(mListener);
        Log::SetLev(1);
        Log::printWay = false;
    }

    Testing::LogCapture mCapture;
    std::vector<LogType> mTypes;
    Support::ListenerId mListener = Engine::AddThreadedLogListener(
        [this](const auto&, const auto&, LogType type) { mTypes.push_back(type); });
};

TEST_F(LogTest, TheThresholdRanksInfoAboveWarn) {
    // In calling order, level n drops the first n - 1 entries: at 3 Debug and Warn are gone, but
    // Info still passes.
    const std::vector all{LogType::Log, LogType::Warning, LogType::Log, LogType::Error, LogType::Exception};
    for (const auto& [level, dropped] :
         {std::pair{-5, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {100, 5}}) {
        Log::SetLev(level);
        Log::Debug("d");
        Log::Warn("w");
        Log::Info("{0}");
        Log::Error("{}", "e");
        Log::Exception(std::runtime_error("x"));
        // The exchange empties the list for the next level.
        EXPECT_EQ(std::exchange(mTypes, {}), std::vector(all.begin() + dropped, all.end())) << level;
    }
    EXPECT_TRUE(mCapture.Has("[Info] {0}"));
    EXPECT_TRUE(mCapture.Has("[Exception] Message: x\nStackTrace:"));
}

TEST_F(LogTest, PrintWayGoesPastTheEngine) {
    Log::printWay = true;
    testing::internal::CaptureStdout();
    Log::Error("direct");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Error] direct\r\n\n");
    EXPECT_THAT(mTypes, testing::IsEmpty());
}

}  // namespace
}  // namespace Game
