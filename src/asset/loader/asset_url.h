#pragma once

#include <string>
#include <string_view>

namespace Game {

// Between plain paths and file addresses. Nothing is escaped: the engine reads a file address as it stands.
class AssetUrl {
public:
    static std::string_view GetFileUrlPrefix();
    // Without `force`, a text that holds "://" stays as it is.
    static std::string ParseAssetUrl(std::string_view url, bool force = false);
    // Anything but a file address stays as it is.
    static std::string DeParseAssetUrl(std::string_view url);
};

}  // namespace Game
