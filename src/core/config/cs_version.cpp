#include "core/config/cs_version.h"

#include <variant>

#include "core/base/log.h"
#include "core/config/config_document.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {
namespace {

using Field = std::variant<std::string*, bool*, int*, SdkRegionType*>;

const std::pair<std::string_view, Field> kElements[] = {
    {"version", &CSVersion::Version},
    {"platform", &CSVersion::platform},
    {"gameName", &CSVersion::gameName},
    {"loadAllRes", &CSVersion::loadAllRes},
    {"noSdk", &CSVersion::noSdk},
    {"isSubpackage", &CSVersion::isSubpackage},
    {"useKeepLoadingBg", &CSVersion::useKeepLoadingBg},
    {"loadingIndex", &CSVersion::loadingIndex},
    {"loadingModelCount", &CSVersion::loadingModelCount},
    {"sdkConfig", &CSVersion::sdkConfig},
    {"regionType", &CSVersion::regionType},
    {"cdn_path", &CSVersion::cdnPath},
    {"cdnPath", &CSVersion::cdnPath},
    {"deviru_cdn_path", &CSVersion::devIruCdnPath},
    {"devIruCdnPath", &CSVersion::devIruCdnPath},
    {"defaultLanguage", &CSVersion::defaultLanguage},
    {"supportLanguage", &CSVersion::supportLanguage},
};

void Store(std::string& field, const std::string& text) {
    field = CSVersion::ToString(text, field, &field == &CSVersion::defaultLanguage);
}
void Store(bool& field, const std::string& text) {
    field = CSVersion::ToBoolean(text, field);
}
void Store(int& field, const std::string& text) {
    field = CSVersion::ToInt32(text, field);
}
void Store(SdkRegionType& field, const std::string& text) {
    field = CSVersion::ToEnum(text, field);
}

}  // namespace

std::string CSVersion::OriginName() {
    return AssetBundleName::CsVersionName().OriginName;
}

std::string CSVersion::StreamingName() {
    return AssetBundleName::CsVersionName().StreamingName;
}

std::string CSVersion::LocalName() {
    return AssetBundleName::CsVersionName().LocalName;
}

void CSVersion::InitCSVersion(Support::ByteView datas, AssetBundleLocationType locationType, bool noDecrypt) {
    IsInit = true;
    InitCSVersionImpl(ConfigDocument::ToText(datas, OriginName(), locationType, noDecrypt));
}

void CSVersion::InitCSVersionImpl(const std::string& fileText) {
    ConfigDocument::ReadXml(fileText, AssetBundleName::CsVersionName,
                            [](std::string_view name, const std::string& text) {
                                for (const auto& [element, field] : kElements) {
                                    if (element == name)
                                        std::visit([&](auto* value) { Store(*value, text); }, field);
                                }
                            });
}

bool CSVersion::ToBoolean(const std::string& text, bool defaultValue) {
    if (Support::EqualsIgnoreCase(Support::Trim(text), "true"))
        return true;
    if (Support::EqualsIgnoreCase(Support::Trim(text), "false"))
        return false;
    if (!text.empty())
        Log::Exception(Support::FormatError("'{}' is not a boolean", text));
    return defaultValue;
}

int CSVersion::ToInt32(const std::string& text, int defaultValue) {
    const auto number = Support::ParseNumber<int>(text);
    if (!number && !text.empty())
        Log::Exception(Support::FormatError("'{}' is not a 32-bit integer", text));
    return number.value_or(defaultValue);
}

SdkRegionType CSVersion::ToEnum(const std::string& text, SdkRegionType defaultValue) {
    if (Support::Trim(text) == "China")
        return SdkRegionType::China;
    if (Support::Trim(text) == "Sea")
        return SdkRegionType::Sea;
    const auto number = Support::ParseNumber<std::int32_t>(text);
    return number ? static_cast<SdkRegionType>(*number) : defaultValue;
}

std::string CSVersion::ToString(const std::string& text, const std::string& defaultValue, bool checkNull) {
    return checkNull && text.empty() ? defaultValue : text;
}

std::string CSVersion::GetInfo() {
    return fmt::format("cs_version.xml, gameName:{}, noSdk:{}, cdnPath:{}, devIruCdnPath:{}", gameName,
                       Support::TrueOrFalse(noSdk), cdnPath, devIruCdnPath);
}

}  // namespace Game
