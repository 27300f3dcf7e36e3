#include "core/config/config_document.h"

#include <pugixml.hpp>

#include "asset/naming/asset_bundle_parser.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/log.h"
#include "support/error.h"

namespace Game::ConfigDocument {
namespace {

std::string InnerText(pugi::xml_node element) {
    std::string text;
    // The search visits every node below, without recursion.
    element.find_node([&](pugi::xml_node node) {
        text += node.value();
        return false;
    });
    return text;
}

}  // namespace

std::string ToText(Support::ByteView datas, const std::string& originName,
                   AssetBundleLocationType locationType, bool noDecrypt) {
    std::string text = Support::ToText(datas);
    if (!noDecrypt && !datas.empty()) {
        if (const auto* modes =
                RuntimeAssetBundleSettings::TryGetAssetData(AssetBundleAssetType::Config, locationType)) {
            const EncryptKeys keys = RuntimeAssetBundleSettings::GetEncryptKey(locationType);
            text = Support::ToText(AssetBundleParser::Decode(originName, datas, modes->EncryptMode, keys));
        }
    }
    std::erase(text, '\0');
    return text;
}

void ReadXml(const std::string& fileText, const std::function<AssetBundleName::NameData()>& names,
             const std::function<void(std::string_view name, const std::string& text)>& read) {
    if (fileText.empty()) {
        const auto name = names();
        Log::Error("启动游戏找不到文件, name: {}, streamingName: {}", name.OriginName, name.StreamingName);
        Log::Debug("加载{}失败", name.OriginName);
        return;
    }
    Log::Info(fileText);
    pugi::xml_document document;
    const auto result =
        document.load_buffer(fileText.data(), fileText.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw Support::FormatError("not an XML document: {} at byte {}", result.description(), result.offset);
    for (const pugi::xml_node child : document.child("config").children())
        read(child.name(), InnerText(child));
}

}  // namespace Game::ConfigDocument
