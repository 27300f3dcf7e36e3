#pragma once

// Downloads of one file that block their thread, tries and callback included.

#include <atomic>
#include <mutex>
#include <stop_token>

#include "net/download/http_range_request_info.h"
#include "support/http/http.h"

namespace Game {

// Get is called once. The other operations may be called from any thread while it runs.
class IHttpRangeRequest {
public:
    virtual ~IHttpRangeRequest() = default;

    // Ends with exactly one callback, on the calling thread, unless they were cleared. Never throws.
    virtual void Get() = 0;
    virtual float GetProgress() const = 0;  // 0 to 1
    // Makes Get fail at once, without further tries.
    virtual void Dispose() = 0;
    // Drops the callbacks. One that has already begun runs to its end.
    virtual void Clear() = 0;
    virtual void SetBufferSize(int size) = 0;
};

// The tries and the callbacks, which both kinds share.
class HttpDownload : public IHttpRangeRequest {
public:
    explicit HttpDownload(HttpRangeRequestInfo info) : mInfo(std::move(info)) {}

    void Get() final;
    float GetProgress() const final { return mProgress; }
    void Dispose() final { mStop.request_stop(); }
    void Clear() final;
    void SetBufferSize(int size) final { mBufferSize = size; }

protected:
    // One try of the prepared request. It fails by throwing; the result is for the success callback.
    virtual std::optional<Support::Bytes> Try(Support::HttpRequest request) = 0;
    virtual void LogFault(const std::string& message) const = 0;
    virtual void LogCallbackFault(const std::string& message) const = 0;

    // Throws unless a reply of status 200 or 206 arrived. Its body may have been cut short.
    Support::HttpResult Fetch(Support::HttpRequest request) const;
    const HttpRangeRequestInfo& Info() const { return mInfo; }
    std::stop_token StopToken() const { return mStop.get_token(); }
    void SetProgress(float progress) { mProgress = progress; }

private:
    Support::HttpRequest PrepareRequest() const;
    void Succeed(std::optional<Support::Bytes> bytes);
    void Fail(const std::string& message);

    HttpRangeRequestInfo mInfo;
    std::mutex mCallbackLock;
    std::stop_source mStop;
    std::atomic<int> mBufferSize = 10240;
    std::atomic<float> mProgress = 0;
};

// Reads the whole body into memory.
class HttpNormalRequest final : public HttpDownload {
public:
    using HttpDownload::HttpDownload;

private:
    std::optional<Support::Bytes> Try(Support::HttpRequest request) override;
    void LogFault(const std::string& message) const override;
    void LogCallbackFault(const std::string& message) const override;
};

// Streams the body into a partial file beside the target, which a later download of the same target and MD5
// resumes, and moves it over the target. Two such downloads must not run at once.
class HttpRangeRequest final : public HttpDownload {
public:
    using HttpDownload::HttpDownload;

private:
    std::optional<Support::Bytes> Try(Support::HttpRequest request) override;
    void LogFault(const std::string& message) const override;
    void LogCallbackFault(const std::string& message) const override;
};

}  // namespace Game
