#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace Testing {

// Takes the engine log's output, from all threads, and prints it only if the test has failed. One at a time.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    std::string Text() const;
    int Count(std::string_view part) const;  // of the places where it stands
    bool Has(std::string_view part) const { return Count(part) > 0; }
    void Clear();

private:
    mutable std::mutex mMutex;
    std::string mText;
    std::size_t mClearedUpTo = 0;
};

}  // namespace Testing
