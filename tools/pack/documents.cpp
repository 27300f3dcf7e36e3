#include "tools/pack/documents.h"

#include <sstream>

#include <pugixml.hpp>

namespace Pack {

std::string XmlDocument(const Support::Json& members) {
    pugi::xml_document document;
    pugi::xml_node config = document.append_child("config");
    for (const auto& member : members.items())
        config.append_child(member.key().c_str()).text() =
            Support::MemberOr(members, member.key(), "").c_str();
    std::ostringstream text;
    document.save(text, "  ");
    return text.str();
}

std::string BaseSettingDocument(const GameSettings& settings, const std::string& resVersion,
                                const std::string& gameVersion) {
    Support::Json document = settings.baseSetting;
    document["res_version"] = resVersion;
    document["game_version"] = gameVersion;
    return Support::ToJsonText(document);
}

std::string RemoteSettingsDocument(const GameSettings& settings, const std::string& resVersion) {
    Support::Json document = settings.remoteSettings;
    if (document.contains("res_version"))
        document["res_version"] = resVersion;
    return Support::ToJsonText(document, 2) + "\n";
}

Game::BaseAssetBundleSettings::RegionData ArchiveSettings(
    const GameSettings& settings, const Game::BaseAssetBundleSettings::AssetNameMap& names) {
    using enum Game::AssetBundleBuildPlatform;
    Game::BaseAssetBundleSettings::RegionData region;
    const std::string regionType = Support::MemberOr(settings.build, "regionType", "");
    if (regionType == "Sea" || regionType == "100")
        region.RegionType = Game::SdkRegionType::Sea;
    region.DefaultLanguage = Support::MemberOr(settings.build, "defaultLanguage", "cn");
    region.SupportLanguage = Support::MemberOr(settings.build, "supportLanguage", "");
    for (const auto platform : {Windows, iOS, Android}) {
        auto data = settings.archives;
        data.Platform = platform;
        data.NameMap = names;
        region.PlatformMap.Set(data);
    }
    return region;
}

}  // namespace Pack
