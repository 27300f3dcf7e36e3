/*
 * Checks the patch and the sub-package download manager, two singletons that write a list of files
 * to disk, ask the platform host to fetch them and turn the host's answers into listener calls. A
 * test fills a manager with Init, calls Download, and then reads what happened from the recorded
 * host calls, the list file, the log or the preferences. Both managers outlive a test, so entries
 * or listeners left in them would reach into the next one; the fixture clears them when it ends.
 */
#include "engine/runtime/preferences.h"
#include "engine/scene/game_object.h"
#include "patch/bridge/down_component.h"
#include "patch/bridge/patch_down_manager.h"
#include "patch/bridge/subpackage_down_manager.h"
#include "patch/manifest/version_asset.h"
#include "support/error.h"
#include "support/files.h"
#include "support/json.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_context.h"

namespace Game {
namespace {

using testing::ElementsAre;

std::vector<VersionAssetPtr> List(std::initializer_list<VersionAsset> entries) {
    std::vector<VersionAssetPtr> list;
    for (const VersionAsset& entry : entries)
        list.push_back(std::make_shared<VersionAsset>(entry));
    return list;
}

class DownManager : public testing::Test {
protected:
    // This body runs before the members are destroyed, so the managers are cleared while the
    // context and the recording host still exist. The end listener captures a string local to its
    // test by reference, and that string is gone by now, so the callback must not stay set.
    ~DownManager() override {
        patch.Clear();
        subpackage.Clear();
        subpackage.webEndCallback = nullptr;
    }

    Testing::TestContext context;
    Testing::RecordingHost host;
    BasePatchDownManager& patch = BasePatchDownManager::GetInstance();
    BaseSubpackageDownManager& subpackage = BaseSubpackageDownManager::GetInstance();
};

TEST_F(DownManager, HandsTheHostAListFileAndTheSettings) {
    context->PatchPath = "http://main";
    // The list holds one line per entry: path, version, size and MD5, joined by `<#>`. The path
    // a$b is written with a folder in front of it, while business$c goes out as it stands although
    // it holds a $ too.
    patch.Init(List({{"a$b", "2", "10", "AA"}, {"business$c", "3", "20", "BB"}}), 5);
    EXPECT_TRUE(patch.Download());

    const std::string list = patch.GetDiffPath();
    EXPECT_THAT(list, testing::MatchesRegex(".*/res/diff_[0-9]{14}"));
    EXPECT_EQ(Support::ReadTextFile(list), "31/a$b<#>2<#>10<#>AA\nbusiness$c<#>3<#>20<#>BB\n");
    // The settings are compared as text, so the order of the members and the missing spaces count.
    // Doubled braces are fmt's escape for single ones.
    EXPECT_EQ(
        host.CallsOf("DownloadPatch").at(0).Text(0),
        fmt::format(R"({{"downloadConfPath":"{}","resRoot":"{}","patchPath":"http://main","patchBakPath":"",)"
                    R"("threadCount":5,"useRangeRequest":true,"useRangeRequestSize":1000000}})",
                    list, context->LocalResPath));
    // Clear also takes back the thread count given to Init: 5 becomes 3 again.
    patch.Clear();
    EXPECT_EQ(patch.threadCount, 3);
}

TEST_F(DownManager, ReportsWhatKeepsTheHostFromStarting) {
    // Written out as it is, this version would split the entry into two lines, `a<#>2` and
    // `b<#>2<#>10<#>AA`, and the second reads as a valid entry for b. Download throws before it
    // calls the host.
    patch.Init(List({{"a", "2\nb<#>2", "10", "AA"}}), 1);
    EXPECT_THROW(patch.Download(), Support::FormatError);
    EXPECT_THAT(host.Take(), testing::IsEmpty());

    // A host that fails is not an exception for the caller: Download returns false and the failure
    // goes to the log.
    host.Fail("DownloadPatch");
    patch.Init(List({{"a", "2", "10", "AA"}}), 1);
    EXPECT_FALSE(patch.Download());
    EXPECT_TRUE(context.Log.Has("TryCallJavaFunc failed, Message: the host failed"));
}

TEST_F(DownManager, SteersTheSubpackageRun) {
    subpackage.Init(List({{"a", "2", "10", "AA"}}), 4);
    subpackage.Download();
    EXPECT_THAT(host.Take(),
                ElementsAre(testing::ContainsRegex("^DownloadSubpack.*/diff_subpack_[0-9]{14}")));
    subpackage.DownloadSubpackChgStatus(SubpackageStatus::Pause);
    subpackage.DownloadSubpackChgStatus(static_cast<SubpackageStatus>(7));
    // Stop makes two host calls, the finish before the stop. The later check shows that the thread
    // count survives it, unlike a Clear of the patch manager. Take empties the record, so only
    // calls made since the last Take are compared.
    subpackage.Stop();
    EXPECT_THAT(host.Take(),
                ElementsAre(R"(DownloadSubpackChgStatus("Pause"))", R"(DownloadSubpackChgStatus("Unknown"))",
                            "OnDownloadSubpackFinish()", "OnDownloadSubpackStop()"));
    EXPECT_EQ(subpackage.threadCount, 4);
}

// Lists would otherwise pile up, one a run, launch after launch.
TEST_F(DownManager, ASubpackageListLastsAsLongAsItsRunAndTheFirstTakesThoseOfKilledLaunches) {
    const std::string res = context->LocalResPath;
    // Only the first name has the form of a sub-package list, the prefix followed by fourteen
    // digits. The other two differ in one part each and must survive the sweep.
    for (const char* name : {"diff_subpack_20200101000000", "diff_subpack_notes", "diff_20200101000000"})
        Support::ReplaceFile(res + "/" + name, std::string_view("x"));
    // Reads the path from the latest host call, so after the second Download it names the second
    // list.
    const auto listOfRun = [&] {
        const auto settings = Support::ParseJson(host.CallsOf("DownloadSubpack").back().Text(0));
        return settings["downloadConfPath"].get<std::string>();
    };

    subpackage.Init(List({{"a", "2", "10", "AA"}}), 1);
    ASSERT_TRUE(subpackage.Download());
    const std::string first = listOfRun();
    EXPECT_EQ(Support::ReadTextFile(first), "a<#>2<#>10<#>AA\n");
    EXPECT_FALSE(Support::FileExists(res + "/diff_subpack_20200101000000"));
    EXPECT_TRUE(Support::FileExists(res + "/diff_subpack_notes"));
    EXPECT_TRUE(Support::FileExists(res + "/diff_20200101000000"));  // the patch's, which it deletes itself

    subpackage.Stop();
    EXPECT_FALSE(Support::FileExists(first));
    subpackage.Init(List({{"b", "2", "10", "BB"}}), 1);
    ASSERT_TRUE(subpackage.Download());
    EXPECT_EQ(Support::ReadTextFile(listOfRun()), "b<#>2<#>10<#>BB\n");
    subpackage.Stop();
    EXPECT_FALSE(Support::FileExists(listOfRun()));
}

TEST_F(DownManager, TurnsEachMessageIntoACallOfItsOwnListener) {
    Engine::GameObject::Create("DownComponent")->AddComponent<DownComponent>();
    std::string heard;
    // The listeners outlive this call, so they keep a copy of the name; only the string they
    // report into is shared.
    auto listen = [&](BaseDownManager& manager, const std::string& name) {
        manager.SetWebCallback(
            [&heard, name](const auto& target) { heard = name + " got " + target; },
            [&heard, name](const auto& target, const auto& why) {
                heard = name + " lost " + target + ": " + why;
            },
            [&heard, name](bool all) { heard = name + (all ? " complete" : " incomplete"); });
    };
    listen(patch, "patch");
    listen(subpackage, "sub");
    // An answer carries the path as the list had it, and the listener gets it without the folder:
    // 31/a$b arrives as a$b. A failure is split at `<#>` into target and reason; a third part is
    // dropped and a missing reason is empty. At the end, 1 means complete, while the word true
    // does not.
    for (const auto& [method, text, expected] : {
             std::tuple("DownloadPatchSucc", "31/a$b", "patch got a$b"),
             {"DownloadPatchFail", "plain<#>no/route<#>more", "patch lost plain: no/route"},
             {"DownloadPatchEnd", "1", "patch complete"},
             {"DownloadSubpackageSucc", "plain", "sub got plain"},
             {"DownloadSubpackageFail", "31/a$b", "sub lost a$b: "},
             {"DownloadSubpackageEnd", "true", "sub incomplete"},
         }) {
        host.Send("DownComponent", method, text);
        context.Step();
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(DownManager, KeepsThePatchStateByName) {
    EXPECT_EQ(patch.GetPatchDownState(), PatchDownState::None);
    patch.SetPatchDownState(PatchDownState::Finish, true);
    EXPECT_EQ(context.Runtime.Prefs().GetString("Client_PatchDownState"), "Finish");
    EXPECT_EQ(patch.GetPatchDownState(), PatchDownState::Finish);
    // The state is stored as text. A name that is not known reads as None, just like a state never
    // stored.
    context.Runtime.Prefs().SetString("Client_PatchDownState", "Done");
    EXPECT_EQ(patch.GetPatchDownState(), PatchDownState::None);
}

}  // namespace
}  // namespace Game
