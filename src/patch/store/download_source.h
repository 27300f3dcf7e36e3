#pragma once

#include <memory>
#include <string>

#include "net/download/http_download.h"

namespace Game {

class GameContext;

// Where the files of a manifest come from and go to: a worker's own copy of what the context says.
struct DownloadSource {
    static DownloadSource Of(const GameContext& context);

    // The request for an entry, without callbacks: three tries, each with a random query. `query` is
    // appended to both addresses. Throws for an entry whose path would leave the resource folder.
    HttpRangeRequestInfo Describe(const VersionAsset& asset, const std::string& query = {}) const;
    // Resumable for a large file, when the settings allow it; otherwise whole.
    std::unique_ptr<IHttpRangeRequest> MakeRequest(HttpRangeRequestInfo info) const;

    // Callers give a file above this many bytes a longer time-out.
    static constexpr int64_t kSlowFileSize = 500000;

    std::string resRoot;
    std::string patchPath;
    std::string patchBakPath;
    bool useRangeRequest = true;
    int64_t useRangeRequestSize = 0;
    bool skipHttpsCertCheck = false;
};

}  // namespace Game
