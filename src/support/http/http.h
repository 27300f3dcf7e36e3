#pragma once

// The project's one HTTP client, over libcurl.
//
// Rules that hold for every transfer:
// - Only http and https, HTTP/1.1, without a proxy. Blanks and bytes outside ASCII in a URL are escaped.
// - Up to ten redirects are followed, never from https to http and never to another scheme.
// - A header that holds a line break is refused.
// - A transfer never throws: whatever goes wrong is in its HttpResult.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "support/bytes.h"

namespace Support {

enum class HttpMethod { Get, Head, Post };

struct HttpHeader {
    std::string name;
    std::string value;
};

// Status and headers of the last reply, after redirects.
struct HttpHead {
    // "Content-Range: bytes first-last/total"
    struct Range {
        int64_t first = 0;
        int64_t last = 0;
        std::optional<int64_t> total;
    };

    // Names are compared without regard to case.
    std::optional<std::string> Find(std::string_view name) const;
    // Both are none when the header is missing or malformed.
    std::optional<int64_t> ContentLength() const;
    std::optional<Range> ContentRange() const;

    // Status 200 or 206: the body is what was asked for, or a part of it.
    bool HasContent() const { return status == 200 || status == 206; }

    int status = 0;          // 0 when no reply arrived
    std::string statusLine;  // "HTTP/1.1 404 Not Found"
    std::vector<HttpHeader> headers;
};

// Given the DER form of the server's own certificate; true accepts the server.
using CertificateCheck = std::function<bool(ByteView certificate)>;

// The three hooks run on the thread that drives the transfer. One that throws ends it with
// HttpFault::Hook and the exception's message.
struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::vector<HttpHeader> headers;
    Bytes body;             // of a POST
    int64_t rangeFrom = 0;  // above 0: "Range: bytes=N-". The caller judges the reply's status and range.

    // Zero is no limit. The second ends a transfer when nothing has moved for that long, whether it is
    // connecting, waiting for the reply or reading the body.
    std::chrono::milliseconds totalTimeout{0};
    std::chrono::milliseconds stallTimeout{0};

    bool keepAlive = true;  // false: a new connection, closed after the reply
    int chunkSize = 0;      // most bytes in one onData; 0 leaves it to the client

    // Replaces the validation of chain and host name. Asked on a new or reused TLS connection before any
    // byte of the request is sent, and again after each redirect.
    CertificateCheck acceptCertificate;
    // Called once, whatever the status, before the first onData.
    std::function<void(const HttpHead&)> onHead;
    // Takes the body as it arrives. Without it, and for a status of 400 or above, the body is kept in the
    // result instead.
    std::function<void(ByteView)> onData;
};

enum class HttpFault {
    None,
    Connection,  // a bad URL or header, name lookup, no connection, TLS, a refused certificate or redirect
    Timeout,
    Status,     // the reply's status is 400 or above
    Truncated,  // the reply began but its body did not arrive whole
    Hook,       // a hook threw
    Stopped,    // by the stop token
};

struct HttpResult {
    bool Ok() const { return fault == HttpFault::None; }

    HttpFault fault = HttpFault::None;
    std::string error;  // one line for the log; empty without a fault
    HttpHead head;
    Bytes body;
};

// Runs one transfer on the calling thread. A stop request ends it at once.
HttpResult HttpFetch(HttpRequest request, const std::stop_token& stop = {});

// Many transfers at once on one thread, sharing kept-alive connections. Only Wake may be called from
// another thread. Destroying the client drops its transfers without calling back.
class HttpClient {
public:
    using TransferId = uint64_t;
    using Completion = std::function<void(HttpResult)>;

    HttpClient();
    ~HttpClient();

    // `onDone` is called exactly once, inside a later Poll. It may call Start and Cancel; hooks may not.
    TransferId Start(HttpRequest request, Completion onDone);
    // Drops a transfer without calling back. One that has ended is ignored.
    void Cancel(TransferId id);
    size_t ActiveCount() const;

    // Waits, at most `maxWait`, until a transfer can move or Wake is called; then moves them all and runs
    // the completions of those that ended. An exception of a completion passes through.
    void Poll(std::chrono::milliseconds maxWait);
    // Any thread: ends the wait of the running Poll, or of the next one.
    void Wake();

private:
    struct State;
    std::unique_ptr<State> mState;
};

// Throws Error for a name that is no HTTP token or a value with a control character.
void CheckHttpHeader(std::string_view name, std::string_view value);

// Transfers started from now on trust the authorities in this PEM file instead of the system's. The
// environment variable SSL_CERT_FILE gives the initial value; empty means the system's.
void SetTrustedCertificateFile(std::string path);

}  // namespace Support
