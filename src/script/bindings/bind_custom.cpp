#include "script/bindings/bind_custom.h"

// Names `void function(Binding::Registry&)` of namespace Game, which a subsystem defines in its bindings/
// folder, so that this list needs no header of theirs.
#define BOUND_BY(function)                 \
    [](Binding::Registry& registry) {      \
        void function(Binding::Registry&); \
        function(registry);                \
    }

namespace Game {

static const BindCustom::Entry kEntries[] = {
    {"ObjectExtension", BOUND_BY(BindObjectExtension)},

    {"ButtonDownEvent", BOUND_BY(BindButtonDownEvent)},

    {"ButtonUpEvent", BOUND_BY(BindButtonUpEvent)},

    {"ButtonHoldEvent", BOUND_BY(BindButtonHoldEvent)},

    {"CustomButton", BOUND_BY(BindCustomButton)},

    {"ButtonClickedEvent", BOUND_BY(BindButtonClickedEvent)},

    {"ButtonBeginDragEvent", BOUND_BY(BindButtonBeginDragEvent)},

    {"ButtonDragEvent", BOUND_BY(BindButtonDragEvent)},

    {"ButtonEndDragEvent", BOUND_BY(BindButtonEndDragEvent)},

    {"CustomDragButton", BOUND_BY(BindCustomDragButton)},

    {"ButtonEnterEvent", BOUND_BY(BindButtonEnterEvent)},

    {"ButtonExsitDragEvent", BOUND_BY(BindButtonExsitDragEvent)},

    {"CustomEnterExsitButton", BOUND_BY(BindCustomEnterExsitButton)},

    {"SimpleAssetRecorder", BOUND_BY(BindSimpleAssetRecorder)},

    {"SortingOrderCtrl", BOUND_BY(BindSortingOrderCtrl)},

    {"TransitionButton", BOUND_BY(BindTransitionButton)},

    {"UIFadeColor", BOUND_BY(BindUIFadeColor)},

    {"LuaBehaviourBase", BOUND_BY(BindLuaBehaviourBase)},

    {"LuaBehaviourDownUpBase", BOUND_BY(BindLuaBehaviourDownUpBase)},

    {"LuaBehaviourDownUpBaseWithoutUpdate", BOUND_BY(BindLuaBehaviourDownUpBaseWithoutUpdate)},

    {"UIDragBehaviour", BOUND_BY(BindUIDragBehaviour)},

    {"BaseSdkMono", BOUND_BY(BindBaseSdkMono)},

    {"AndroidSdk", BOUND_BY(BindAndroidSdk)},

    {"IosApi", BOUND_BY(BindIosApi)},

    {"IosSdk", BOUND_BY(BindIosSdk)},

    {"Speech", BOUND_BY(BindSpeech)},

    {"Webcam", BOUND_BY(BindWebcam)},

    {"CSSubpackageManager", BOUND_BY(BindCSSubpackageManager)},

    {"COSClientUtil", BOUND_BY(BindCOSClientUtil)},

    {"TweenHandle", BOUND_BY(BindTweenHandle)},

    {"TweenEase", BOUND_BY(BindTweenEase)},

    {"Tween", BOUND_BY(BindTween)},

    {"OnTabbedEndDragEvent", BOUND_BY(BindOnTabbedEndDragEvent)},

    {"PageTabbedController", BOUND_BY(BindPageTabbedController)},

    {"CopyTextureUtility", BOUND_BY(BindCopyTextureUtility)},

    {"FuncOverrideUtility", BOUND_BY(BindFuncOverrideUtility)},

    {"GameUtility", BOUND_BY(BindGameUtility)},

    {"MainThreadDeadCheck", BOUND_BY(BindMainThreadDeadCheck)},

    {"LinkGame", BOUND_BY(BindLinkGame)},

    {"Game.Logic.OutlineEx", BOUND_BY(BindOutlineEx)},

    {"Game.Logic.GameContext", BOUND_BY(BindGameContext)},

    {"Game.Logic.FixScreenManager", BOUND_BY(BindFixScreenManager)},

    {"Game.Logic.GameReset", BOUND_BY(BindGameReset)},

    {"Game.Logic.BaseProcessor", BOUND_BY(BindBaseProcessor)},

    {"Game.Logic.CheckAssetMd5Processor", BOUND_BY(BindCheckAssetMd5Processor)},

    {"Game.Logic.NormalJson", BOUND_BY(BindNormalJson)},

    {"Game.Logic.VersionAsset", BOUND_BY(BindVersionAsset)},

    {"Game.Logic.LoadAssetType", BOUND_BY(BindLoadAssetType)},

    {"Game.Logic.LoaderManager", BOUND_BY(BindLoaderManager)},

    {"Game.Logic.LoadTask", BOUND_BY(BindLoadTask)},

    {"Game.Logic.RequestTools", BOUND_BY(BindRequestTools)},

    {"Game.Logic.WebRequest", BOUND_BY(BindWebRequest)},

    {"Game.Logic.WebRequestInfo", BOUND_BY(BindWebRequestInfo)},

    {"Game.Logic.CSShaderManager", BOUND_BY(BindCSShaderManager)},

    {"Game.Logic.ProtocolDispatcher", BOUND_BY(BindProtocolDispatcher)},

    {"Game.Logic.SmartSocket", BOUND_BY(BindSmartSocket)},

    {"Game.Logic.Point", BOUND_BY(BindPoint)},

    {"Game.Logic.PathNode", BOUND_BY(BindPathNode)},

    {"Game.Logic.MapClicker", BOUND_BY(BindMapClicker)},

    {"Game.Logic.PathFinder", BOUND_BY(BindPathFinder)},

    {"Game.Logic.UnitController", BOUND_BY(BindUnitController)},

    {"Game.Logic.RoleController", BOUND_BY(BindRoleController)},

    {"Game.Logic.SceneMgr", BOUND_BY(BindSceneMgr)},

    {"Game.Logic.Map", BOUND_BY(BindMap)},

    {"Game.Logic.SelfController", BOUND_BY(BindSelfController)},

    {"Game.Logic.SdkInitState", BOUND_BY(BindSdkInitState)},

    {"Game.Logic.SdkRegionType", BOUND_BY(BindSdkRegionType)},

    {"Game.Logic.GmeApi", BOUND_BY(BindGmeApi)},

    {"Game.Logic.LoginResult", BOUND_BY(BindLoginResult)},

    {"Game.Logic.SdkMgr", BOUND_BY(BindSdkMgr)},

    {"Game.Logic.TavoroApi", BOUND_BY(BindTavoroApi)},

    {"Game.Logic.ABVersion", BOUND_BY(BindABVersion)},

    {"Game.Logic.CSVersion", BOUND_BY(BindCSVersion)},

    {"Game.Logic.EncryptProto", BOUND_BY(BindEncryptProto)},

    {"Game.Logic.EncryptUtil", BOUND_BY(BindEncryptUtil)},

    {"Game.Logic.InfoConfig", BOUND_BY(BindInfoConfig)},

    {"Game.Logic.Log", BOUND_BY(BindLog)},

    {"Game.Logic.Utils", BOUND_BY(BindUtils)},

    {"Game.Logic.ExtraUtils", BOUND_BY(BindExtraUtils)},

    {"Game.Asset.AssetBundleNameMode", BOUND_BY(BindAssetBundleNameMode)},

    {"Game.Asset.AssetBundleEncryptMode", BOUND_BY(BindAssetBundleEncryptMode)},

    {"Game.Asset.AssetBundleRootMode", BOUND_BY(BindAssetBundleRootMode)},

    {"Game.Asset.AssetBundleAssetType", BOUND_BY(BindAssetBundleAssetType)},

    {"Game.Asset.AssetBundleBuildPlatform", BOUND_BY(BindAssetBundleBuildPlatform)},

    {"Game.Asset.AssetBundleLocationType", BOUND_BY(BindAssetBundleLocationType)},

    {"Game.Asset.AssetErrorShowMode", BOUND_BY(BindAssetErrorShowMode)},

    {"Game.Asset.AssetBundleEnumHelper", BOUND_BY(BindAssetBundleEnumHelper)},

    {"Game.Asset.AssetManager", BOUND_BY(BindAssetManager)},

    {"Game.Asset.IAutoReleaser", BOUND_BY(BindIAutoReleaser)},

    {"Game.Asset.AssetAutoReleaser", BOUND_BY(BindAssetAutoReleaser)},

    {"Game.Asset.IconAutoReleaser", BOUND_BY(BindIconAutoReleaser)},

    {"Game.Asset.SimpleAutoReleaser", BOUND_BY(BindSimpleAutoReleaser)},

    {"UIFadeColor.FadeInfo", BOUND_BY(BindFadeInfo)},
};

std::span<const BindCustom::Entry> BindCustom::Entries() {
    return kEntries;
}

std::vector<Binding::BindAction> BindCustom::GetBindList() {
    std::vector<Binding::BindAction> actions;
    for (const Entry& entry : kEntries) {
        if (entry.bind)
            actions.push_back(entry.bind);
    }
    return actions;
}

}  // namespace Game
