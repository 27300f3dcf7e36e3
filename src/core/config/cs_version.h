#pragma once

#include <chrono>
#include <string>

#include "asset/settings/asset_bundle_enums.h"
#include "sdk/sdk_region_type.h"
#include "support/bytes.h"

namespace Game {

// The build settings, read from the package at every launch over the values already held. Written on the
// main thread, before any worker reads them.
struct CSVersion {
    inline static bool IsInit = false;  // a document has been handed over
    inline static std::string Version = "1.2.243";
    inline static std::string platform = "android";
    inline static std::string gameName = "dev";
    inline static bool loadAllRes = false;  // the package holds every resource
    inline static bool noSdk = true;
    inline static bool isSubpackage = false;
    inline static bool useKeepLoadingBg = false;
    // Midnight in local time; not part of the document.
    inline static std::chrono::local_seconds openTime =
        std::chrono::local_days{std::chrono::year{2017} / 10 / 12};
    inline static int loadingIndex = 1001;
    inline static int loadingModelCount = 0;
    inline static bool useZip = false;  // not part of the document
    inline static std::string sdkConfig = "{}";
    inline static SdkRegionType regionType = SdkRegionType::China;
    inline static std::string cdnPath;
    inline static std::string devIruCdnPath;
    inline static std::string defaultLanguage = "cn";
    inline static std::string supportLanguage = "en|es|fr|de|pt|tr|ar|it|pl|ko|cs|ja|ru|th|vn|id|zh|cn";

    // The document's name as it was written, as it lies in the package and in the local folder.
    static std::string OriginName();
    static std::string StreamingName();
    static std::string LocalName();

    // Decodes the bytes as stored at a location, then reads them. Both throw when the text is no XML; a
    // single bad value is logged and skipped.
    static void InitCSVersion(Support::ByteView datas, AssetBundleLocationType locationType, bool noDecrypt);
    static void InitCSVersionImpl(const std::string& fileText);

    // Each gives `defaultValue` for an empty text, and for one it cannot read.
    static bool ToBoolean(const std::string& text, bool defaultValue);
    static int ToInt32(const std::string& text, int defaultValue);
    static SdkRegionType ToEnum(const std::string& text, SdkRegionType defaultValue);
    static std::string ToString(const std::string& text, const std::string& defaultValue, bool checkNull);

    static std::string GetInfo();
};

}  // namespace Game
