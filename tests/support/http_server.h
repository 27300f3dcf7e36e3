#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

// A web server on a free loopback port that serves a folder or given texts, with ranges, HEAD and
// keep-alive, misbehaves on demand and remembers what it was asked. Every operation is thread-safe.
//
//     HttpServer server;
//     server.ServeFolder(cdn);
//     server.Script("_version.json", {.status = 500, .times = 2});
//     Fetch(server.Url("/android/_version.json"));
class HttpServer {
public:
    enum class Tls {
        None,
        Trusted,     // signed by a test authority, which this process and its later children then trust
        WrongHost,   // signed by that authority, for another name
        SelfSigned,  // with a 1024-bit RSA key of its own
    };

    // How a reply differs from the healthy one.
    struct Reply {
        std::optional<int> status;                   // also makes the server ignore a range
        std::optional<std::string> body;             // instead of the content, which then need not exist
        std::map<std::string, std::string> headers;  // added, or replacing the server's own
        std::chrono::milliseconds delay{0};          // before the reply begins
        bool silent = false;                         // no reply, until ClearScripts or Stop
        std::optional<size_t> cutAfter;              // the connection closes after so many bytes of the body
        std::optional<size_t> stallAfter;            // nothing follows them, until ClearScripts or Stop
        std::chrono::milliseconds dripEvery{0};      // a pause before each byte of the body
        bool corrupt = false;                        // wrong bytes of the right length
        bool ignoreRange = false;                    // the whole content with status 200
        int times = -1;                              // used up after so many requests; negative: never
    };

    struct Request {
        // Empty when the header is missing.
        std::string Header(std::string_view name) const;

        std::string method;
        std::string path;    // decoded, without the query
        std::string target;  // as sent, with the query
        std::map<std::string, std::string> query;
        std::map<std::string, std::string> headers;
        std::string body;
        int clientPort = 0;  // equal for requests on one connection
    };

    explicit HttpServer(Tls tls = Tls::None);
    ~HttpServer();

    int Port() const;
    // "http://127.0.0.1:PORT" (or https) followed by `path`.
    std::string Url(std::string_view path = {}) const;
    // The upper-case hexadecimal form of the certificate's public key, as the client pins it.
    std::string PublicKey() const;

    // Content. A text given for a path wins over the folder; anything else is 404.
    void ServeFolder(std::string folder);
    void Serve(std::string path, std::string body);

    // Changes the reply for every path that contains `pathPart`. The oldest script that matches and is
    // not used up applies.
    void Script(std::string pathPart, Reply reply);
    // Also ends the silences and stalls under way, by closing their connections.
    void ClearScripts();
    // Runs on a server thread when a request has arrived, before it is answered.
    void OnRequest(std::function<void(const Request&)> observer);

    // The requests so far whose path contains `pathPart`, in order of arrival.
    std::vector<Request> Requests(std::string_view pathPart = {}) const;
    size_t Count(std::string_view pathPart = {}) const { return Requests(pathPart).size(); }
    void ClearRequests();

    // Down: connections are closed and new ones refused, while the port stays reserved for Start.
    void Stop();
    void Start();

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace Testing
