/*
 * Runs an HTTP or HTTPS server of the httplib library on a loopback port that stays reserved
 * between Stop and Start. For each request, Answer logs it, picks a script, calls the observer,
 * waits if told to, and sets the status, headers and body; Send then hands out the body piece by
 * piece. Waits for delays, silences and stalls share one condition variable, which ClearScripts
 * and Stop notify. The settings and the log are shared between tests and server threads under one
 * lock, while a second lock keeps Start and Stop apart.
 */
#include "tests/support/http_server.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/text.h"
#include "tests/support/test_certificate.h"

namespace Testing {
namespace {

constexpr size_t kThreads = 24;  // a kept-alive connection occupies one
constexpr std::chrono::hours kForever{1};

// 0 when the descriptor is no bound IPv4 socket.
int LocalPort(int socket) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    // A Unix socket has a name too, hence the check of the family below.
    bool isBound = getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    return isBound && address.sin_family == AF_INET ? ntohs(address.sin_port) : 0;
}

// Linux lets two sockets bind one port when both have SO_REUSEADDR and neither listens, which is
// how Start can bind the reserved port. Close-on-exec keeps child programs from holding the port.
void SharePort(int socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    fcntl(socket, F_SETFD, FD_CLOEXEC);
}

// The library keeps its connections to itself and would wait for idle ones to time out.
void ShutDownConnections(int port) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int socket = std::stoi(entry.path().filename());
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        // Accepted connections have the server's port and a peer; the listening and the reserved
        // socket have no peer. A client in this process has the port on its far side and is left
        // alone. The descriptors are shut down, not closed, since the library owns them.
        if (LocalPort(socket) == port && getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) == 0)
            shutdown(socket, SHUT_RDWR);
    }
}

}  // namespace

// The certificate, the reservation and the port are set before the first Start and then stay as
// they are, so they are read without a lock. Where both locks are needed, switchLock is taken
// first.
struct HttpServer::State {
    void Answer(const httplib::Request& request, httplib::Response& response);
    std::optional<std::string> Content(const std::string& path);
    bool Send(const Reply& reply, std::string_view body, size_t offset, httplib::DataSink& sink, int since);

    // False when released before the time was up.
    bool Wait(std::chrono::milliseconds time, int since) {
        std::unique_lock guard(lock);
        // A count instead of a flag ends the waits that began before a release, but not those of
        // later requests. A time of zero returns true at once, even after a release.
        return time.count() == 0 ||
               !changed.wait_for(guard, time, [&] { return !isUp || releases != since; });
    }

    std::optional<TestCertificate> certificate;
    int reservation = -1;  // bound but never listening
    int port = 0;

    std::mutex switchLock;  // of the next two
    std::unique_ptr<httplib::Server> server;
    std::jthread listener;

    mutable std::mutex lock;  // of the rest
    std::condition_variable changed;
    bool isUp = false;
    int releases = 0;
    std::string folder;
    std::map<std::string, std::string> texts;
    std::vector<std::pair<std::string, Reply>> scripts;
    std::vector<Request> log;
    std::function<void(const Request&)> observer;
};

std::optional<std::string> HttpServer::State::Content(const std::string& path) {
    std::unique_lock guard(lock);
    if (auto text = texts.find(path); text != texts.end())
        return text->second;
    const std::string file = folder + path;
    // The path begins with a slash, so the dot makes it relative for the check: "/a/b" becomes
    // "./a/b" and passes, "/../b" is refused.
    if (folder.empty() || !Support::IsSafeRelativePath("." + path) || !Support::FileExists(file))
        return std::nullopt;
    // The file is read without the lock, so that a large one does not hold up other requests.
    guard.unlock();
    return Support::ReadTextFile(file);
}

void HttpServer::State::Answer(const httplib::Request& request, httplib::Response& response) {
    const Request seen{request.method,
                       request.path,
                       request.target,
                       {request.params.begin(), request.params.end()},
                       {request.headers.begin(), request.headers.end()},
                       request.body,
                       request.remote_port};
    // Logging, choosing a script and using it up happen under one lock, so requests at the same
    // time cannot share a use. With times = 2, the third request finds 0 and moves on to the next
    // script that matches, or to the healthy reply.
    std::unique_lock guard(lock);
    log.push_back(seen);
    Reply reply;
    auto script = std::ranges::find_if(scripts, [&](const auto& entry) {
        return entry.second.times != 0 && Support::Contains(request.path, entry.first);
    });
    if (script != scripts.end()) {
        reply = script->second;
        --script->second.times;
    }
    // Read before the observer runs, so a release from then on also ends this request's waits.
    const int since = releases;
    const auto observe = observer;
    guard.unlock();

    // Called on a copy and without the lock, so the observer may use the server's methods that
    // take it.
    if (observe)
        observe(seen);
    // A released silence closes its connection through a cut at 0. The body must not be empty,
    // because an empty one gets no content provider and so no cut. A delay that is released just
    // ends early.
    if (!Wait(reply.silent ? kForever : reply.delay, since) && reply.silent)
        reply = {.body = "released", .cutAfter = 0};

    auto content = reply.body ? reply.body : Content(request.path);
    response.status = reply.status.value_or(content ? 200 : 404);
    std::string body = std::move(content).value_or("");
    // Taken away from the library, which would apply them by itself.
    const auto ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
    if (!ranges.empty() && response.status == 200 && !reply.status && !reply.ignoreRange) {
        const auto first = static_cast<size_t>(ranges[0].first);
        const bool isInside = first < body.size();
        response.status = isInside ? 206 : 416;
        const std::string part = isInside ? fmt::format("{}-{}", first, body.size() - 1) : "*";
        reply.headers.emplace("Content-Range", fmt::format("bytes {}/{}", part, body.size()));
        body.erase(0, first);
    }
    // Follows the cut for the range, so the length and Content-Range still fit; XOR with a value
    // other than zero changes every byte.
    if (reply.corrupt)
        std::ranges::for_each(body, [](char& c) { c ^= 0x5A; });
    for (const auto& [name, value] : reply.headers)
        response.set_header(name, value);
    if (const size_t size = body.size(); size > 0) {
        // The full size is announced even when the reply will be cut, which is how a client can
        // tell that bytes are missing. The provider runs after this method has returned, so it
        // holds its own copies of the reply and the body.
        response.set_content_provider(
            size, "application/octet-stream",
            [this, reply, since, text = std::move(body)](size_t offset, size_t, httplib::DataSink& sink) {
                return Send(reply, text, offset, sink, since);
            });
    }
}

// Called until the body is out; false closes the connection.
bool HttpServer::State::Send(const Reply& reply, std::string_view body, size_t offset,
                             httplib::DataSink& sink, int since) {
    // With 100 bytes and cutAfter 40, the first call writes 40 and the next returns false. With
    // stallAfter 40, the next call waits for a release first. If both are set, the reply stalls
    // where cutAfter says.
    const size_t end = std::min(body.size(), reply.cutAfter.value_or(reply.stallAfter.value_or(body.size())));
    if (offset >= end)
        return reply.stallAfter && Wait(kForever, since);
    return Wait(reply.dripEvery, since) &&
           sink.write(body.data() + offset, reply.dripEvery.count() > 0 ? 1 : end - offset);
}

HttpServer::HttpServer(Tls tls) : mState(std::make_unique<State>()) {
    if (tls == Tls::SelfSigned)
        mState->certificate = TestCertificate::SelfSigned();
    else if (tls != Tls::None)
        mState->certificate =
            TestCertificate::Issued(tls == Tls::Trusted ? "IP:127.0.0.1" : "DNS:other.test");

    mState->reservation = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in any{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    if (bind(mState->reservation, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0)
        throw Support::Error("no free port for the test server");
    // Must come before Start, which binds a second socket to this port.
    SharePort(mState->reservation);
    mState->port = LocalPort(mState->reservation);
    Start();
}

HttpServer::~HttpServer() {
    Stop();
    close(mState->reservation);
}

void HttpServer::Start() {
    State& state = *mState;
    std::lock_guard switching(state.switchLock);
    if (state.server)
        return;
    if (state.certificate) {
        state.server = std::make_unique<httplib::SSLServer>([&](SSL_CTX& context) {
            SSL_CTX_set_security_level(&context, 1);  // admits a 1024-bit key
            return SSL_CTX_use_certificate(&context, state.certificate->certificate.get()) == 1 &&
                   SSL_CTX_use_PrivateKey(&context, state.certificate->key.get()) == 1;
        });
    } else {
        state.server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *state.server;
    auto answer = [&state](const auto& request, auto& response) { state.Answer(request, response); };
    // The library passes HEAD requests to the Get handler as well.
    server.Get(".*", answer).Post(".*", answer);
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    int listening = -1;
    server.set_socket_options([&](int socket) { SharePort(listening = socket); });
    server.set_tcp_nodelay(true).set_keep_alive_max_count(SIZE_MAX);
    if (!server.bind_to_port("127.0.0.1", state.port))
        throw Support::Error("the test server cannot listen on port {}", state.port);
    listen(listening, SOMAXCONN);  // the library's backlog of 5 drops connections that come in a burst
    {
        // Set before the listener runs, or the first request's wait would take the server for down
        // and end at once.
        std::lock_guard guard(state.lock);
        state.isUp = true;
    }
    state.listener = std::jthread([&server] { server.listen_after_bind(); });
    // The library's stop acts only on a running server, so a Stop right after Start would
    // otherwise wait for a listener that goes on.
    while (!server.is_running())
        std::this_thread::yield();
}

void HttpServer::Stop() {
    State& state = *mState;
    std::lock_guard switching(state.switchLock);
    if (!state.server)
        return;
    // New connections end first, then the open ones, and only then the waits, so that a released
    // silence finds its connection shut down already. The join waits for the handlers, which would
    // sit out their silences if isUp stayed true. The server goes last, since the listener uses
    // it.
    state.server->stop();
    ShutDownConnections(state.port);
    {
        std::lock_guard guard(state.lock);
        state.isUp = false;
    }
    state.changed.notify_all();
    state.listener.join();
    state.server.reset();
}

int HttpServer::Port() const {
    return mState->port;
}

std::string HttpServer::Url(std::string_view path) const {
    return fmt::format("{}://127.0.0.1:{}{}", mState->certificate ? "https" : "http", Port(), path);
}

std::string HttpServer::PublicKey() const {
    return mState->certificate ? mState->certificate->PublicKey() : "";
}

void HttpServer::ServeFolder(std::string folder) {
    std::lock_guard guard(mState->lock);
    mState->folder = std::move(folder);
}

void HttpServer::Serve(std::string path, std::string body) {
    std::lock_guard guard(mState->lock);
    mState->texts[std::move(path)] = std::move(body);
}

void HttpServer::Script(std::string pathPart, Reply reply) {
    std::lock_guard guard(mState->lock);
    mState->scripts.emplace_back(std::move(pathPart), std::move(reply));
}

void HttpServer::ClearScripts() {
    std::lock_guard guard(mState->lock);
    mState->scripts.clear();
    // Requests that arrived earlier hold the old count and stop waiting; later ones start from the
    // new count.
    ++mState->releases;
    mState->changed.notify_all();
}

void HttpServer::OnRequest(std::function<void(const Request&)> observer) {
    std::lock_guard guard(mState->lock);
    mState->observer = std::move(observer);
}

std::vector<HttpServer::Request> HttpServer::Requests(std::string_view pathPart) const {
    std::lock_guard guard(mState->lock);
    std::vector<Request> found;
    std::ranges::copy_if(mState->log, std::back_inserter(found),
                         [&](const Request& request) { return Support::Contains(request.path, pathPart); });
    return found;
}

void HttpServer::ClearRequests() {
    std::lock_guard guard(mState->lock);
    mState->log.clear();
}

std::string HttpServer::Request::Header(std::string_view name) const {
    // Header names do not depend on case, but the map's keys do, so a plain lookup could miss one.
    auto found = std::ranges::find_if(
        headers, [&](const auto& header) { return Support::EqualsIgnoreCase(header.first, name); });
    return found == headers.end() ? "" : found->second;
}

}  // namespace Testing
