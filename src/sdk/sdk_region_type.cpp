/*
 * Maps a region to a fixed record of names, switches and handler types. The getters read their
 * answers from that record, while IsHome and IsGlobal compare the enum value directly.
 */
#include "sdk/sdk_region_type.h"

namespace Game::SdkRegionTypeExtension {

const SdkAttributeData& GetAttrData(SdkRegionType rt) {
    // The records are built on the first call and live until the program ends, so the returned
    // reference stays valid.
    static const SdkAttributeData kChina{.DisplayName = "国服",
                                         .AndroidType = SdkHandlerType::VqSdkHandlerForAndroid,
                                         .IOSType = SdkHandlerType::VqSdkHandlerForIOS};
    static const SdkAttributeData kSea{.DisplayName = "东南亚",
                                       .ShortName = "SEA",
                                       .EnabledWebLogger = true,
                                       .AndroidType = SdkHandlerType::TvRhSdkHandlerForAndroid,
                                       .IOSType = SdkHandlerType::TvRhSdkHandlerForIOS};
    static const SdkAttributeData kUnknown;
    switch (rt) {
    case SdkRegionType::China:
        return kChina;
    case SdkRegionType::Sea:
        return kSea;
    }
    // Reached by a number cast to the enum, such as 5: no names, all switches off, no handler
    // types.
    return kUnknown;
}

bool IsGlobal(SdkRegionType rt) {
    return !IsHome(rt);
}

bool IsHome(SdkRegionType rt) {
    return rt == SdkRegionType::China;
}

std::optional<std::string> GetDisplayName(SdkRegionType rt) {
    return GetAttrData(rt).DisplayName;
}

std::optional<std::string> GetShortName(SdkRegionType rt) {
    return GetAttrData(rt).ShortName;
}

bool GetEnabledWebLogger(SdkRegionType rt) {
    return GetAttrData(rt).EnabledWebLogger;
}

bool GetEnabledABVersion(SdkRegionType rt) {
    return GetAttrData(rt).EnabledABVersion;
}

bool GetShowPatchDownTips(SdkRegionType rt) {
    return GetAttrData(rt).ShowPatchDownTips;
}

std::optional<SdkHandlerType> GetCustomSdkHandlerType(SdkRegionType rt, bool isAndroid) {
    // Sea gives TvRhSdkHandlerForAndroid when isAndroid is true and TvRhSdkHandlerForIOS
    // otherwise.
    return isAndroid ? GetAttrData(rt).AndroidType : GetAttrData(rt).IOSType;
}

}  // namespace Game::SdkRegionTypeExtension
