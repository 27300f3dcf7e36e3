#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Pack {

struct Options {
    std::string source;
    std::string out;
    std::string resVersion;
    std::string url;  // at which out/cdn will be served
    // Hears of each finished file, from any thread but one call at a time. Throwing ends the run.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

struct Summary {
    bool wrotePackage = false;
    std::size_t files = 0;  // that a client has of this version
    std::size_t changedFiles = 0;
    std::uint64_t changedBytes = 0;
};

// Packs one resource version of a source folder: the first with the installation package, a later one as a
// patch. The same input gives the same bytes. A failure throws, naming the file or key and the reason, and
// leaves the output as it was.
Summary PackVersion(const Options& options);

// morvane-pack itself. Returns the exit status.
int RunCommand(int argc, const char* const* argv);

}  // namespace Pack
