#pragma once

#include <functional>
#include <optional>
#include <string>

#include "patch/manifest/version_asset.h"
#include "support/bytes.h"

namespace Game {

// What a blocking download is to fetch, and whom it tells.
struct HttpRangeRequestInfo {
    void Clear() {
        webSucceCallback = nullptr;
        webFailCallback = nullptr;
    }

    std::string path;        // the address
    std::string pathBak;     // the address of the last try, unless empty
    std::string targetFile;  // where a resumable download ends up
    // Gets the body, or none when the file is already in place.
    std::function<void(std::optional<Support::Bytes> bytes, const HttpRangeRequestInfo& info)>
        webSucceCallback;
    // Gets the reason why the last try failed.
    std::function<void(const std::string& message, const HttpRangeRequestInfo& info)> webFailCallback;
    // Told on the downloading thread of each whole-body try whose body is empty, before it is judged.
    // Clear leaves it, so it must not outlive what it captures.
    std::function<void(const HttpRangeRequestInfo& info)> onEmptyBody;
    int tryCount = 3;  // tries left
    int timeout = 8;   // seconds for which nothing may move
    bool useRandom = false;
    std::string args;    // the caller's own
    VersionAsset asset;  // its MD5 names the partial file
    // Content that is not the asset's (see AssetStore) makes a failed try. Off only for a file that no
    // manifest lists.
    bool verify = true;
    // The context's SkipHttpsCertCheck: HTTPS trusts the pinned key, and only that.
    bool isSkipCert = false;
};

}  // namespace Game
