#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Game {

// The region of a build. It chooses the SDK handler and switches features of other subsystems.
enum class SdkRegionType : int32_t { China = 0, Sea = 100 };

enum class SdkHandlerType {
    VqSdkHandlerForAndroid,
    VqSdkHandlerForIOS,
    TvRhSdkHandlerForAndroid,
    TvRhSdkHandlerForIOS,
};

struct SdkAttributeData {
    std::optional<std::string> DisplayName;
    std::optional<std::string> ShortName;
    bool EnabledWebLogger = false;
    bool EnabledABVersion = false;
    bool ShowPatchDownTips = false;
    std::optional<SdkHandlerType> AndroidType;
    std::optional<SdkHandlerType> IOSType;
};

namespace SdkRegionTypeExtension {

// A value that is no member of the enum has the empty record, and counts as global.
const SdkAttributeData& GetAttrData(SdkRegionType rt);

bool IsGlobal(SdkRegionType rt);
bool IsHome(SdkRegionType rt);
std::optional<std::string> GetDisplayName(SdkRegionType rt);
std::optional<std::string> GetShortName(SdkRegionType rt);
bool GetEnabledWebLogger(SdkRegionType rt);
bool GetEnabledABVersion(SdkRegionType rt);
bool GetShowPatchDownTips(SdkRegionType rt);
std::optional<SdkHandlerType> GetCustomSdkHandlerType(SdkRegionType rt, bool isAndroid);

}  // namespace SdkRegionTypeExtension

}  // namespace Game
