#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/web/web_request.h"
#include "support/http/http.h"

namespace Engine {

// Carries out the runtime's web requests; private to WebRequest. One thread drives all transfers and sleeps
// while there are none; files go to the background reader. Requests still under way when the runtime ends
// never complete.
class WebService {
public:
    WebService();
    ~WebService();

    void Start(Support::HttpRequest transfer, std::shared_ptr<WebOperation> operation);
    void Abort(const WebRequest& request);

private:
    using Id = std::uint64_t;

    void StartTransfer(Id id, Support::HttpRequest transfer);
    void RunTransfers(const std::stop_token& stop);
    void Deliver();
    void Arrive(Id id, Support::HttpResult outcome);
    void End(Id id, WebResult result, const std::string& error);

    // The main thread's. The other threads only ever see ids.
    std::map<Id, std::shared_ptr<WebOperation>> mOperations;
    Id mLastId = 0;

    std::mutex mLock;  // of the three queues
    std::vector<std::pair<Id, Support::HttpRequest>> mToStart;
    std::vector<Id> mToCancel;
    std::vector<std::pair<Id, Support::HttpResult>> mArrived;

    std::map<Id, Support::HttpClient::TransferId> mTransfers;  // the transfer thread's
    std::unique_ptr<Support::HttpClient> mClient;              // made with the thread, for the first transfer
    std::jthread mThread;
};

}  // namespace Engine
