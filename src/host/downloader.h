#pragma once

// The activity's downloader: fetches the files of a list and answers for each with a message.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/host_bridge.h"
#include "support/http/http.h"

namespace Host {

// One run. Each thread keeps its connection alive from file to file. A file appears under its name only
// whole and with the listed MD5. Destroying the run stops it: no file changes afterwards, and what has
// arrived of a large file stays for the next run.
class Downloader {
public:
    struct Options {
        std::string downloadConfPath;
        std::string resRoot;
        std::string patchPath;
        std::string patchBakPath;  // for the last try, unless empty
        int threadCount = 1;
        bool useRangeRequest = false;
        int64_t useRangeRequestSize = 0;  // files above this many bytes are resumed
        Support::CertificateCheck acceptCertificate;
        std::chrono::milliseconds stallTimeout{0};
        std::string messagePrefix;  // "Succ", "Fail" and "End" complete the names of the messages
    };

    // Throws when the list cannot be read.
    explicit Downloader(Options options);
    ~Downloader();

    // While paused no further file is started.
    void SetPaused(bool paused);

private:
    struct Item {
        std::string realPath;
        std::string version;
        int64_t size = 0;
        std::string md5;
    };

    static std::vector<Item> ReadList(const std::string& path);
    void Run(const std::stop_token& stop);
    const Item* Take(const std::stop_token& stop);
    void Fetch(const Item& item, const std::string& root, Support::HttpClient& client,
               const std::stop_token& stop) const;
    void Report(const Item& item, const std::optional<std::string>& failure);
    void Send(std::string_view message, std::string text) const;

    const Options mOptions;
    const std::vector<Item> mItems;
    const Engine::HostChannel mChannel = Engine::HostChannel::ForThisRun();

    std::mutex mLock;  // guards the four below
    size_t mTakenCount = 0;
    size_t mReportedCount = 0;
    bool mHasFailure = false;
    bool mIsPaused = false;
    std::condition_variable_any mResumed;

    std::vector<std::jthread> mThreads;
};

}  // namespace Host
