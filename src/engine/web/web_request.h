#pragma once

// Requests for http, https and file addresses. The work is done on other threads and never holds a frame;
// everything here belongs to the main thread.
//
//     auto request = WebRequest::Get(url);
//     co_await request->Send();
//     if (request->Result() == WebResult::Success)
//         Use(request->Download->Data());
//
// A file address is "file://" and the path as it stands, without escapes. The rules for redirects and
// headers are those of support/http/http.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/runtime/routine.h"
#include "engine/web/download_handler.h"
#include "support/bytes.h"

namespace Engine {

inline constexpr std::string_view kFileScheme = "file://";

enum class WebResult {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,      // no connection, name lookup, time-out, TLS, a refused certificate
    ProtocolError = 3,        // a status of 400 or above; 404 for a missing file
    DataProcessingError = 4,  // the body did not arrive whole, or could not be decoded
};
std::string_view NameOf(WebResult result);

// Judges an HTTPS server in place of the normal validation, before any byte of the request is sent.
class CertificateHandler {
public:
    virtual ~CertificateHandler() = default;
    // On a worker thread, with the DER form of the server's own certificate. True accepts the server.
    virtual bool ValidateCertificate(Support::ByteView certificateData) const = 0;
};

// The fields of a POST, in order.
struct WebForm {
    void AddField(std::string name, std::string value) {
        Fields.emplace_back(std::move(name), std::move(value));
    }
    // As application/x-www-form-urlencoded.
    std::string Encode() const;

    std::vector<std::pair<std::string, std::string>> Fields;
};

class WebRequest;

// Done in a later frame than the one that sent it, whatever the outcome.
struct WebOperation : AsyncOperation {
    std::shared_ptr<WebRequest> Request;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);

    // Set these before Send.
    std::string Url;
    bool IsPost = false;
    Support::Bytes UploadData;
    // Seconds of real time, for the whole request and for a stretch without progress. 0 or less: no limit.
    int Timeout = 0;
    int StallTimeout = 30;
    std::shared_ptr<const CertificateHandler> Certificate;
    std::shared_ptr<DownloadHandler> Download;  // without one the body is dropped

    // Replaces a header of that name. Throws for a name or value that HTTP does not allow.
    void SetRequestHeader(const std::string& name, const std::string& value);

    // The request keeps itself alive until it ends. Throws StateError when it was sent or disposed before.
    std::shared_ptr<WebOperation> Send();
    // Stops the transfer; the operation of a request under way completes with a connection error. The
    // download handler is not released.
    void Dispose();

    bool IsDone() const { return mResult != WebResult::InProgress; }
    WebResult Result() const { return mResult; }
    const std::string& Error() const { return mError; }          // empty unless it failed
    std::int64_t ResponseCode() const { return mResponseCode; }  // 0 when no reply arrived

private:
    friend class WebService;

    std::vector<std::pair<std::string, std::string>> mHeaders;
    WebResult mResult = WebResult::InProgress;
    std::string mError;
    std::int64_t mResponseCode = 0;
    bool mIsSpent = false;
};

}  // namespace Engine
