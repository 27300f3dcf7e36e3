#pragma once

#include <span>

#include "engine/platform/host_bridge.h"
#include "support/files.h"

namespace Host {

// Writes each host call as a line of JSON: {"class": ..., "method": ..., "args": [...]}.
//
// Secrets read "***": the arguments named by the caller, and within a text the JSON members and query
// values whose names tell of one. Byte arrays show their length only.
class CallLog {
public:
    explicit CallLog(const std::string& path) : mFile(Support::File::Create(path)) {}

    void Write(std::string_view className, std::string_view method, const Engine::HostArgs& args,
               std::span<const size_t> secretArgs);

private:
    Support::File mFile;
};

}  // namespace Host
