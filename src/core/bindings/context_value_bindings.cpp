// The context's values as scripts see them. Several have a second, older name.

#include "binding/registry.h"
#include "binding/state.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "net/socket/protocol_dispatcher.h"
#include "patch/manifest/version_reader.h"
#include "patch/version/ab_version.h"
#include "script/host/lua_asset_loader.h"
#include "script/map/scene_mgr.h"
#include "sdk/sdk_tools.h"
#include "sdk/voice/gme_api.h"

namespace Game {
namespace {

using Builder = Binding::ClassBuilder<GameContext>;
using Ctx = GameContext;

template <class T>
using Members = std::initializer_list<std::pair<const char*, T Ctx::*>>;

template <class T>
void Writable(Builder& context, Members<T> members) {
    for (const auto& [name, member] : members)
        context.Property(name, member);
}

template <class T>
void ReadOnly(Builder& context, Members<T> members) {
    for (const auto& [name, member] : members)
        context.ReadOnly(name, member);
}

template <auto Member>
void AtomicFlag(Builder& context, const char* name) {
    context.Property(
        name, [](const Ctx& ctx) { return (ctx.*Member).load(); },
        [](Ctx& ctx, bool on) { ctx.*Member = on; });
}

#define MEMBER(name) \
    { #name, &Ctx::name }

void BindTexts(Builder& context) {
    ReadOnly<std::string>(context, {MEMBER(LocalPath),
                                    MEMBER(LocalResPath),
                                    MEMBER(EditorResPath),
                                    MEMBER(GameVersion),
                                    {"ApkVersion", &Ctx::GameVersion},
                                    MEMBER(LoadingBgName),
                                    MEMBER(SpecArgs),
                                    MEMBER(VerifyMsg),
                                    MEMBER(HotswapName),
                                    MEMBER(ReviewParam),
                                    MEMBER(GameName)});
    Writable<std::string>(context, {MEMBER(TmpPath),
                                    MEMBER(GameTmpPath),
                                    {"ApkTmpPath", &Ctx::GameTmpPath},
                                    MEMBER(DevIruKey),
                                    MEMBER(DevIruFlag),
                                    MEMBER(CdnPath),
                                    MEMBER(CdnBakPath),
                                    MEMBER(DevIruCdnPath),
                                    MEMBER(DevIruCdnBakPath),
                                    MEMBER(RemotePath),
                                    MEMBER(PatchPath),
                                    MEMBER(PatchBakPath),
                                    MEMBER(SubpackPath),
                                    MEMBER(ServerListPath),
                                    MEMBER(PlatformName),
                                    MEMBER(CheckGamePath),
                                    {"CheckApkPath", &Ctx::CheckGamePath},
                                    MEMBER(ResVersion),
                                    MEMBER(StreamResVersion),
                                    MEMBER(RemoteResVersion),
                                    MEMBER(DownloadGamePath),
                                    {"DownloadApkPath", &Ctx::DownloadGamePath},
                                    MEMBER(PlatformChannleId),
                                    {"GID", &Ctx::PlatformChannleId},
                                    MEMBER(ChannelGroupId),
                                    {"PID", &Ctx::ChannelGroupId},
                                    MEMBER(ChannelDealer),
                                    MEMBER(ADParams)});
    context.Property("CheckGamePathList", &Ctx::CheckGamePathList)
        .Doc("Further addresses of the remote settings document, tried in order after CheckGamePath.")
        .Property("HotswapLuaTxt", &Ctx::HotswapLuaTxt)
        .Property("hotswapLuaTxt", &Ctx::HotswapLuaTxt)
        .Doc(
            "HotswapLuaTxt and this one are the script \"_hotswap.lua\" that the launch fetched from the "
            "patch folder of the resource version; nil when it fetched none.");
}

void BindSwitches(Builder& context) {
    ReadOnly<bool>(context, {MEMBER(IsDebug), MEMBER(Editor), MEMBER(UseLocalRes), MEMBER(VerifyShowTips),
                             MEMBER(VerifyShowMsg)});
    Writable<bool>(context, {MEMBER(DownloadVarJava),
                             MEMBER(SubDownloadVarJava),
                             MEMBER(DownloadVarIos),
                             MEMBER(SubDownloadVarIos),
                             MEMBER(UseRangeRequest),
                             MEMBER(CheckAssetMd5),
                             MEMBER(ScanDirUseInfoMode),
                             MEMBER(ScanDirUseFallback),
                             MEMBER(CheckGame),
                             {"CheckApk", &Ctx::CheckGame},
                             MEMBER(LoadFromPhp),
                             MEMBER(IsFirstOpen),
                             MEMBER(NoSdk),
                             MEMBER(NeedHotswap),
                             MEMBER(InitLuaCoreComplete),
                             MEMBER(InitLuaComplete),
                             MEMBER(NeedWaitWebProcessorEnd),
                             MEMBER(NeedGetPhpAgain),
                             MEMBER(IsGotPhpData)});
    Writable<int>(context, {MEMBER(JavaThreadCount), MEMBER(SubJavaThreadCount), MEMBER(IosThreadCount),
                            MEMBER(SubIosThreadCount), MEMBER(UseRangeRequestSize), MEMBER(CheckAssetMd5Num),
                            MEMBER(CheckAssetMd5Thread), MEMBER(PatchDiffAssetMd5Num),
                            MEMBER(PatchDiffAssetMd5ThreadCount), MEMBER(ScanDirSpeed),
                            MEMBER(ScanDirThreadCount), MEMBER(ShowDownloadTipsSize)});
    AtomicFlag<&Ctx::SkipHttpsCertCheck>(context, "SkipHttpsCertCheck");
    AtomicFlag<&Ctx::DownloadAllLang>(context, "DownloadAllLang");
    AtomicFlag<&Ctx::DownloadAllLang>(context, "mDownloadAllLang");
    AtomicFlag<&Ctx::IsQuit>(context, "IsQuit");
}

#undef MEMBER

void BindABVersion(Builder& context) {
    context
        .Property(
            "ABVersionEnabled", [](const Ctx&) { return ABVersion::Enabled; },
            [](Ctx&, bool enabled) { ABVersion::Enabled = enabled; })
        .Doc("Whether the installation's content variant (1 or 2) is in use.")
        .Property(
            "ABVersionTimestamp", [](const Ctx&) { return ABVersion::Timestamp; },
            [](Ctx&, int timestamp) { ABVersion::Timestamp = timestamp; })
        .Doc("In seconds since 1970: from then on, an installation without a variant gets 2; 0 means never.")
        .Property(
            "ABVersionValue", [](const Ctx&) { return ABVersion::GetVersion(); },
            [](Ctx&, int version) { ABVersion::SetVersion(version); })
        .Doc(
            "The variant: the one set, else the stored one, else the one of this moment, and the same from "
            "then on. Setting it stores it; 0 or less decides anew.")
        .Property(
            "ABVersionSuffix", [](const Ctx&) { return ABVersion::GetSuffix(); },
            [](Ctx&, const std::string& suffix) { ABVersion::SetSuffix(suffix); })
        .Doc("The variant's number as text, unless a suffix was set.");
}

void BindParts(Builder& context) {
    context.ReadOnly("CanvasContainer", &Ctx::CanvasContainer)
        .Doc("This and the parts that follow are nil until the launch has made them.")
        .ReadOnly("BaseCanvas", &Ctx::BaseCanvas)
        .ReadOnly("MainCamera", &Ctx::MainCamera)
        .ReadOnly("UICamera", &Ctx::UICamera)
        .ReadOnly("LoaderManager", &Ctx::LoaderManager)
        .ReadOnly("GmeApi", &Ctx::GmeApi)
        .ReadOnly("ProtocolDispatcher", &Ctx::ProtocolDispatcher)
        .ReadOnly("Socket", &Ctx::Socket)
        .ReadOnly("LuaState", &Ctx::LuaState)
        .Doc("The script VM, for what is made with it.")
        .ReadOnly("SceneManager", &Ctx::SceneManager)
        .Property("LuaAssetLoader", &Ctx::LuaAssetLoader)
        .Property("PackageAssetVersionReader", &Ctx::PackageAssetVersionReader)
        .Doc("The version manifest of the installation package.")
        .Property("LocalAssetVersionReader", &Ctx::LocalAssetVersionReader)
        .Doc("The version manifest of the local resource folder.")
        .ReadOnly("OpenAssetVersionReader", &Ctx::OpenAssetVersionReader)
        .Doc("The local manifest when there is one, else the package's.")
        .ReadOnly("PhpJsonData",
                  [](const Ctx& ctx) {
                      return ctx.PhpJsonData ? SdkTools::ToLuaTable(*ctx.PhpJsonData) : Binding::Table();
                  })
        .Doc(
            "The remote settings document that the launch applied last, as a table; nil when there is none.");
}

}  // namespace

void BindContextValues(Builder context) {
    BindTexts(context);
    BindSwitches(context);
    BindABVersion(context);
    BindParts(context);
}

}  // namespace Game
