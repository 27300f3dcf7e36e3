/*
 * Turns a manifest entry into an HTTP request and runs it on the calling thread. The settings are
 * copied out of the context once; Describe builds addresses, target and time-out from them,
 * MakeRequest picks a resumable or a whole download, and Fetch attaches the callbacks and drives
 * the request to its end.
 */
#include "patch/store/download_source.h"

#include "core/context/game_context.h"
#include "patch/store/asset_store.h"
#include "support/text.h"

namespace Game {

DownloadSource DownloadSource::Of(const GameContext& context) {
    return {
        .resRoot = context.LocalResPath,
        .patchPath = context.PatchPath,
        .patchBakPath = context.PatchBakPath,
        .useRangeRequest = context.UseRangeRequest,
        .useRangeRequestSize = context.UseRangeRequestSize,
        .skipHttpsCertCheck = context.SkipHttpsCertCheck,
    };
}

HttpRangeRequestInfo DownloadSource::Describe(const VersionAsset& asset, Timeouts timeouts,
                                              const std::string& query) const {
    // Patch version "1.2", MD5 "ab12" and query "?x=1" give "/1.2/ab12?x=1", which follows either
    // base address.
    const std::string tail = "/" + asset.patchVersion + "/" + asset.md5 + query;
    return {
        .path = patchPath + tail,
        .pathBak = patchBakPath.empty() ? "" : patchBakPath + tail,
        .targetFile = AssetStore::LocalPath(resRoot, asset),
        .timeout = AssetStore::SizeOf(asset) > kSlowFileSize ? timeouts.slowFile : timeouts.normal,
        .useRandom = true,
        .asset = asset,
        .isSkipCert = skipHttpsCertCheck,
    };
}

std::unique_ptr<IHttpRangeRequest> DownloadSource::MakeRequest(HttpRangeRequestInfo info) const {
    // The size must exceed the limit: a file of exactly useRangeRequestSize bytes is fetched
    // whole.
    if (useRangeRequest && AssetStore::SizeOf(info.asset) > useRangeRequestSize &&
        !Support::Contains(info.asset.path, "business"))
        return std::make_unique<HttpRangeRequest>(std::move(info));
    return std::make_unique<HttpNormalRequest>(std::move(info));
}

void DownloadSource::Fetch(HttpRangeRequestInfo info, const std::stop_token& stop,
                           const std::function<void(std::optional<Support::Bytes>)>& fetched,
                           const std::function<void(const std::string&)>& failed) const {
    info.webSucceCallback = [&](std::optional<Support::Bytes> bytes, const HttpRangeRequestInfo&) {
        fetched(std::move(bytes));
    };
    info.webFailCallback = [&](const std::string& message, const HttpRangeRequestInfo&) { failed(message); };
    const auto request = MakeRequest(std::move(info));
    // Declared after the request, so it is destroyed first and waits for a Dispose that is running
    // on another thread. If the stop came earlier, Dispose runs right here, before Get.
    const std::stop_callback abort(stop, [&] { request->Dispose(); });
    request->Get();
}

}  // namespace Game
