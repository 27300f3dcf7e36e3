// The list of classes that the client registers for scripts, as the game's scripts expect it.

#include <algorithm>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "script/bindings/bind_custom.h"

namespace {

enum class Origin {
    Own,      // one of the client's classes
    StandIn,  // a library's class, which the client stands in for
    Absent,   // a library's class that this layer does without
};

struct Row {
    std::string_view name;
    Origin origin = Origin::Own;
};

// In the order of registration. The absent rows: a script debugger's value records and tool, which no
// script calls; and the generic lists of int, of text and of interface characters and the text type, which
// this layer hands to scripts as plain tables and strings.
const Row kExpected[] = {
    {"ObjectExtension"},
    {"ButtonDownEvent"},
    {"ButtonUpEvent"},
    {"ButtonHoldEvent"},
    {"CustomButton"},
    {"ButtonClickedEvent"},
    {"ButtonBeginDragEvent"},
    {"ButtonDragEvent"},
    {"ButtonEndDragEvent"},
    {"CustomDragButton"},
    {"ButtonEnterEvent"},
    {"ButtonExsitDragEvent"},
    {"CustomEnterExsitButton"},
    {"SimpleAssetRecorder"},
    {"SortingOrderCtrl"},
    {"TransitionButton"},
    {"UIFadeColor"},
    {"LuaBehaviourBase"},
    {"LuaBehaviourDownUpBase"},
    {"LuaBehaviourDownUpBaseWithoutUpdate"},
    {"UIDragBehaviour"},
    {"BaseSdkMono"},
    {"AndroidSdk"},
    {"IosApi"},
    {"IosSdk"},
    {"Speech"},
    {"Webcam"},
    {"CSSubpackageManager"},
    {"COSClientUtil"},
    {"TweenHandle", Origin::StandIn},
    {"TweenEase", Origin::StandIn},
    {"Tween", Origin::StandIn},
    {"OnTabbedEndDragEvent"},
    {"PageTabbedController"},
    {"CopyTextureUtility"},
    {"FuncOverrideUtility"},
    {"GameUtility"},
    {"MainThreadDeadCheck"},
    {"LinkGame"},
    {"debugger value records", Origin::Absent},
    {"debugger tool", Origin::Absent},
    {"Game.Logic.OutlineEx"},
    {"Game.Logic.GameContext"},
    {"Game.Logic.FixScreenManager"},
    {"Game.Logic.GameReset"},
    {"Game.Logic.BaseProcessor"},
    {"Game.Logic.CheckAssetMd5Processor"},
    {"Game.Logic.NormalJson"},
    {"Game.Logic.VersionAsset"},
    {"Game.Logic.LoadAssetType"},
    {"Game.Logic.LoaderManager"},
    {"Game.Logic.LoadTask"},
    {"Game.Logic.RequestTools"},
    {"Game.Logic.WebRequest"},
    {"Game.Logic.WebRequestInfo"},
    {"Game.Logic.CSShaderManager"},
    {"Game.Logic.ProtocolDispatcher"},
    {"Game.Logic.SmartSocket"},
    {"Game.Logic.Point"},
    {"Game.Logic.PathNode"},
    {"Game.Logic.MapClicker"},
    {"Game.Logic.PathFinder"},
    {"Game.Logic.UnitController"},
    {"Game.Logic.RoleController"},
    {"Game.Logic.SceneMgr"},
    {"Game.Logic.Map"},
    {"Game.Logic.SelfController"},
    {"Game.Logic.SdkInitState"},
    {"Game.Logic.SdkRegionType"},
    {"Game.Logic.GmeApi"},
    {"Game.Logic.LoginResult"},
    {"Game.Logic.SdkMgr"},
    {"Game.Logic.TavoroApi"},
    {"Game.Logic.ABVersion"},
    {"Game.Logic.CSVersion"},
    {"Game.Logic.EncryptProto"},
    {"Game.Logic.EncryptUtil"},
    {"Game.Logic.InfoConfig"},
    {"Game.Logic.Log"},
    {"Game.Logic.Utils"},
    {"Game.Logic.ExtraUtils"},
    {"Game.Asset.AssetBundleNameMode"},
    {"Game.Asset.AssetBundleEncryptMode"},
    {"Game.Asset.AssetBundleRootMode"},
    {"Game.Asset.AssetBundleAssetType"},
    {"Game.Asset.AssetBundleBuildPlatform"},
    {"Game.Asset.AssetBundleLocationType"},
    {"Game.Asset.AssetErrorShowMode"},
    {"Game.Asset.AssetBundleEnumHelper"},
    {"Game.Asset.AssetManager"},
    {"Game.Asset.IAutoReleaser"},
    {"Game.Asset.AssetAutoReleaser"},
    {"Game.Asset.IconAutoReleaser"},
    {"Game.Asset.SimpleAutoReleaser"},
    {"UIFadeColor.FadeInfo"},
    {"generic list of int", Origin::Absent},
    {"text type", Origin::Absent},
    {"generic list of interface characters", Origin::Absent},
    {"generic list of text", Origin::Absent},
};

// A class left out, one too many or two in another order, and scripts that expect them break.
TEST(BindList, HoldsTheClassesThatScriptsExpectInTheirOrder) {
    const auto countOf = [](Origin origin) { return std::ranges::count(kExpected, origin, &Row::origin); };
    ASSERT_EQ(std::size(kExpected), 99u);
    EXPECT_EQ(countOf(Origin::Own), 90);
    EXPECT_EQ(countOf(Origin::Absent), 6);

    std::vector<std::string_view> expected;
    for (const Row& row : kExpected) {
        if (row.origin != Origin::Absent)
            expected.push_back(row.name);
    }
    std::vector<std::string_view> registered;
    for (const Game::BindCustom::Entry& entry : Game::BindCustom::Entries()) {
        EXPECT_TRUE(entry.bind) << entry.name << " has no registration";
        registered.push_back(entry.name);
    }
    EXPECT_EQ(registered, expected);
    EXPECT_EQ(Game::BindCustom::GetBindList().size(), expected.size());
}

}  // namespace
