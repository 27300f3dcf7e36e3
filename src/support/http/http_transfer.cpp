#include "support/http/http_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

#include <fmt/format.h>
#include <openssl/ssl.h>

#include "support/error.h"
#include "support/text.h"

namespace Support {
namespace {

constexpr size_t kMaxKeptBody = size_t{1} << 30;
constexpr size_t kMaxHeaders = 1000;
constexpr long kReceiveBuffer = 64L * 1024;
constexpr int kFirstErrorStatus = 400;

struct Trust {
    Trust() {
        if (const char* path = std::getenv("SSL_CERT_FILE"))
            file = path;
    }

    std::mutex lock;
    std::string file;
};

Trust& GetTrust() {
    static Trust sTrust;
    return sTrust;
}

std::string EscapeUrl(std::string_view url) {
    std::string escaped;
    for (unsigned char c : url) {
        if (c < ' ')
            throw Error("Malformed URL");
        if (c == ' ' || c >= 0x80)
            escaped += fmt::format("%{:02X}", c);
        else
            escaped += static_cast<char>(c);
    }
    return escaped;
}

bool IsSecure(std::string_view url) {
    return EqualsIgnoreCase(url.substr(0, 6), "https:");
}

// Empty when there is none.
Bytes ServerCertificate(CURL* handle) {
    curl_tlssessioninfo* session = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_TLS_SSL_PTR, &session) != CURLE_OK ||
        session->backend != CURLSSLBACKEND_OPENSSL || !session->internals)
        return {};
    const X509* certificate = SSL_get0_peer_certificate(static_cast<SSL*>(session->internals));
    Bytes der(certificate ? static_cast<size_t>(std::max(i2d_X509(certificate, nullptr), 0)) : 0);
    if (unsigned char* out = der.data(); !der.empty())
        i2d_X509(certificate, &out);
    return der;
}

}  // namespace

void SetTrustedCertificateFile(std::string path) {
    std::lock_guard lock(GetTrust().lock);
    GetTrust().file = std::move(path);
}

HttpTransfer::HttpTransfer(HttpRequest request) : mRequest(std::move(request)) {
    try {
        Configure();
    } catch (const Error& e) {
        Fail(HttpFault::Connection, e.what());
    }
}

template <class Value>
void HttpTransfer::Set(CURLoption option, Value value) {
    if (CURLcode code = curl_easy_setopt(Handle(), option, value); code != CURLE_OK)
        throw Error(curl_easy_strerror(code));
}

// No exception may cross libcurl. Returns whether the transfer goes on.
template <class Step>
bool HttpTransfer::Guard(Step step) {
    try {
        step();
    } catch (const std::exception& e) {
        Fail(HttpFault::Hook, e.what());
    }
    mLastMove = Clock::now();  // after the step: a slow disk is no stalled server
    return !Failed();
}

void HttpTransfer::Configure() {
    Set(CURLOPT_URL, EscapeUrl(mRequest.url).c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, IsSecure(mRequest.url) ? "https" : "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, 10L);
    Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    Set(CURLOPT_PROXY, "");
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // ending a transfer does not wait for its name lookup
    Set(CURLOPT_ERRORBUFFER, mCurlError.data());
    Set(CURLOPT_BUFFERSIZE, kReceiveBuffer);
    Set(CURLOPT_FRESH_CONNECT, long{!mRequest.keepAlive});
    Set(CURLOPT_FORBID_REUSE, long{!mRequest.keepAlive});
    ConfigureHeaders();

    if (mRequest.method == HttpMethod::Head)
        Set(CURLOPT_NOBODY, 1L);
    if (mRequest.method == HttpMethod::Post) {
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mRequest.body.size()));
        Set(CURLOPT_POSTFIELDS, mRequest.body.empty() ? static_cast<const void*>("") : mRequest.body.data());
    }
    if (mRequest.rangeFrom > 0)
        Set(CURLOPT_RANGE, fmt::format("{}-", mRequest.rangeFrom).c_str());

    if (mRequest.acceptCertificate) {
        // CheckConnection judges the server. libcurl never lends such a connection or its session to a
        // transfer that validates normally.
        Set(CURLOPT_SSL_VERIFYPEER, 0L);
        Set(CURLOPT_SSL_VERIFYHOST, 0L);
    } else {
        std::lock_guard lock(GetTrust().lock);
        if (!GetTrust().file.empty()) {
            Set(CURLOPT_CAINFO, GetTrust().file.c_str());
            Set(CURLOPT_CAPATH, nullptr);
        }
    }

    for (CURLoption option :
         {CURLOPT_PREREQDATA, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA, CURLOPT_XFERINFODATA})
        Set(option, this);
    Set(
        CURLOPT_PREREQFUNCTION, +[](void* data, char*, char*, int, int) {
            auto* self = static_cast<HttpTransfer*>(data);
            return self->Guard([&] { self->CheckConnection(); }) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
        });
    Set(
        CURLOPT_HEADERFUNCTION, +[](char* line, size_t, size_t size, void* data) {
            auto* self = static_cast<HttpTransfer*>(data);
            return self->Guard([&] { self->TakeHeaderLine({line, size}); }) ? size : CURL_WRITEFUNC_ERROR;
        });
    Set(
        CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t, size_t size, void* data) {
            auto* self = static_cast<HttpTransfer*>(data);
            return self->Guard([&] { self->TakeData(AsBytes({bytes, size})); }) ? size : CURL_WRITEFUNC_ERROR;
        });
    Set(CURLOPT_NOPROGRESS, long{mRequest.method != HttpMethod::Post});
    Set(
        CURLOPT_XFERINFOFUNCTION, +[](void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
            auto* self = static_cast<HttpTransfer*>(data);
            if (std::exchange(self->mUploaded, uploaded) != uploaded)
                self->mLastMove = Clock::now();
            return 0;
        });
}

void HttpTransfer::ConfigureHeaders() {
    auto add = [this](const std::string& line) {
        curl_slist* list = curl_slist_append(mHeaders.get(), line.c_str());
        if (!list)
            throw std::bad_alloc();
        if (!mHeaders)
            mHeaders.reset(list);
    };
    for (const auto& [name, value] : mRequest.headers) {
        CheckHttpHeader(name, value);
        add(Trim(value).empty() ? name + ";" : fmt::format("{}: {}", name, value));  // ";" sends it empty
    }
    add("Expect:");  // a large POST does not wait for "100 Continue"
    if (!mRequest.keepAlive)
        add("Connection: close");
    Set(CURLOPT_HTTPHEADER, mHeaders.get());
}

// Runs on a standing connection before each request of the transfer, redirected ones included.
void HttpTransfer::CheckConnection() {
    const char* url = nullptr;
    curl_easy_getinfo(Handle(), CURLINFO_EFFECTIVE_URL, &url);
    bool isSecure = url && IsSecure(url);
    if (std::exchange(mWasSecure, isSecure) && !isSecure)
        return Fail(HttpFault::Connection, "Redirect from https to http refused");
    if (!isSecure || !mRequest.acceptCertificate)
        return;
    Bytes certificate = ServerCertificate(Handle());
    if (certificate.empty() || !mRequest.acceptCertificate(certificate))
        Fail(HttpFault::Connection, "Server certificate refused");
}

void HttpTransfer::TakeHeaderLine(std::string_view line) {
    if (mHeadAnnounced)
        return;  // a trailer
    line = Trim(line);
    HttpHead& head = mResult.head;
    if (line.starts_with("HTTP/")) {
        long status = 0;
        curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        head = {static_cast<int>(status), std::string(line), {}};
        mHeadComplete = false;
    } else if (line.empty()) {
        bool isRedirect = head.status / 100 == 3 && head.Find("Location");
        mHeadComplete = head.status >= 200 && !isRedirect;
    } else if (head.headers.size() >= kMaxHeaders) {
        Fail(HttpFault::Connection, "The reply has too many headers");
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        head.headers.push_back(
            {std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1)))});
    }
}

void HttpTransfer::AnnounceHead() {
    if (!std::exchange(mHeadAnnounced, true) && mRequest.onHead)
        mRequest.onHead(mResult.head);
}

void HttpTransfer::TakeData(ByteView data) {
    AnnounceHead();
    if (!mRequest.onData || mResult.head.status >= kFirstErrorStatus) {
        if (data.size() > kMaxKeptBody - mResult.body.size())
            return Fail(HttpFault::Truncated, "The reply is too large to keep in memory");
        mResult.body.insert(mResult.body.end(), data.begin(), data.end());
        return;
    }
    size_t most = mRequest.chunkSize > 0 ? static_cast<size_t>(mRequest.chunkSize) : data.size();
    for (size_t at = 0; at < data.size(); at += most)
        mRequest.onData(data.subspan(at, std::min(most, data.size() - at)));
}

void HttpTransfer::Fail(HttpFault fault, std::string error) {
    if (Failed())
        return;
    mResult.fault = fault;
    mResult.error = std::move(error);
}

HttpTransfer::Clock::time_point HttpTransfer::Deadline() const {
    if (Failed())
        return mStart;
    auto deadline = Clock::time_point::max();
    if (mRequest.totalTimeout.count() > 0)
        deadline = mStart + mRequest.totalTimeout;
    if (mRequest.stallTimeout.count() > 0)
        deadline = std::min(deadline, mLastMove + mRequest.stallTimeout);
    return deadline;
}

void HttpTransfer::TimeOut() {
    Fail(HttpFault::Timeout, "Request timeout");
}

HttpResult HttpTransfer::Finish(CURLcode code) {
    if (mHeadComplete && !Failed())
        Guard([this] { AnnounceHead(); });
    if (mResult.head.status >= kFirstErrorStatus)
        Fail(HttpFault::Status, mResult.head.statusLine);
    if (code != CURLE_OK) {
        HttpFault fault = mHeadComplete ? HttpFault::Truncated : HttpFault::Connection;
        Fail(code == CURLE_OPERATION_TIMEDOUT ? HttpFault::Timeout : fault,
             std::string(Trim(mCurlError[0] ? mCurlError.data() : curl_easy_strerror(code))));
    }
    if (!mHeadComplete)
        Fail(HttpFault::Connection, "The reply ended inside its headers");
    return std::move(mResult);
}

}  // namespace Support
