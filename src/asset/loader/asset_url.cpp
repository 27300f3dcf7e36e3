#include "asset/loader/asset_url.h"

#include "engine/web/web_request.h"
#include "support/text.h"

namespace Game {

std::string_view AssetUrl::GetFileUrlPrefix() {
    return Engine::kFileScheme;
}

std::string AssetUrl::ParseAssetUrl(std::string_view url, bool force) {
    return std::string(force || !Support::Contains(url, "://") ? GetFileUrlPrefix() : "").append(url);
}

std::string AssetUrl::Join(std::string_view root, std::string_view realPath) {
    const bool isWeb = Support::Contains(root, "://") && !root.starts_with(GetFileUrlPrefix());
    return std::string(root) + "/" +
           (isWeb ? Support::ReplaceAll(Support::UrlEncode(realPath), "%2F", "/") : std::string(realPath));
}

std::string AssetUrl::DeParseAssetUrl(std::string_view url) {
    return std::string(url.substr(url.starts_with(GetFileUrlPrefix()) ? GetFileUrlPrefix().size() : 0));
}

}  // namespace Game
