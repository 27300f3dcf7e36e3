#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "net/download/http_download.h"

namespace Game {

class GameContext;

// Where the files of a manifest come from and go to: a worker's own copy of what the context says.
struct DownloadSource {
    static DownloadSource Of(const GameContext& context);

    // How long a try may take, in seconds: longer for a file above kSlowFileSize bytes.
    struct Timeouts {
        int normal;
        int slowFile;
    };
    static constexpr int64_t kSlowFileSize = 500000;

    // The request for an entry, without callbacks: three tries, each with a random query, and the time-out
    // that suits its size. `query` is appended to both addresses. Throws for an entry whose path would leave
    // the resource folder.
    HttpRangeRequestInfo Describe(const VersionAsset& asset, Timeouts timeouts,
                                  const std::string& query = {}) const;
    // Resumable for a large file, when the settings allow it; otherwise whole.
    std::unique_ptr<IHttpRangeRequest> MakeRequest(HttpRangeRequestInfo info) const;
    // Runs MakeRequest's request on this thread until it ends, or until `stop` disposes it. `fetched` gets
    // the body, or none when a large file went to its place by ranges; `failed` gets the reason.
    void Fetch(HttpRangeRequestInfo info, const std::stop_token& stop,
               const std::function<void(std::optional<Support::Bytes>)>& fetched,
               const std::function<void(const std::string&)>& failed) const;

    std::string resRoot;
    std::string patchPath;
    std::string patchBakPath;
    bool useRangeRequest = true;
    int64_t useRangeRequestSize = 0;
    bool skipHttpsCertCheck = false;
};

}  // namespace Game
