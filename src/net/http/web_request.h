#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/web/download_handler.h"
#include "patch/manifest/version_asset.h"

namespace Engine {
class WebRequest;
}

namespace Game {

// The parameters of one request. It serves one running request at a time.
struct WebRequestInfo {
    // The body is released when the callback returns. What a callback throws is logged.
    using SuccessCallback =
        std::function<void(const std::shared_ptr<Engine::DownloadHandler>& body, const std::string& args)>;
    using FailCallback = std::function<void(const VersionAssetPtr& asset, const std::string& error)>;

    std::string path;  // the absolute address
    SuccessCallback webSucceCallback;
    FailCallback webFailCallback;
    std::string alertTxt;                            // the question that offers a retry; blank offers none
    int tryCount = 3;                                // on `path`; at most 3 more go to the backup root
    int timeout = 8;                                 // seconds for each try
    bool useRandom = false;                          // a fresh random argument for each try
    std::shared_ptr<Engine::WebRequest> webRequest;  // of the current try; the handler sets it
    std::string args;         // handed to the success callback; for a POST, a JSON object of its fields
    bool isHttps = false;     // apply the certificate rule whatever the scheme
    bool isSkipCert = false;  // the pinned key instead of normal validation
    bool isPost = false;
    std::string headerArgs;  // POST only: a JSON object of headers. With it `args` is sent as it stands.
    bool noUseBack = false;  // never try the backup root
};

// One HTTP request with its tries, its backup root and, once the launcher can ask, its retry question.
// Main thread.
class WebRequest {
public:
    static constexpr std::string_view ClassName = "[WebRequest]";

    // `asset` is only handed to the failure callback. Throws NullError without `requestInfo`.
    WebRequest(std::shared_ptr<WebRequestInfo> requestInfo, VersionAssetPtr asset);
    // For a plain address: the asset's path is the address.
    explicit WebRequest(WebRequestInfo requestInfo);

    // Starts a run, which lives on without this object and ends with one of the two callbacks, unless the
    // context is disposed first.
    void Download() const;

private:
    std::shared_ptr<WebRequestInfo> mRequestInfo;
    VersionAssetPtr mAsset;
};

}  // namespace Game
