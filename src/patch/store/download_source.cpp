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

HttpRangeRequestInfo DownloadSource::Describe(const VersionAsset& asset, const std::string& query) const {
    const std::string tail = "/" + asset.patchVersion + "/" + asset.md5 + query;
    return {
        .path = patchPath + tail,
        .pathBak = patchBakPath.empty() ? "" : patchBakPath + tail,
        .targetFile = AssetStore::LocalPath(resRoot, asset),
        .useRandom = true,
        .asset = asset,
        .isSkipCert = skipHttpsCertCheck,
    };
}

std::unique_ptr<IHttpRangeRequest> DownloadSource::MakeRequest(HttpRangeRequestInfo info) const {
    if (useRangeRequest && AssetStore::SizeOf(info.asset) > useRangeRequestSize &&
        !Support::Contains(info.asset.path, "business"))
        return std::make_unique<HttpRangeRequest>(std::move(info));
    return std::make_unique<HttpNormalRequest>(std::move(info));
}

}  // namespace Game
