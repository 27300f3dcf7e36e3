#include "net/funnel/log_info.h"

#include <random>

#include "core/config/cs_version.h"
#include "core/context/game_application.h"
#include "core/context/game_context.h"
#include "core/utils/utils_host.h"
#include "engine/runtime/package_settings.h"
#include "engine/runtime/preferences.h"
#include "sdk/sdk_mgr.h"
#include "support/json.h"
#include "support/text.h"

namespace Game {
namespace {

using Engine::Runtime;

// The characters `start` through `end`, or the whole text when it does not reach that far.
std::string SubString(std::string_view text, size_t start, size_t end) {
    if (end >= Support::CountCharacters(text))
        return std::string(text);
    return std::string(
        Support::FirstCharacters(text, end + 1).substr(Support::FirstCharacters(text, start).size()));
}

// The model, filled up in a way that is the same for every device of that model.
std::string GetRandomSign(size_t count) {
    constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::string model = Support::ReplaceAll(Runtime::Get().Options.DeviceModel, " ", "");
    std::string sign = Support::ToLower(SubString(model, 0, 31));
    std::mt19937 random(kAlphabet.size());  // NOLINT(cert-msc32-c,cert-msc51-cpp)
    for (size_t length = Support::CountCharacters(sign); length < count; ++length)
        sign += kAlphabet[random() % kAlphabet.size()];
    return sign;
}

std::string GetDeviceIMEI(const GameContext& context) {
    constexpr std::string_view kKey = "device_imei2";
    constexpr std::string_view kNoId = "10000";  // what a host says that may not read it
    Engine::Preferences& prefs = Runtime::Get().Prefs();
    std::string id = prefs.GetString(kKey);
    if (!id.empty())
        return id;
    const auto sdk = context.SdkManager();
    const bool askSdk = sdk && !context.NoSdk && SdkRegionTypeExtension::IsGlobal(SdkMgr::SdkRegion());
    id = (askSdk ? sdk->GetDevicesStr() : Utils::GetDeviceIdIMEI()).value_or("");
    if (id.empty() || id == kNoId)
        id = GetRandomSign(32);
    prefs.SetString(kKey, id);
    return id;
}

std::string GetSdkPlatform(const GameContext& context, const std::string& channel) {
    if (!context.PlatformName.empty())
        return context.PlatformName;
    return Support::MemberOr(Engine::PackageSettings::Get("funnel/platforms"), channel, "");
}

// The endpoint's own form encoding, which is not that of Support::UrlEncode.
std::string LogUrlEncode(std::string_view value) {
    constexpr std::string_view kEscaped = R"(@&;:<>=?"'/\!#%+$,{}|^[]`)";
    std::string encoded;
    for (const char c : Support::ReplaceAll(value, "\n", "\r\n")) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ')
            encoded += '+';
        else if (byte < 32 || byte > 126 || kEscaped.find(c) != kEscaped.npos)
            encoded += fmt::format("%{:02x}", byte);
        else
            encoded += c;
    }
    return encoded;
}

}  // namespace

LogInfo LogInfo::Create() {
    GameContext& context = GameContext::GetInstance();
    const Runtime& runtime = Runtime::Get();
    const std::string channel = context.PlatformChannleId + '|' + context.ChannelGroupId;
    LogInfo info;
    info.mFields = {
        {"date_time", ""},
        {"sign", ""},
        {"step", ""},
        {"product_name", "qorv"},
        {"channel_name", channel},
        {"platform_name", GetSdkPlatform(context, channel)},
        {"device_id", GetDeviceIMEI(context)},
        {"device_type", SubString(runtime.Options.DeviceModel, 0, 31) + ' ' +
                            SubString(runtime.Options.OperatingSystem, 8, 13)},
        {"os", "android"},
        {"carrier", context.GameName},
        {"network_type", context.GetNetworkType()},
        {"resolution", fmt::format("{}*{}", runtime.Screen.Width, runtime.Screen.Height)},
        {"cs_version", CSVersion::Version},
        {"bundle_version", GameApplication::version()},
    };
    return info;
}

void LogInfo::SetByKey(const std::string& key, std::string value) {
    if (key.empty())
        return;
    const auto field = std::ranges::find(mFields, key, &Pairs::value_type::first);
    if (field == mFields.end())
        mFields.emplace_back(key, std::move(value));
    else
        field->second = std::move(value);
}

std::string LogInfo::GetByKey(std::string_view key) const {
    const auto field = std::ranges::find(mFields, key, &Pairs::value_type::first);
    return field == mFields.end() ? "" : field->second;
}

std::string LogInfo::ToQuery() const {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : mFields) {
        if (!value.empty())
            pairs.push_back(key + '=' + LogUrlEncode(value));
    }
    return Support::Join(pairs, "&");
}

}  // namespace Game
