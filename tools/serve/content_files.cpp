/*
 * Serves the files of one folder over HTTP. For each request Answer checks the path, opens the
 * file, fits the byte ranges to its size and leaves a callback that reads the content piece by
 * piece. The ranges are changed in the request itself, before the library uses them to send the
 * answer.
 */
#include "tools/serve/content_files.h"

#include <array>

#include <httplib.h>

#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"

namespace Serve {
namespace {

// The library takes ranges as they were asked for. This cuts them to the file and drops those beyond it.
void FitRanges(httplib::Ranges& ranges, ssize_t size) {
    // A negative number stands for a missing end. With 100 bytes, "-30" comes as (-1, 30) and
    // becomes (70, 99), "90-" becomes (90, 99), and "200-" becomes (200, 99), which is dropped
    // below. A suffix longer than the file starts at 0.
    for (auto& [first, last] : ranges) {
        if (first < 0) {
            first = last < 0 ? size : std::max<ssize_t>(size - last, 0);
            last = -1;
        }
        if (last < 0 || last >= size)
            last = size - 1;
    }
    std::erase_if(ranges, [](const httplib::Range& range) { return range.first > range.second; });
}

void Answer(const std::string& folder, const httplib::Request& request, httplib::Response& response) {
    auto& ranges = const_cast<httplib::Ranges&>(request.ranges);  // NOLINT: the library reads them afterwards
    const std::string relative = request.path.substr(1);
    if (!Support::IsSafeRelativePath(relative) || !Support::FileExists(folder + "/" + relative)) {
        ranges.clear();
        response.status = 404;
        return;
    }
    // The callback shares ownership of the open file, since it runs after this function has
    // returned.
    const auto file = std::make_shared<Support::File>(Support::File::OpenToRead(folder + "/" + relative));
    const auto size = static_cast<ssize_t>(file->Size());
    response.set_header("Accept-Ranges", "bytes");
    if (!ranges.empty()) {
        FitRanges(ranges, size);
        // Ranges were asked for, but none of them touches the file. The answer is then 416 with
        // the real size, not the whole file.
        if (ranges.empty()) {
            response.status = 416;
            response.set_header("Content-Range", fmt::format("bytes */{}", size));
            return;
        }
    }
    if (ranges.size() > 1)
        ranges.clear();  // a server may always answer with the whole file
    if (size == 0)
        return;

    response.set_content_provider(
        size, "application/octet-stream",
        [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::array<std::uint8_t, 65536> piece;
            try {
                // Sends at most 64 KiB a call, and the library calls again for the rest. A count
                // of 0 means that the file has become shorter, and false ends the transfer.
                const std::size_t count =
                    file->ReadAt(offset, std::span(piece).first(std::min(length, piece.size())));
                return count > 0 && sink.write(Support::AsText(piece).data(), count);
            } catch (const Support::FileError&) {
                // The status and headers are already out by now, so breaking off is the only way
                // left to report the failure.
                return false;
            }
        });
}

}  // namespace

void ServeContentFiles(httplib::Server& server, std::string folder) {
    // The class [\s\S] also matches line breaks, which "." does not, so a path that contains one
    // still reaches Answer.
    server.Get(R"(/[\s\S]*)",
               [folder = std::move(folder)](const httplib::Request& request, httplib::Response& response) {
                   Answer(folder, request, response);
               });
}

}  // namespace Serve
