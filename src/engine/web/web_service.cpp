#include "engine/web/web_service.h"

#include <algorithm>

#include "engine/assets/background_reader.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "support/files.h"

namespace Engine {
namespace {

using Support::HttpFault;
using Support::HttpResult;

constexpr std::string_view kStepName = "WebRequests";

HttpResult ReadLocalFile(std::string path) {
    if (!Support::FileExists(path))
        path = path.substr(0, path.rfind('?'));  // the "?" may have begun a query after all
    if (path.find('\0') != std::string::npos || !Support::FileExists(path))
        return {HttpFault::Status, "404 Not Found", {.status = 404}};
    try {
        return {.head = {.status = 200}, .body = Support::ReadFile(path)};
    } catch (const std::exception& e) {
        return {HttpFault::Truncated, e.what()};
    }
}

WebResult ResultOf(HttpFault fault) {
    switch (fault) {
    case HttpFault::None:
        return WebResult::Success;
    case HttpFault::Status:
        return WebResult::ProtocolError;
    case HttpFault::Truncated:
        return WebResult::DataProcessingError;
    default:
        return WebResult::ConnectionError;
    }
}

}  // namespace

WebService::WebService() {
    Runtime::Get().Loop.Add(Phase::Input, kStepName, [this] { Deliver(); });
}

WebService::~WebService() {
    if (Runtime* runtime = Runtime::TryGet())
        runtime->Loop.Remove(Phase::Input, kStepName);
}

void WebService::Start(Support::HttpRequest transfer, std::shared_ptr<WebOperation> operation) {
    const Id id = ++mLastId;
    mOperations.emplace(id, std::move(operation));
    if (!transfer.url.starts_with(kFileScheme))
        return StartTransfer(id, std::move(transfer));
    BackgroundReader::Run<HttpResult>(
        [path = transfer.url.substr(kFileScheme.size())] { return ReadLocalFile(path); },
        [this, id](std::future<HttpResult>& outcome) { Arrive(id, outcome.get()); });
}

void WebService::StartTransfer(Id id, Support::HttpRequest transfer) {
    if (!mClient) {
        mClient = std::make_unique<Support::HttpClient>();
        mThread = std::jthread([this](const std::stop_token& stop) { RunTransfers(stop); });
    }
    std::lock_guard lock(mLock);
    mToStart.emplace_back(id, std::move(transfer));
    mClient->Wake();
}

void WebService::Abort(const WebRequest& request) {
    const auto found = std::ranges::find_if(
        mOperations, [&](const auto& entry) { return entry.second->Request.get() == &request; });
    if (found == mOperations.end())
        return;
    // The operation moves to a new id, so that an outcome that is already on its way finds nobody.
    auto entry = mOperations.extract(found);
    const Id oldId = std::exchange(entry.key(), ++mLastId);
    mOperations.insert(std::move(entry));
    std::lock_guard lock(mLock);
    mArrived.emplace_back(mLastId, HttpResult{HttpFault::Stopped, "Request aborted"});
    if (mClient) {
        mToCancel.push_back(oldId);
        mClient->Wake();
    }
}

void WebService::RunTransfers(const std::stop_token& stop) {
    const std::stop_callback wake(stop, [this] { mClient->Wake(); });
    while (!stop.stop_requested()) {
        std::unique_lock lock(mLock);
        auto toStart = std::exchange(mToStart, {});
        const auto toCancel = std::exchange(mToCancel, {});
        lock.unlock();
        Guarded([&] {
            for (auto& entry : toStart) {
                const Id id = entry.first;
                mTransfers[id] = mClient->Start(std::move(entry.second), [this, id](HttpResult outcome) {
                    mTransfers.erase(id);
                    std::lock_guard arriving(mLock);
                    mArrived.emplace_back(id, std::move(outcome));
                });
            }
            for (const Id id : toCancel) {
                if (const auto transfer = mTransfers.extract(id))
                    mClient->Cancel(transfer.mapped());
            }
            mClient->Poll(std::chrono::hours(1));
        });
    }
}

void WebService::Deliver() {
    std::unique_lock lock(mLock);
    auto arrived = std::exchange(mArrived, {});
    lock.unlock();
    for (auto& [id, outcome] : arrived)
        Arrive(id, std::move(outcome));
}

void WebService::Arrive(Id id, HttpResult outcome) {
    const auto found = mOperations.find(id);
    if (found == mOperations.end())
        return;
    WebRequest& request = *found->second->Request;
    request.mResponseCode = outcome.head.status;
    const auto download = request.Download && !request.Download->mIsDisposed ? request.Download : nullptr;
    if (download)
        download->mData = std::move(outcome.body);
    if (!download || !outcome.Ok())
        return End(id, ResultOf(outcome.fault), outcome.error);
    download->Process([this, id](const std::string& error) {
        End(id, error.empty() ? WebResult::Success : WebResult::DataProcessingError, error);
    });
}

void WebService::End(Id id, WebResult result, const std::string& error) {
    if (const auto entry = mOperations.extract(id)) {
        WebOperation& operation = *entry.mapped();
        operation.Request->mResult = result;
        operation.Request->mError = error;
        operation.Complete();
    }
}

}  // namespace Engine
