#include "tests/support/nginx.h"

#include <filesystem>
#include <fstream>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/error.h"
#include "support/text.h"

namespace Testing {
namespace {

// One process without workers: it keeps the test's user, and ends with the test.
constexpr const char* kConfiguration = R"(
daemon off;
master_process off;
pid {work}/pid;
error_log stderr notice;
events {{ }}
http {{
    log_format requests '$request_method $uri $status $http_range $connection $request_time $msec';
    access_log {work}/requests requests;
    client_body_temp_path {work}; proxy_temp_path {work}; fastcgi_temp_path {work};
    uwsgi_temp_path {work}; scgi_temp_path {work};
    sendfile on;
    keepalive_requests 1000000;
    server {{
        listen 127.0.0.1:{port};
        root "{folder}";
        location / {{
            if (-f {work}/slow$uri) {{ limit_rate 64k; }}
        }}
    }}
}}
)";

int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    const bool found = ::bind(probe, generic, size) == 0 && ::getsockname(probe, generic, &size) == 0;
    ::close(probe);
    if (!found)
        throw Support::Error("there is no free port");
    return ntohs(address.sin_port);
}

}  // namespace

Nginx::Nginx(const std::string& folder) {
    constexpr int kAttempts = 3;  // another test may take the port first
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (TryStart(folder))
            return;
    }
    throw Support::Error("nginx did not start: {}", mProcess->Output());
}

bool Nginx::TryStart(const std::string& folder) {
    mPort = FreePort();
    const std::string configuration =
        mWork.Write("nginx.conf", fmt::format(kConfiguration, fmt::arg("work", mWork.Path()),
                                              fmt::arg("port", mPort), fmt::arg("folder", folder)));
    const char* program = std::filesystem::exists("/usr/sbin/nginx") ? "/usr/sbin/nginx" : "nginx";
    mProcess = std::make_unique<ChildProcess>(
        std::vector<std::string>{program, "-e", "stderr", "-p", mWork.Path(), "-c", configuration});
    return mProcess->WaitForLine("RLIMIT_NOFILE").has_value();  // the last notice, once the port is open
}

std::string Nginx::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", mPort, path);
}

void Nginx::Throttle(std::string_view path) const {
    mWork.Write(fmt::format("slow{}", path), "");
}

void Nginx::ClearThrottles() const {
    std::filesystem::remove_all(mWork / "slow");
}

std::vector<Nginx::Request> Nginx::Requests(std::string_view pathPart) const {
    std::vector<Request> requests;
    std::ifstream log(mWork / "requests");
    Request request;
    double seconds = 0;
    while (log >> request.method >> request.path >> request.status >> request.range >> request.connection >>
           seconds >> request.end) {
        request.start = request.end - seconds;
        if (Support::Contains(request.path, pathPart))
            requests.push_back(request);
    }
    return requests;
}

void Nginx::ClearRequests() const {
    std::filesystem::resize_file(mWork / "requests", 0);
}

}  // namespace Testing
