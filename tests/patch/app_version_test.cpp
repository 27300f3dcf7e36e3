#include "engine/runtime/package_settings.h"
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
    Engine::PackageSettings::Set({{"net", {{"pinned_key", pinned.PublicKey()}}}});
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
        const size_t installsBefore = installs();
        const int failuresBefore = launch->Log.Count("下载安装包失败");
        ASSERT_TRUE(launch->StepUntil([&] {
            return installs() > installsBefore || launch->Log.Count("下载安装包失败") > failuresBefore;
        })) << launch->Log.Text();
        EXPECT_EQ(installs() - installsBefore, isPinned ? 1u : 0u);
        EXPECT_EQ(installerServer->Count("new.apk"), isPinned ? 1u : 0u);
    }
}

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

}  // namespace
}  // namespace Testing
