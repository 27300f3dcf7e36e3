#include "core/config/base_setting.h"

#include <map>

#include "core/base/log.h"
#include "core/base/utils_files.h"
#include "core/config/config_document.h"
#include "core/config/game_json_utils.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {
namespace {

using Data = BaseSetting::Data;

constexpr std::pair<std::string_view, std::string Data::*> kTextKeys[] = {
    {"debug", &Data::debug},
    {"res_version", &Data::res_version},
    {"cdn_path", &Data::cdn_path},
    {"deviru_cdn_path", &Data::deviru_cdn_path},
    {"server_list_path", &Data::server_list_path},
    {"check_game", &Data::check_game},
    {"game_version", &Data::game_version},
    {"download_game_path", &Data::download_game_path},
    {"check_game_path", &Data::check_game_path},
};

std::map<std::string, BaseSetting::Pointer>& Registry() {
    static std::map<std::string, BaseSetting::Pointer> sDictSettingData{
        {"0", std::make_shared<BaseSetting>()}};
    return sDictSettingData;
}

std::optional<std::string> VersionOf(const std::optional<Data>& data, std::string Data::*field,
                                     const char* name) {
    if (data && !(*data.*field).empty())
        return *data.*field;
    Log::Error("CheckLocalGameVersionProcessor 读取 {} 信息出错", name);
    return std::nullopt;
}

// The record's reader. It reads the document as it is written, so a key named twice is read twice: a later
// text replaces an earlier one, a later value of another kind leaves it, and a later list replaces the list.
// Comments are skipped. A value that is an object is skipped whole, like any value of an unknown key.
class DataReader final : public Support::JsonEventReader {
public:
    explicit DataReader(Data& data) : mData(data) {}

    bool null() override { return Value("null"); }
    bool boolean(bool /*value*/) override { return Value("boolean"); }
    bool number_integer(number_integer_t /*value*/) override { return Value("number"); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return Value("number"); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return Value("number"); }

    bool string(string_t& text) override {
        if (IsInList())
            mData.check_game_path_list.push_back(std::move(text));
        else if (Value("string") && mDepth == 1 && mTextField)
            mData.*mTextField = std::move(text);
        return true;
    }

    bool key(string_t& name) override {
        if (mDepth == 1) {
            mIsListKey = name == kListKey;
            const auto* found = std::ranges::find(kTextKeys, name, &TextKey::first);
            mTextField = found == std::end(kTextKeys) ? nullptr : found->second;
        }
        return true;
    }

    bool start_object(std::size_t /*size*/) override {
        if (mDepth == 1)
            Value("object");
        return Enter();
    }
    bool start_array(std::size_t /*size*/) override {
        if (mDepth == 0)
            Value("array");
        if (mDepth == 1 && mIsListKey) {
            mData.check_game_path_list.clear();
            mListDepth = mDepth + 1;
        }
        return Enter();
    }
    bool end_object() override { return Leave(); }
    bool end_array() override { return Leave(); }

private:
    using TextKey = std::pair<std::string_view, std::string Data::*>;

    static constexpr std::string_view kListKey = "check_game_path_list";

    bool IsInList() const { return mListDepth != 0 && mDepth == mListDepth; }

    // A value that is not the list's own: at the top it must be the object, and the list's key takes none.
    bool Value(std::string_view kind) const {
        if (mDepth == 0)
            throw Support::FormatError("Unexpected token when converting Object: {}", kind);
        if (mDepth == 1 && mIsListKey)
            throw Support::FormatError("\"{}\" has a value of the wrong kind ({})", kListKey, kind);
        return true;
    }

    bool Enter() {
        if (++mDepth > GameJsonUtils::kMaxDepth)
            throw Support::FormatError("JSON is nested deeper than {}", GameJsonUtils::kMaxDepth);
        return true;
    }
    bool Leave() {
        if (mDepth-- == mListDepth)
            mListDepth = 0;
        return true;
    }

    Data& mData;
    int mDepth = 0;
    int mListDepth = 0;  // of the list's elements while it is being read
    bool mIsListKey = false;
    std::string Data::*mTextField = nullptr;
};

}  // namespace

// Found by GameJsonUtils::ParseObject.
static void ReadJson(std::string_view content, Data& data) {
    DataReader reader(data);
    Support::ReadJsonEvents(content, reader, "Unexpected end when reading Object.");
}

BaseSetting::BaseSetting(const std::string& content, AssetBundleLocationType locationType) {
    Log::Info("BaseSetting.Parse, locationType: {}, content: {}",
              AssetBundleEnumHelper::GetText(locationType), content);
    if (auto data = ToObject(content)) {
        mData = std::move(*data);
        mHasData = true;
    }
}

BaseSetting::BaseSetting(Support::ByteView datas, AssetBundleLocationType locationType, bool noDecrypt)
    : BaseSetting(ConfigDocument::ToText(datas, OriginName(), locationType, noDecrypt), locationType) {}

BaseSetting::Pointer BaseSetting::TryRead(Support::ByteView datas, AssetBundleLocationType locationType) {
    try {
        const auto setting = std::make_shared<BaseSetting>(datas, locationType);
        return setting->HasData() ? setting : nullptr;
    } catch (const std::exception& error) {
        Log::Exception(error);
        return nullptr;
    }
}

BaseSetting::Pointer BaseSetting::TryReadLocalFile(const std::string& path) {
    return TryRead(Utils::ReadBytesPath(path).value_or(Support::Bytes()), AssetBundleLocationType::Local);
}

std::optional<Data> BaseSetting::ToObject(const std::string& content) {
    if (content.empty())
        return std::nullopt;
    return GameJsonUtils::ParseObject<Data>(content);
}

std::optional<std::string> BaseSetting::GetResVersion(const std::string& content) {
    return GetResVersion(ToObject(content));
}

std::optional<std::string> BaseSetting::GetGameVersion(const std::string& content) {
    return GetGameVersion(ToObject(content));
}

std::optional<std::string> BaseSetting::GetResVersion(const std::optional<Data>& data) {
    return VersionOf(data, &Data::res_version, "ResVersion");
}

std::optional<std::string> BaseSetting::GetGameVersion(const std::optional<Data>& data) {
    return VersionOf(data, &Data::game_version, "gameVersion");
}

std::string BaseSetting::GetJsonText() const {
    const std::pair<const char*, std::string> values[] = {
        {"IsDebug", Support::TrueOrFalse(IsDebug())},
        {"ResVersion", ResVersion()},
        {"CdnPath", CdnPath()},
        {"DevIruCdnPath", DevIruCdnPath()},
        {"ServerListPath", ServerListPath()},
        {"CheckGame", Support::TrueOrFalse(CheckGame())},
        {"GameVersion", GameVersion()},
        {"DownloadGamePath", DownloadGamePath()},
        {"CheckGamePath", CheckGamePath()},
    };
    std::string text = "{\r\n";
    for (const auto& [name, value] : values)
        text += fmt::format("    {}: {},\r\n", name, value);
    return text + "    CheckGamePathList: [" + Support::Join(CheckGamePathList(), ",") + "]\r\n}";
}

std::string BaseSetting::OriginName() {
    return AssetBundleName::BaseSettingName().OriginName;
}

std::string BaseSetting::StreamingName() {
    return AssetBundleName::BaseSettingName().StreamingName;
}

std::string BaseSetting::LocalName() {
    return AssetBundleName::BaseSettingName().LocalName;
}

BaseSetting::Pointer BaseSetting::GetSettingByVersion(const std::string& version) {
    const auto found = Registry().find(version);
    return found == Registry().end() ? nullptr : found->second;
}

void BaseSetting::SetSettingByVersion(const std::string& version, Pointer setting) {
    if (version.empty() || !setting)
        return;
    Pointer& held = Registry()[version];
    if (held) {
        Log::Info("update basesetting, key: {}, lastResVer: {}, newResVer: {}", version, held->ResVersion(),
                  setting->ResVersion());
    }
    held = std::move(setting);
}

}  // namespace Game
