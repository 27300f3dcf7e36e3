#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace Testing {

// A real nginx on a free loopback port, serving a folder that need not exist yet.
class Nginx {
public:
    struct Request {
        std::string method;
        std::string path;  // without the query
        int status = 0;
        std::string range;  // the Range header; "-" without one
        int connection = 0;
        double start = 0;  // seconds since 1970, to the millisecond, as nginx counts them
        double end = 0;
    };

    // Returns when it answers. Throws when it cannot be started.
    explicit Nginx(const std::string& folder);

    // "http://127.0.0.1:PORT" followed by `path`.
    std::string Url(std::string_view path = {}) const;

    // Later requests for exactly this path get 64 KiB a second, so that a large file can be cut off.
    void Throttle(std::string_view path) const;
    void ClearThrottles() const;

    // The requests that have ended and whose path contains `pathPart`, in that order.
    std::vector<Request> Requests(std::string_view pathPart = {}) const;
    void ClearRequests() const;

private:
    bool TryStart(const std::string& folder);

    TempFolder mWork;
    int mPort = 0;
    std::unique_ptr<ChildProcess> mProcess;
};

}  // namespace Testing
