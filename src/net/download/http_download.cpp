#include "net/download/http_download.h"

#include "core/base/log.h"
#include "net/http/request_tools.h"
#include "net/http/skip_certificate_handler.h"
#include "patch/store/asset_store.h"
#include "support/error.h"
#include "support/http/resumable_file.h"
#include "support/text.h"

namespace Game {
namespace {

using Support::HttpFault;

// "HTTP/1.1 404 Not Found" gives "NotFound"; the number stands in for a missing reason.
std::string StatusName(const Support::HttpHead& head) {
    const std::vector<std::string> words = Support::Split(head.statusLine, " ");
    return words.size() > 2 ? Support::Join(std::span(words).subspan(2), "") : std::to_string(head.status);
}

int64_t ContentLength(const Support::HttpHead& head) {
    if (const auto length = head.ContentLength())
        return *length;
    throw Support::FormatError("the reply has no valid Content-Length");
}

}  // namespace

void HttpDownload::Get() {
    for (;;) {
        std::string failure;
        try {
            return Succeed(Try(PrepareRequest()));
        } catch (const std::exception& e) {
            failure = e.what();
        }
        const bool isStopped = mStop.stop_requested();
        if (!isStopped)
            LogFault(failure);
        if (--mInfo.tryCount <= 0 || isStopped)
            return Fail(failure);
    }
}

void HttpDownload::Clear() {
    const std::scoped_lock lock(mCallbackLock);
    mInfo.Clear();
}

Support::HttpRequest HttpDownload::PrepareRequest() const {
    const bool useBackup = mInfo.tryCount == 1 && !mInfo.pathBak.empty();
    Support::HttpRequest request;
    request.url = RequestTools::AddRandom(useBackup ? mInfo.pathBak : mInfo.path, mInfo.useRandom);
    request.stallTimeout = std::chrono::seconds(mInfo.timeout);
    request.keepAlive = false;
    request.chunkSize = mBufferSize;
    if (mInfo.isSkipCert)
        request.acceptCertificate = SkipCertificateHandler::Accepts;
    return request;
}

Support::HttpResult HttpDownload::Fetch(Support::HttpRequest request) const {
    Support::HttpResult result = Support::HttpFetch(std::move(request), mStop.get_token());
    if (!result.Ok() && result.fault != HttpFault::Status && result.fault != HttpFault::Truncated)
        throw Support::Error(result.error);
    if (!result.head.HasContent())
        throw Support::Error("StatusCode:" + StatusName(result.head));
    return result;
}

void HttpDownload::Succeed(std::optional<Support::Bytes> bytes) {
    mProgress = 1;
    std::unique_lock lock(mCallbackLock);
    const HttpRangeRequestInfo info = mInfo;
    lock.unlock();
    try {
        if (info.webSucceCallback)
            info.webSucceCallback(std::move(bytes), info);
    } catch (const std::exception& e) {
        LogCallbackFault(e.what());
    }
}

void HttpDownload::Fail(const std::string& message) {
    std::unique_lock lock(mCallbackLock);
    const HttpRangeRequestInfo info = mInfo;
    lock.unlock();
    try {
        if (info.webFailCallback)
            info.webFailCallback(message, info);
        else if (!mStop.stop_requested())
            Log::Error("文件加载失败 {}，原因: {}", info.asset.path, "response is null");
    } catch (const std::exception& e) {
        LogCallbackFault(e.what());
    }
}

std::optional<Support::Bytes> HttpNormalRequest::Try(Support::HttpRequest request) {
    request.onHead = [](const Support::HttpHead& head) {
        if (head.HasContent())
            ContentLength(head);  // a body without an announced end is not read at all
    };
    Support::HttpResult result = Fetch(std::move(request));
    if (!result.Ok() || std::ssize(result.body) != ContentLength(result.head)) {
        Log::Error("HttpNormalRequest Download Size Error!" + Info().path);
        throw Support::Error("HttpNormalRequest Download Size Error!");
    }
    if (result.body.empty() && Info().onEmptyBody)
        Info().onEmptyBody(Info());
    if (Info().verify)
        AssetStore::Verify(Info().asset, result.body);
    return std::move(result.body);
}

void HttpNormalRequest::LogFault(const std::string& message) const {
    Log::Error("HttpWeb下载出错, path: {}\nerror: {}", Info().path, message);
}

void HttpNormalRequest::LogCallbackFault(const std::string& message) const {
    Log::Error("资源加载回调失败, path: {}\nerror: {}", Info().path, message);
}

std::optional<Support::Bytes> HttpRangeRequest::Try(Support::HttpRequest request) {
    Support::ResumableFile file(AssetStore::PartialPath(Info().targetFile, Info().asset));
    if (file.Length() > 0) {
        Support::HttpRequest head = request;
        head.method = Support::HttpMethod::Head;
        file.Expect(ContentLength(Fetch(std::move(head)).head));
    }

    if (file.Length() == 0 || !file.IsComplete()) {
        file.Attach(request);
        request.onData = [&, append = std::move(request.onData)](Support::ByteView chunk) {
            append(chunk);
            if (file.Total() > 0)
                SetProgress(static_cast<float>(file.Length()) / static_cast<float>(file.Total()));
        };
        const bool arrivedWhole = Fetch(std::move(request)).Ok();
        file.Close();
        if (!arrivedWhole || !file.IsComplete()) {
            Log::Error("HttpRangeRequest Download Size Error!   " + Info().path);
            throw Support::Error("HttpRangeRequest Download Size Error!");
        }
    }

    if (Info().verify)
        AssetStore::StoreFile(Info().asset, file.Path(), Info().targetFile, StopToken());
    else
        Support::MoveFile(file.Path(), Info().targetFile, Support::Durability::Deferred);
    return std::nullopt;
}

void HttpRangeRequest::LogFault(const std::string& message) const {
    Log::Error("HttpWeb下载出错, path: {}, error: {}", Info().path, message);
}

void HttpRangeRequest::LogCallbackFault(const std::string& message) const {
    Log::Error("资源加载回调失败, path: {}, error:{}", Info().path, message);
}

}  // namespace Game
