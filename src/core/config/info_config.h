#pragma once

#include <string>

#include "asset/settings/asset_bundle_enums.h"
#include "support/bytes.h"

namespace Game {

// The channel that a package was made for; it counts when the SDK names none. Main thread only.
struct InfoConfig {
    inline static bool IsInit = false;
    inline static std::string gid;  // platform channel id
    inline static std::string pid;  // channel group id
    inline static std::string referer;

    static std::string OriginName();
    static std::string StreamingName();
    static std::string LocalName();

    // Decodes the bytes as stored at a location, then reads them. Both throw when the text is no XML.
    static void InitConfig(Support::ByteView datas, AssetBundleLocationType locationType, bool noDecrypt);
    static void InitConfigImpl(const std::string& fileText);
};

}  // namespace Game
