#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/web/web_request.h"
#include "support/http/http.h"

namespace Engine {

// Carries out the runtime's web requests; private to WebRequest. One thread drives all transfers, a second
// reads files and decodes bodies, and both sleep while there is nothing to do. Requests still under way
// when the runtime ends never complete.
class WebService {
public:
    WebService();
    ~WebService();

    std::uint64_t Start(Support::HttpRequest transfer, std::shared_ptr<WebOperation> operation);
    void Abort(const WebRequest& request);

private:
    // Passes from thread to thread, and is used by one at a time. It always comes back to the main thread,
    // so that its download handler is destroyed there.
    struct Job {
        std::uint64_t id = 0;
        Support::HttpRequest transfer;
        std::shared_ptr<DownloadHandler> download;
        Support::HttpResult outcome;
    };
    using JobPtr = std::shared_ptr<Job>;

    void RunTransfers(const std::stop_token& stop);
    void RunLocalWork(const std::stop_token& stop);
    void QueueLocalWork(JobPtr job);
    void Deliver();

    // The main thread's.
    std::map<std::uint64_t, std::shared_ptr<WebOperation>> mOperations;
    std::uint64_t mLastId = 0;

    std::mutex mLock;  // of the four queues
    std::condition_variable_any mHasLocalWork;
    std::vector<JobPtr> mToTransfer;
    std::vector<std::uint64_t> mToCancel;
    std::deque<JobPtr> mLocalWork;
    std::vector<JobPtr> mFinished;

    std::unique_ptr<Support::HttpClient> mClient;  // made, with its thread, for the first transfer
    std::map<std::uint64_t, std::pair<Support::HttpClient::TransferId, JobPtr>> mTransfers;  // that thread's
    std::jthread mTransferThread;
    std::jthread mLocalThread;
};

}  // namespace Engine
