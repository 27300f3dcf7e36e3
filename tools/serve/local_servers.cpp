#include "tools/serve/local_servers.h"

#include <httplib.h>

#include "support/error.h"
#include "support/files.h"
#include "tools/serve/content_files.h"
#include "tools/serve/funnel_endpoint.h"

namespace Serve {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
// An idle connection holds its thread, and one client keeps a score of them.
constexpr int kThreads = 48;

}  // namespace

LocalServers::LocalServers(const Options& options)
    : mGame(options.gamePort), mWeb(std::make_unique<httplib::Server>()), mPort(options.port) {
    const std::string content = options.out + "/cdn";
    if (!Support::FolderExists(content))
        throw Support::FileError("there is no folder {}; morvane-pack makes it", content);

    // The first endpoint that matches answers, and the content matches every path.
    ServeFunnelLog(*mWeb, options.out + "/package");
    ServeContentFiles(*mWeb, content);

    mWeb->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    mWeb->set_tcp_nodelay(true).set_keep_alive_timeout(1).set_keep_alive_max_count(10000);
    // The library's default would share a taken port with its owner instead of failing.
    mWeb->set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    if (mPort == 0)
        mPort = mWeb->bind_to_any_port(kLoopback);
    else if (!mWeb->bind_to_port(kLoopback, mPort))
        mPort = -1;
    if (mPort < 0)
        throw Support::Error("cannot listen on port {}", options.port);

    mWebThread = std::jthread([this] { mWeb->listen_after_bind(); });
    // A stop before the server runs would be lost.
    while (!mWeb->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServers::~LocalServers() {
    mWeb->stop();
}

std::string LocalServers::GameAddress() const {
    return fmt::format("{}:{}", kLoopback, mGame.Port());
}

std::string LocalServers::Url() const {
    return fmt::format("http://{}:{}", kLoopback, mPort);
}

}  // namespace Serve
