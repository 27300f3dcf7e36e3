/*
 * Drives two launch steps against a packed game: one offers a newer application and passes its
 * downloaded installer to the host, the other decides whether the local resource folder is older
 * than the package. Each fixture packs and launches the game first, because the steps work on the
 * running launch's context. A test then writes its input, calls Deal on a step and moves time on
 * with Tick or StepUntil. Outcomes are read from the end callback, the log, the recorded host
 * calls and the files on disk.
 */
#include "asset/naming/asset_bundle_parser.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/config/base_setting.h"
#include "core/config/config_document.h"
#include "engine/runtime/package_settings.h"
#include "patch/version/check_local_game_version_processor.h"
#include "patch/version/check_remote_game_processor.h"
#include "support/event.h"
#include "support/files.h"
#include "support/json.h"
#include "tests/support/http_server.h"
#include "tests/support/recording_host.h"
#include "tests/support/update_fixture.h"

namespace Testing {
namespace {

using Game::CheckRemoteGameProcessor;

// Dots are dropped and the digits read as one int, so "10.0" is 100 and ranks below "1.2.3" at
// 123. Text that is empty, holds a letter or does not fit an int gives 0 instead of an error.
TEST(AppVersion, VersionsCompareAsTheirDigitsRunTogether) {
    for (const auto& [text, number] : {std::pair<const char*, int>{"", 0},
                                       {"1.2.3", 123},
                                       {"1.2.4", 124},
                                       {"10.0", 100},
                                       {"1.x", 0},
                                       {"99999999999", 0}})
        EXPECT_EQ(CheckRemoteGameProcessor::GetVersionNum(text), number) << text;
}

// The remote settings document names a newer application: the question, and the installer behind it.
class AppUpdate : public UpdateFixture {
protected:
    AppUpdate() {
        server.ServeFolder(game.Cdn());
        AddAlertWindow(game);
        game.Pack("v1", server.Url());
        server.Serve("/apps/new.apk", kInstaller);
        Launch();
        host.emplace(&launch->StandIn);
    }

    // Puts the document straight into the launch context, so the context fields must be set before
    // Deal. The ends counter adds up over calls; a test that starts several steps resets it.
    std::shared_ptr<CheckRemoteGameProcessor> Check(const Support::Json& document) {
        (*launch)->CheckGame = true;
        (*launch)->NeedGetPhpAgain = false;
        (*launch)->PhpJsonData = std::make_shared<const Support::Json>(document);
        auto step = std::make_shared<CheckRemoteGameProcessor>(**launch);
        step->AddEndEvent([this] { ++ends; });
        step->Deal();
        return step;
    }
    Support::Json Document(const std::string& gameName) const {
        // Its digits run together to 99999, which the tests rely on being above the packaged
        // game's number. The size of 3 is not the byte length of kInstaller, which is 19, yet that
        // download is expected to succeed.
        return {{"game_version", "9.9.999"},
                {"appUrl", server.Url("/apps/")},
                {"gameName", gameName},
                {"size", "3"}};
    }
    bool IsAsking() const { return (*launch)->GetAlertWindow().IsShown(); }

    static constexpr const char* kInstaller = "the new application";
    std::optional<RecordingHost> host;
    int ends = 0;
};

TEST_F(AppUpdate, TheInstallerReplacesAPartialFileOfAnotherVersionAndGoesToTheHost) {
    const std::string installer = (*launch)->LocalPath + "/new.apk";
    // Leftovers of an interrupted download: the partial bytes and the version they belong to. The
    // document asks for 9.9.999, so they must be dropped; resuming after "old one" would give a
    // file that differs from kInstaller.
    Support::ReplaceFile(installer + "_temp", std::string("old one"));
    Support::ReplaceFile(installer + "_temp.version", std::string("9.9.998"));
    const auto step = Check(Document("new.apk"));
    launch->Tick(2);
    ASSERT_TRUE(IsAsking());
    launch->Press(Game::AlertWindow::Choice::Submit);
    ASSERT_TRUE(launch->StepUntil([&] { return !host->CallsOf("RunDownloadGame").empty(); }))
        << launch->Log.Text();
    EXPECT_EQ(host->CallsOf("RunDownloadGame").front().Text(0), installer);
    EXPECT_EQ(Support::ReadTextFile(installer), kInstaller);
    EXPECT_EQ(ends, 0);  // the launch waits for the new application
}

TEST_F(AppUpdate, WithRelaxedChecksTheInstallerServerMustShowThePinnedKeyAndNeedNothingElse) {
    using Tls = HttpServer::Tls;
    HttpServer pinned(Tls::SelfSigned);  // a chain that no one trusts
    HttpServer trusted(Tls::Trusted);    // a chain that validates, with another key
    // Only the first server's key is pinned. With SkipHttpsCertCheck on, its untrusted chain is no
    // obstacle, while the second server fails on its key although its chain validates.
    Engine::PackageSettings::Set({{"net", {{"pinned_key", pinned.PublicKey()}}}});
    // The settings are static, so the guard puts back an empty object even when an ASSERT leaves
    // the test early.
    const Support::ScopeExit unpin([] { Engine::PackageSettings::Set(Support::Json::object()); });
    (*launch)->SkipHttpsCertCheck = true;
    for (HttpServer* installerServer : {&pinned, &trusted}) {
        const bool isPinned = installerServer == &pinned;
        SCOPED_TRACE(isPinned ? "pinned" : "trusted");
        installerServer->Serve("/apps/new.apk", kInstaller);
        Support::Json document = Document("new.apk");
        document["appUrl"] = installerServer->Url("/apps/");
        const auto step = Check(document);
        launch->Tick(2);
        ASSERT_TRUE(IsAsking());
        launch->Press(Game::AlertWindow::Choice::Submit);
        const auto installs = [&] { return host->CallsOf("RunDownloadGame").size(); };
        // Both rounds share one host and one log, so each compares with the counts it started
        // from. The wait accepts an install or a logged failure, because the refused server never
        // leads to an install.
        const size_t installsBefore = installs();
        const int failuresBefore = launch->Log.Count("下载安装包失败");
        ASSERT_TRUE(launch->StepUntil([&] {
            return installs() > installsBefore || launch->Log.Count("下载安装包失败") > failuresBefore;
        })) << launch->Log.Text();
        EXPECT_EQ(installs() - installsBefore, isPinned ? 1u : 0u);
        EXPECT_EQ(installerServer->Count("new.apk"), isPinned ? 1u : 0u);
    }
}

// Both names contain a slash, and "../new.apk" would land outside LocalPath. The question still
// appears, but the step has ended before it is answered, and Submit then requests no file.
TEST_F(AppUpdate, ANameThatIsNoFileNameDownloadsNothingAndTheLaunchGoesOn) {
    for (const char* name : {"../new.apk", "a/new.apk"}) {
        ends = 0;
        const auto step = Check(Document(name));
        launch->Tick(2);
        EXPECT_TRUE(IsAsking()) << name;
        EXPECT_EQ(ends, 1) << name;
        launch->Press(Game::AlertWindow::Choice::Submit);
        launch->Tick(10);
        EXPECT_EQ(server.Count("new.apk"), 0u);
        EXPECT_FALSE(Support::FileExists((*launch)->LocalPath + "/../new.apk"));
    }
}

TEST_F(AppUpdate, AnOlderOrEqualVersionAsksNothing) {
    Support::Json document = Document("new.apk");
    document["game_version"] = "0.0.1";
    Check(document);
    launch->Tick(2);
    EXPECT_FALSE(IsAsking());
    EXPECT_EQ(ends, 1);
}

// The same application as the one installed, and a resource folder that a patch may have brought further
// than the package: only a package with newer resources, by text, wipes the folder.
class LocalVersion : public UpdateFixture {
protected:
    LocalVersion() {
        AddAlertWindow(game);
        game.Pack("v1");
        Launch();
    }

    // The local base setting as a patch leaves it: the package's, with another resource version.
    void WriteLocalSetting(const std::string& resVersion) const {
        using Game::AssetBundleLocationType, Game::BaseSetting, Game::RuntimeAssetBundleSettings;
        // The packaged setting is decoded, given the new res_version and encoded again. Its
        // game_version stays as packaged, so that only the resource version can decide the
        // outcome.
        const Support::Bytes packaged =
            Support::ReadFile(launch->Runtime.Options.StreamingFolder() + "/" + BaseSetting::StreamingName());
        Support::Json document = Support::ParseJson(Game::ConfigDocument::ToText(
            packaged, BaseSetting::OriginName(), AssetBundleLocationType::Streaming, false));
        const std::string gameVersion = document.at("game_version");
        document["res_version"] = resVersion;
        Support::Bytes bytes = Support::ToBytes(Support::ToJsonText(document));
        // The local copy takes the mode and key of the Local location, not the package's. Without
        // an entry for Config there, the bytes stay plain JSON text.
        if (const auto* modes = RuntimeAssetBundleSettings::TryGetAssetData(
                Game::AssetBundleAssetType::Config, AssetBundleLocationType::Local))
            bytes = Game::AssetBundleParser::EncodeOrThrow(
                BaseSetting::OriginName(), bytes, modes->EncryptMode,
                RuntimeAssetBundleSettings::GetEncryptKey(AssetBundleLocationType::Local));
        const std::string path = (*launch)->LocalResPath + "/" + BaseSetting::LocalName();
        Support::ReplaceFile(path, bytes);
        const auto local = BaseSetting::TryReadLocalFile(path);
        ASSERT_TRUE(local);
        ASSERT_EQ(local->ResVersion(), resVersion);
        ASSERT_EQ(local->GameVersion(), gameVersion);
    }
};

// "v2" and the equal "v1" keep the folder, "v0" loses it. "v09" counts as older than "v1" too:
// text is compared character by character and '0' comes before '1', although 9 is the larger
// number.
TEST_F(LocalVersion, OnlyAPackageWithNewerResourcesByTextWipesTheFolder) {
    constexpr const char* kWipes = "本地资源版本比StreamAssets中的还低，清除本地缓存";
    const std::string kept = (*launch)->LocalResPath + "/a$kept.txt.single";
    // The package holds v1.
    for (const auto& [local, isWiped] :
         {std::pair{"v1", false}, {"v2", false}, {"v0", true}, {"v09", true}}) {
        SCOPED_TRACE(local);
        // Each round starts afresh: the message count must cover this round alone, and an earlier
        // wipe may have removed the files written below.
        launch->Log.Clear();
        WriteLocalSetting(local);
        Support::ReplaceFile(kept, std::string_view("kept"));
        int ends = 0;
        const auto step = std::make_shared<Game::CheckLocalGameVersionProcessor>(**launch);
        step->AddEndEvent([&] { ++ends; });
        step->Deal();
        ASSERT_TRUE(launch->StepUntil([&] { return ends > 0; })) << launch->Log.Text();
        EXPECT_EQ(launch->Log.Count(kWipes), isWiped ? 1 : 0);
        EXPECT_EQ(Support::FileExists(kept), !isWiped);
        EXPECT_EQ((*launch)->StreamResVersion, "v1");
    }
}

}  // namespace
}  // namespace Testing
