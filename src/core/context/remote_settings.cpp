// The remote settings document: where it is asked for, and what its keys set (docs/settings.md).

#include "core/base/log.h"
#include "core/config/cs_version.h"
#include "core/context/context_internals.h"
#include "core/context/game_application.h"
#include "launcher_ui/loading_page.h"
#include "net/http/request_tools.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "patch/version/ab_version.h"
#include "sdk/ios_api.h"
#include "sdk/plugins/tavoro_api.h"
#include "sdk/sdk_mgr.h"
#include "support/error.h"
#include "support/json.h"
#include "support/random.h"

namespace Game {
namespace {

using Support::Json;

// Each operation sets its target when the document has the key, and tells whether it has.
class Document {
public:
    explicit Document(const Json& data) : mData(data) {
        if (!data.is_object())
            throw Support::FormatError("the document is not a JSON object but {}", data.type_name());
    }

    bool Text(std::string_view key, std::string& target) const {
        const Json* value = Support::FindMember(mData, key);
        if (value)
            target = GameContext::JsonToString(*value, "");
        return value != nullptr;
    }
    template <class Flag>
    bool Switch(std::string_view key, Flag& target) const {
        const Json* value = Support::FindMember(mData, key);
        if (value)
            target = GameContext::JsonToBool(*value, false);
        return value != nullptr;
    }
    bool Integer(std::string_view key, int& target) const {
        const Json* value = Support::FindMember(mData, key);
        if (value)
            target = GameContext::JsonToInt32(*value, 0);
        return value != nullptr;
    }

private:
    const Json& mData;
};

void ApplyAddresses(const Document& document, GameContext& ctx) {
    document.Text("download_apk_path", ctx.DownloadGamePath);
    document.Text("download_game_path", ctx.DownloadGamePath);
    document.Text("cdn_path", ctx.CdnPath);
    document.Text("deviru_cdn_path", ctx.DevIruCdnPath);
    document.Text("res_version", ctx.RemoteResVersion);
    document.Text("hw_name", ctx.HotswapName);
    if (document.Text("loading_name", ctx.LoadingBgName))
        ctx.SetPrefsString(kLoadingBgKey, ctx.LoadingBgName);
    if (document.Switch("no_sdk", ctx.NoSdk))
        IosApi::SetNoSdk(ctx.NoSdk);
    document.Text("cdn_bak_path", ctx.CdnBakPath);
    document.Text("deviru_cdn_bak_path", ctx.DevIruCdnBakPath);
    document.Text("platform", ctx.PlatformName);
}

void ApplyDownloadSwitches(const Document& document, DownloadSwitches& to) {
    if (document.Integer("subJavaCount", to.SubJavaThreadCount))
        to.SubDownloadVarJava = to.SubJavaThreadCount != 0;
    if (document.Integer("javaCount", to.JavaThreadCount))
        to.DownloadVarJava = to.JavaThreadCount != 0;
    document.Switch("download_var_ios", to.DownloadVarIos);
    if (document.Integer("ios_thread_count", to.IosThreadCount))
        to.DownloadVarIos &= to.IosThreadCount != 0;
    document.Switch("sub_download_var_ios", to.SubDownloadVarIos);
    if (document.Integer("sub_ios_thread_count", to.SubIosThreadCount))
        to.SubDownloadVarIos &= to.SubIosThreadCount != 0;
    document.Switch("use_range_request", to.UseRangeRequest);
    if (document.Integer("use_range_request_size", to.UseRangeRequestSize))
        to.UseRangeRequest &= to.UseRangeRequestSize > 0;
    document.Switch("check_asset_md5", to.CheckAssetMd5);
    document.Integer("check_asset_md5_num", to.CheckAssetMd5Num);
    document.Integer("check_asset_md5_thread_count", to.CheckAssetMd5Thread);
    document.Integer("patch_diff_asset_md5_num", to.PatchDiffAssetMd5Num);
    document.Integer("patch_diff_asset_md5_thread_count", to.PatchDiffAssetMd5ThreadCount);
    document.Integer("scan_dir_speed", to.ScanDirSpeed);
    document.Integer("scan_dir_thread_count", to.ScanDirThreadCount);
    document.Switch("scan_dir_use_info_mode", to.ScanDirUseInfoMode);
    document.Switch("scan_dir_use_fallback", to.ScanDirUseFallback);
    document.Switch("skip_https_cert_check", to.SkipHttpsCertCheck);
    document.Integer("show_download_tips_size", to.ShowDownloadTipsSize);
    document.Switch("download_all_lang", to.DownloadAllLang);
}

void ApplyReviewValues(const Document& document, RemoteValues& to) {
    document.Text("review_param", to.ReviewParam);
    if (!document.Text("spec_args", to.SpecArgs))
        return;
    auto parts = Support::Split(to.SpecArgs, "_");
    std::erase(parts, "");
    if (!parts.empty())
        to.VerifyMsg = parts[0];
    if (parts.size() > 1 && parts[1] == "0") {
        to.VerifyMsg.clear();
        to.VerifyShowMsg = false;
    }
    if (parts.size() > 2 && parts[2] == "1")
        to.VerifyShowTips = true;
}

// The settings that other classes keep.
void ApplyOthers(const Document& document) {
    for (const auto& [key, setDomain] : {std::pair{"bugly_domain_url", &TavoroApi::SetBuglyDomain},
                                         {"profiler_domain_url", &TavoroApi::SetProfilerDomain},
                                         {"screen_record_domain_url", &TavoroApi::SetScreenRecordDomain}}) {
        if (std::string domain; document.Text(key, domain) && !Support::IsBlank(domain))
            setDomain(domain);
    }
    document.Switch("use_web_callback_event", RequestTools::UseEventMode);
    document.Switch("ab_version_enabled", ABVersion::Enabled);
    document.Integer("ab_version_timestamp", ABVersion::Timestamp);
    if (int version = 0; document.Integer("ab_version", version))
        ABVersion::SetVersion(version);
    if (std::string suffix; document.Text("ab_version_suffix", suffix))
        ABVersion::SetSuffix(suffix);
}

}  // namespace

std::string GameContext::JsonToString(const Json& data, const std::string& backStr) {
    if (data.is_structured())
        throw Support::FormatError("a JSON {} has no text", data.type_name());
    if (data.is_null())
        return backStr;
    if (data.is_boolean())
        return Support::TrueOrFalse(data.get<bool>());
    if (data.is_number_float())
        return fmt::format("{}", data.get<double>());
    return data.is_string() ? data.get<std::string>() : data.dump();
}

int GameContext::JsonToInt32(const Json& data, int backVal) {
    return data.is_structured() ? backVal
                                : Support::ParseNumber<int>(JsonToString(data, "")).value_or(backVal);
}

bool GameContext::JsonToBool(const Json& data, bool backVal) {
    const bool blank = data.is_string() && data.get_ref<const std::string&>().empty();
    return data.is_null() || blank ? backVal : data == "true";
}

std::string GameContext::GetRemotePhpUrl(const std::string& checkPath) {
    const std::string url = fmt::format(
        "{}?gameName={}&platformChannleId={}&channleGroupId={}&csversion={}&bundleid={}&isDeviru={}"
        "&isSubpackage={}&random={}",
        checkPath.empty() ? CheckGamePath : checkPath, GameName, PlatformChannleId, ChannelGroupId,
        CSVersion::Version, GameApplication::identifier(), Support::TrueOrFalse(IsDeviru(DevIruFlag)),
        Support::TrueOrFalse(CSSubpackageManager::isSubpackage), Support::RandomBelow(1000));
    LogInfo("GetRemotePhpUrl", "url: " + url);
    return url;
}

std::string GameContext::GetNextCheckGamePath(const std::string& lastCheckPath) const {
    const auto& paths = CheckGamePathList;
    const auto last = std::find(paths.begin(), paths.end(), lastCheckPath);
    const auto next = last == paths.end() ? paths.begin() : last + 1;
    return next == paths.end() ? CheckGamePath : *next;
}

std::shared_ptr<const Json> GameContext::UpdatePhpJson(const std::string& jsonText) {
    LogInfo("UpdatePhpJson", "json: " + jsonText);
    std::shared_ptr<const Json> parsed;
    try {
        if (Json value = Support::ParseJson(jsonText); !value.is_null())
            parsed = std::make_shared<const Json>(std::move(value));
    } catch (const std::exception& error) {
        Log::Exception(error);
        return nullptr;
    }
    ConvertPhpBaseSetting(parsed);
    return parsed;
}

void GameContext::ConvertPhpBaseSetting(std::shared_ptr<const Json> data) {
    PhpJsonData = data;
    if (!data)
        return;
    try {
        const Document document(*data);
        ApplyAddresses(document, *this);
        ApplyDownloadSwitches(document, *this);
        ApplyReviewValues(document, *this);
        ApplyOthers(document);
        SetMixPaths();

        Log::Info("AfterConvertPhpBaseSetting  IsGotPhpData------------->>>");
        IsGotPhpData = true;
        if (const auto page = mInternals->loadingPage; page && InitLuaCoreComplete) {
            page->UpdateView("");
            page->CheckSetChildScale(1);
            Log::Info("AfterConvertPhpBaseSetting  LoadingPage.UpdateView ------------->>>");
        }
        LoadFromPhp = true;
    } catch (const std::exception& error) {
        Log::Error("ConvertPhpBaseSetting出错了, error: {},  stack: {}", error.what(),
                   Support::StackTraceOf(error));
    }
}

bool GameContext::CheckIsReview() const {
    if (!ReviewParam.empty() || DownloadGamePath == "verify")
        return true;
    const auto sdk = SdkManager();
    return sdk && sdk->GetIsInit() && sdk->IsReview();
}

}  // namespace Game
