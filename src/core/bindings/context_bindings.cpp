// The context's operations as scripts see them; its values are in context_value_bindings.cpp.

#include "binding/registry.h"
#include "core/config/base_setting.h"
#include "core/context/game_context.h"
#include "engine/runtime/engine_log.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "patch/manifest/version_asset.h"
#include "sdk/sdk_mgr.h"
#include "support/digest.h"

namespace Game {

void BindContextValues(Binding::ClassBuilder<GameContext> context);

namespace {

using Builder = Binding::ClassBuilder<GameContext>;
using Action = Support::Action;
using Binding::Select;
using std::string;

constexpr char kScriptsOwner = 0;  // the key of the callback that scripts set

void BindLifeCycle(Builder context) {
    context.Constant("CLIENT_VERSION", GameContext::CLIENT_VERSION)
        .StaticMethod("GetInstance", &GameContext::GetInstance)
        .StaticMethod("Quit", &GameContext::Quit)
        .StaticMethod("StackOverflow", &GameContext::StackOverflow)
        .Method("AddDoAction", &GameContext::AddDoAction)
        // The scripts' own destroy callback: setting replaces it, nil removes it. Native ones stay.
        .Property(
            "OnDestroyCallback",
            [](const GameContext& ctx) { return ctx.GetOnDestroyCallback(&kScriptsOwner); },
            [](GameContext& ctx, Action action) {
                ctx.RemoveOnDestroyCallback(&kScriptsOwner);
                ctx.AddOnDestroyCallback(&kScriptsOwner, std::move(action));
            })
        .Method("AddSyncActionQueue", &GameContext::AddSyncActionQueue)
        .Method("CreateDirectory", &GameContext::CreateDirectory)
        .Method("GetShowSceneSplash", &GameContext::GetShowSceneSplash)
        .Method("ShowSceneSplash", &GameContext::ShowSceneSplash)
        .Method("HideSceneSplash", &GameContext::HideSceneSplash)
        .Method("ShowSplash2Bg", &GameContext::ShowSplash2Bg)
        .Method("HideSplash2Bg", &GameContext::HideSplash2Bg)
        .Method("OnHideSplash", &GameContext::OnHideSplash)
        .Method("ReleaseLuaAB", &GameContext::ReleaseLuaAB)
        .Method("SetPatchStep", &GameContext::SetPatchStep)
        .Method("FixClient", &GameContext::FixClient)
        .Defaults("")
        .Method("LuaOnfixClient", &GameContext::FixClient)
        .Defaults("")
        .Method("RestoreClient", &GameContext::RestoreClient)
        .Method("ClearDownload", &GameContext::ClearDownload)
        .Method("DoUnloadUnusedAssets", &GameContext::DoUnloadUnusedAssets)
        .Method("DoSystemGC", &GameContext::DoSystemGC)
        .Method("SetEngineLogEnabled", &GameContext::SetEngineLogEnabled)
        .Field("_LogCallbackEventHandler", &GameContext::LogCallbackEventHandler);
}

void BindDialogs(Builder context) {
    context.Method("ShowAlertWindow", &GameContext::ShowAlertWindow)
        .Defaults("", "")
        .Method("ShowRemoteFail",
                Select<string, Action, Action, string, string>(&GameContext::ShowRemoteFail))
        .Defaults("", "")
        .Method("ShowRemoteFail", Select<Action, Action, string, string>(&GameContext::ShowRemoteFail))
        .Defaults("", "")
        .Method("TranslateCnRes", &GameContext::TranslateCnRes)
        .Method("GetCnRes", &GameContext::GetCnRes)
        .Method("GetLoadingPage", &GameContext::GetLoadingPage)
        .Method("GetAlertWindow", &GameContext::GetAlertWindow)
        .ReadOnly("CnRes", &GameContext::GetCnRes)
        .ReadOnly("LoadingPage", &GameContext::GetLoadingPage)
        .ReadOnly("AlertWindow", &GameContext::GetAlertWindow);
}

void BindServices(Builder context) {
    context.Method("GetRemoteTxt", &GameContext::GetRemoteTxt)
        .Method("GetRemoteTxtByPost", &GameContext::GetRemoteTxtByPost)
        .Method("GetMd5String", &GameContext::GetMd5String)
        .Method("GetSHA1String", &GameContext::GetSHA1String)
        .Method("GetShareMd5", &GameContext::GetShareMd5)
        .Method("GetShareSHA1", &GameContext::GetShareSHA1)
        .Method("GetShareStringBuilder", &GameContext::GetShareStringBuilder)
        .Method("CheckIsOpenNetwork", &GameContext::CheckIsOpenNetwork)
        .Method("CheckNetworkRechable", &GameContext::CheckNetworkRechable)
        .Defaults(true)
        .Method("GetNetworkType", &GameContext::GetNetworkType)
        .Method("GetGeTuiClientid", &GameContext::GetGeTuiClientid)
        .ReadOnly("NetworkType", &GameContext::NetworkType)
        .ReadOnly("GeTuiClient", &GameContext::GeTuiClient)
        .Method("OpenAppSettings", &GameContext::OpenAppSettings)
        .Method("TryOpenAppSettings", &GameContext::TryOpenAppSettings)
        .Method("GetKeyboardHeight", &GameContext::GetKeyboardHeight)
        .Method("InvokeNextFrame", &GameContext::InvokeNextFrame)
        .Method("InvokeNextNFrame", &GameContext::InvokeNextNFrame)
        .StaticMethod("GetNowTime", &GameContext::GetNowTime)
        .Defaults(false)
        .StaticMethod("LogInfo", &GameContext::LogInfo)
        .Defaults(0, 0)
        .Method("IsIpv6", &GameContext::IsIpv6)
        .Method("OpenDevelopTips", &GameContext::OpenDevelopTips)
        // This client shares nothing; scripts that were written for one that does still run.
        .Method("InitShareSDK", [](GameContext&, const Binding::Table&) {})
        .Method("Share", [](GameContext&, const Binding::Table&, int) {})
        .Method("CreateSdkManager", &GameContext::CreateSdkManager)
        .Method("GetSdkIsInit", &GameContext::GetSdkIsInit)
        .ReadOnly("SdkManager", &GameContext::SdkManager)
        .ReadOnly("SdkRegion", &GameContext::SdkRegion);
}

// Scripts get nil for an MD5 that is not there.
template <auto GetAsset>
std::optional<string> Md5Of(GameContext& context, const string& physicalPath) {
    const VersionAssetPtr entry = (context.*GetAsset)(physicalPath);
    return entry ? std::optional(entry->md5) : std::nullopt;
}

void BindSettings(Builder context) {
    context.Method("GetVersionAsset", &GameContext::GetVersionAsset)
        .Method("GetVersionAssetMd5", &Md5Of<&GameContext::GetVersionAsset>)
        .Method("GetOpenVersionAsset", &GameContext::GetOpenVersionAsset)
        .Method("GetOpenVersionAssetMd5", &Md5Of<&GameContext::GetOpenVersionAsset>)
        .Method("IsDeviru", &GameContext::IsDeviru)
        .Method("SetMixPaths", &GameContext::SetMixPaths)
        .Method("ConvertRemoteVersion", &GameContext::ConvertRemoteVersion)
        .Method("GetRemotePhpUrl", &GameContext::GetRemotePhpUrl)
        .Defaults("")
        .Method("GetNextCheckGamePath", &GameContext::GetNextCheckGamePath)
        .Method("CheckIsReview", &GameContext::CheckIsReview);
}

void BindLanguage(Builder context) {
    context.Method("LoadLanguage", &GameContext::LoadLanguage)
        .Method("UpdateSupportLanguage", Select<const string&>(&GameContext::UpdateSupportLanguage))
        .Method("CheckSupportLanguage",
                [](GameContext& ctx, const string& lang, std::optional<string>& langPrefix) {
                    string prefix;
                    const bool isSupported = ctx.CheckSupportLanguage(lang, &prefix);
                    langPrefix = isSupported ? std::optional(prefix) : std::nullopt;
                    return isSupported;
                })
        .Method("GetLastLanguage", &GameContext::GetLastLanguage)
        .Method("SetCurLanguage", &GameContext::SetCurLanguage)
        .Method("SetLastLanguage", &GameContext::SetLastLanguage)
        .ReadOnly("HasChangeLang", &GameContext::HasChangeLang)
        .Property("CurLanguage", &GameContext::CurLanguage, &GameContext::AssignCurLanguage)
        .Property("LastLanguage", &GameContext::LastLanguage)
        .Method("TransAssetPathByI18N", &GameContext::TransAssetPathByI18N)
        .Method("GetAssetPathLang",
                [](GameContext& ctx, const string& path) { return ctx.GetAssetPathLang(path); })
        .Method("CheckMultiLangDownload",
                [](GameContext& ctx, const string& path) { return ctx.CheckMultiLangDownload(path); });
}

}  // namespace

void BindGameContext(Binding::Registry& registry) {
    // Scripts only hold these and hand them back; they have no members of their own.
    registry.Class<Support::Digest>("Game.Logic.Digest");
    registry.Class<StringBuilder>("Game.Logic.StringBuilder");
    const Builder context = registry.Class<GameContext>("Game.Logic.GameContext");
    for (const auto bind :
         {BindContextValues, BindLifeCycle, BindDialogs, BindServices, BindSettings, BindLanguage})
        bind(context);
}

}  // namespace Game
