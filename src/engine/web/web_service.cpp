#include "engine/web/web_service.h"

#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "support/files.h"

namespace Engine {
namespace {

constexpr std::string_view kStepName = "WebRequests";
constexpr std::string_view kFileScheme = "file://";

Support::HttpResult ReadFileUrl(std::string_view url) {
    std::string path(url.substr(kFileScheme.size()));
    if (!Support::FileExists(path))
        path = path.substr(0, path.rfind('?'));  // the "?" may have begun a query after all
    if (path.find('\0') != std::string::npos || !Support::FileExists(path))
        return {Support::HttpFault::Status, "404 Not Found", {.status = 404}};
    return {.head = {.status = 200}, .body = Support::ReadFile(path)};
}

Support::HttpResult Aborted() {
    return {Support::HttpFault::Stopped, "Request aborted"};
}

}  // namespace

WebService::WebService() : mLocalThread([this](const std::stop_token& stop) { RunLocalWork(stop); }) {
    Runtime::Get().Loop.Add(Phase::Input, kStepName, [this] { Deliver(); });
}

WebService::~WebService() {
    if (Runtime* runtime = Runtime::TryGet())
        runtime->Loop.Remove(Phase::Input, kStepName);
}

std::uint64_t WebService::Start(Support::HttpRequest transfer, std::shared_ptr<WebOperation> operation) {
    const std::uint64_t id = ++mLastId;
    auto job = std::make_shared<Job>(Job{id, std::move(transfer), operation->Request->Download});
    mOperations.emplace(id, std::move(operation));
    if (job->transfer.url.starts_with(kFileScheme)) {
        QueueLocalWork(std::move(job));
        return id;
    }
    if (!mClient) {
        mClient = std::make_unique<Support::HttpClient>();
        mTransferThread = std::jthread([this](const std::stop_token& stop) { RunTransfers(stop); });
    }
    std::lock_guard lock(mLock);
    mToTransfer.push_back(std::move(job));
    mClient->Wake();
    return id;
}

void WebService::Abort(const WebRequest& request) {
    auto found = mOperations.find(request.mJob);
    if (found == mOperations.end() || found->second->Request.get() != &request)
        return;
    // The operation gets a new id, so that the job's own outcome finds nobody when it comes back.
    auto entry = mOperations.extract(found);
    entry.key() = ++mLastId;
    mOperations.insert(std::move(entry));
    std::lock_guard lock(mLock);
    mFinished.push_back(std::make_shared<Job>(Job{.id = mLastId, .outcome = Aborted()}));
    if (mClient) {
        mToCancel.push_back(request.mJob);
        mClient->Wake();
    }
}

void WebService::RunTransfers(const std::stop_token& stop) {
    const std::stop_callback wake(stop, [this] { mClient->Wake(); });
    while (!stop.stop_requested()) {
        Guarded([this] {
            std::unique_lock lock(mLock);
            auto toTransfer = std::exchange(mToTransfer, {});
            const auto toCancel = std::exchange(mToCancel, {});
            lock.unlock();
            for (JobPtr& job : toTransfer) {
                const std::uint64_t id = job->id;
                const auto transfer = mClient->Start(std::move(job->transfer), [this, id](auto outcome) {
                    JobPtr ended = std::move(mTransfers.extract(id).mapped().second);
                    ended->transfer = {};
                    ended->outcome = std::move(outcome);
                    QueueLocalWork(std::move(ended));
                });
                mTransfers[id] = {transfer, std::move(job)};
            }
            for (const std::uint64_t id : toCancel) {
                if (auto entry = mTransfers.extract(id)) {
                    mClient->Cancel(entry.mapped().first);
                    std::lock_guard finishing(mLock);
                    mFinished.push_back(std::move(entry.mapped().second));
                }
            }
            mClient->Poll(std::chrono::hours(1));
        });
    }
}

void WebService::QueueLocalWork(JobPtr job) {
    std::lock_guard lock(mLock);
    mLocalWork.push_back(std::move(job));
    mHasLocalWork.notify_one();
}

void WebService::RunLocalWork(const std::stop_token& stop) {
    std::unique_lock lock(mLock);
    while (mHasLocalWork.wait(lock, stop, [this] { return !mLocalWork.empty(); }) && !stop.stop_requested()) {
        JobPtr job = std::move(mLocalWork.front());
        mLocalWork.pop_front();
        lock.unlock();
        try {
            if (job->transfer.url.starts_with(kFileScheme))
                job->outcome = ReadFileUrl(job->transfer.url);
            if (job->outcome.Ok() && job->download)
                job->download->Decode(job->outcome.body);
        } catch (const std::exception& e) {
            job->outcome.fault = Support::HttpFault::Truncated;
            job->outcome.error = e.what();
        }
        lock.lock();
        mFinished.push_back(std::move(job));
    }
}

void WebService::Deliver() {
    std::unique_lock lock(mLock);
    const auto finished = std::exchange(mFinished, {});
    lock.unlock();
    for (const JobPtr& job : finished) {
        if (auto entry = mOperations.extract(job->id)) {
            entry.mapped()->Request->Finish(std::move(job->outcome), job->download.get());
            entry.mapped()->Complete();
        }
    }
}

}  // namespace Engine
