#include "core/config/info_config.h"

#include "core/config/config_document.h"

namespace Game {

std::string InfoConfig::OriginName() {
    return AssetBundleName::ConfigXmlName().OriginName;
}

std::string InfoConfig::StreamingName() {
    return AssetBundleName::ConfigXmlName().StreamingName;
}

std::string InfoConfig::LocalName() {
    return AssetBundleName::ConfigXmlName().LocalName;
}

void InfoConfig::InitConfig(Support::ByteView datas, AssetBundleLocationType locationType, bool noDecrypt) {
    IsInit = true;
    InitConfigImpl(ConfigDocument::ToText(datas, OriginName(), locationType, noDecrypt));
}

void InfoConfig::InitConfigImpl(const std::string& fileText) {
    ConfigDocument::ReadXml(fileText, AssetBundleName::ConfigXmlName,
                            [](std::string_view name, const std::string& text) {
                                if (name == "gameid")
                                    gid = text;
                                else if (name == "partner")
                                    pid = text;
                                else if (name == "referer")
                                    referer = text;
                            });
}

}  // namespace Game
