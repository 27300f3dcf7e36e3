#include "tests/support/log_capture.h"

#include <iostream>

#include <gtest/gtest.h>

#include "engine/runtime/engine_log.h"
#include "support/text.h"

namespace Testing {

LogCapture::LogCapture() {
    Engine::RedirectLog([this](std::string_view line) {
        const std::scoped_lock lock(mMutex);
        mText += line;
    });
}

LogCapture::~LogCapture() {
    Engine::RedirectLog(nullptr);
    if (testing::UnitTest::GetInstance()->current_test_info() && testing::Test::HasFailure())
        std::cout << "The log of this test:\n" << mText << std::flush;
}

std::string LogCapture::Text() const {
    const std::scoped_lock lock(mMutex);
    return mText.substr(mClearedUpTo);
}

int LogCapture::Count(std::string_view part) const {
    return static_cast<int>(Support::Split(Text(), part).size()) - 1;
}

void LogCapture::Clear() {
    const std::scoped_lock lock(mMutex);
    mClearedUpTo = mText.size();
}

}  // namespace Testing
