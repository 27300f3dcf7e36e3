#pragma once

#include <string>
#include <string_view>

namespace Game {

// Between plain paths and file addresses. The engine reads a file address as it stands, without escapes.
class AssetUrl {
public:
    static std::string_view GetFileUrlPrefix();
    // Without `force`, a text that holds "://" stays as it is.
    static std::string ParseAssetUrl(std::string_view url, bool force = false);
    // root + "/" + realPath. Under a web root the path is escaped: a scrambled name may hold any character.
    static std::string Join(std::string_view root, std::string_view realPath);
    // Anything but a file address stays as it is.
    static std::string DeParseAssetUrl(std::string_view url);
};

}  // namespace Game
