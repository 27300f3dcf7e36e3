/*
 * Runs the funnel logger against a local server and checks which steps it reports, how it builds
 * and signs the request, and when it sends a step again. CheckSendLog starts a report and returns;
 * the sending goes on while the context is stepped, and the tests wait for the log line that gives
 * its result. The marks of reported steps and the device id are stored in the data folder, which
 * outlives a context, so Launch can play a later start of the same installation.
 */
#include "net/funnel/web_logger.h"

#include <gmock/gmock.h>

#include "core/config/cs_version.h"
#include "engine/runtime/package_settings.h"
#include "engine/runtime/preferences.h"
#include "support/digest.h"
#include "support/files.h"
#include "support/json.h"
#include "support/text.h"
#include "tests/support/http_server.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_context.h"
#include "tools/serve/local_servers.h"

namespace {

using Game::CSVersion;
using Game::WebLogger;

constexpr char kPath[] = "/index.php/entry/step";

struct Funnel : testing::Test {
    Funnel() {
        CSVersion::IsInit = true;
        CSVersion::regionType = Game::SdkRegionType::Sea;
        server.Serve(kPath, R"({"success":true})");
        UseEndpoint(server.Url(), "salt");
        Launch();
    }
    ~Funnel() override {
        // IsInit and the package settings outlive the fixture, so they are put back for other
        // tests.
        CSVersion::IsInit = false;
        Engine::PackageSettings::Set(Support::Json::object());
    }

    static void UseEndpoint(const std::string& url, const char* signingText) {
        // The platforms table turns the channel name 888|666 into platform_name=shop in the query.
        Engine::PackageSettings::Set(
            {{"funnel",
              {{"endpoint", url}, {"signing_text", signingText}, {"platforms", {{"888|666", "shop"}}}}}});
    }
    // A new process of the same installation.
    void Launch() {
        // The old context must be gone before a new one uses the same data folder.
        context.reset();
        context.emplace(Engine::RuntimeOptions{.DataFolder = data.Path(),
                                               .DeviceModel = "My Phone 9",
                                               .OperatingSystem = "Android OS 12 / API-31"});
        (*context)->NoSdk = false;
    }
    // The count is a minimum: more lines than asked for satisfy it as well.
    bool AwaitLog(std::string_view text, int count = 1) {
        return context->StepUntil([&] { return context->Log.Count(text) >= count; }, 0);
    }

    // Members are destroyed in reverse order, so the folder, server and host, declared before the
    // context, outlast it.
    Testing::TempFolder data;
    Testing::HttpServer server;
    Testing::RecordingHost host;
    std::optional<Testing::TestContext> context;
};

TEST_F(Funnel, SendsTheSignedFieldsInTheirOrderAndEncoding) {
    host.Return("GetDeviceIdIMEI", "86");
    WebLogger::Instance().CheckSendLog(100, 921, {{"note", "é\n(a&b)"}, {"os", ""}});
    ASSERT_TRUE(AwaitLog("LogToWeb=>step: 100 Success！！！"));

    const auto report = server.Requests().at(0);
    const std::string time = report.query.at("date_time");
    EXPECT_THAT(time, testing::MatchesRegex("20..-..-.. ..:..:.."));
    // The signature is the lower-case MD5 of product name, time and signing text run together. The
    // time goes in as it reads before URL encoding.
    const std::string sign = Support::ToLower(Support::Md5Hex(Support::AsBytes("qorv" + time + "salt")));
    const std::string sentTime = Support::ReplaceAll(Support::ReplaceAll(time, " ", "+"), ":", "%3a");
    // Extra fields come after the fixed ones. In note the line break goes out as %0d%0a and the &
    // as %26, with lower-case hex digits, while the brackets stay as they are.
    EXPECT_EQ(report.target, std::string(kPath) + "?date_time=" + sentTime + "&sign=" + sign +
                                 "&step=100"
                                 "&product_name=qorv&channel_name=888%7c666&platform_name=shop&device_id=86&"
                                 "device_type=My+Phone+9+OS+12+"
                                 "&carrier=qelt&network_type=WIFI&resolution=1280*720&cs_version=" +
                                 CSVersion::Version + "&bundle_version=1.0.0&note=%c3%a9%0d%0a(a%26b)");
    EXPECT_FALSE(context->Log.Has("salt"));
}

TEST_F(Funnel, ReportsAStepOncePerInstallationUnderOneDeviceId) {
    // 10000 is not accepted as a device id. One is made from the model name and 24 more characters
    // and then kept, so the 86 of the next launch changes nothing.
    host.Return("GetDeviceIdIMEI", "10000");
    WebLogger::Instance().CheckSendLog(100);
    WebLogger::Instance().CheckSendLog(100);
    ASSERT_TRUE(AwaitLog("step: 100 Success"));

    host.Return("GetDeviceIdIMEI", "86");
    Launch();
    WebLogger::Instance().CheckSendLog(100);
    WebLogger::Instance().CheckSendLog(101);
    ASSERT_TRUE(AwaitLog("step: 101 Success"));
    const auto reports = server.Requests();
    // Three triggers of step 100, one of them after a new launch, give one report; the other is
    // step 101.
    ASSERT_EQ(reports.size(), 2);
    EXPECT_THAT(reports[0].query.at("device_id"), testing::MatchesRegex("myphone9[0-9a-z]{24}"));
    EXPECT_EQ(reports[1].query.at("device_id"), reports[0].query.at("device_id"));
}

TEST_F(Funnel, ResendsOnceAndTriesAgainAtTheNextTrigger) {
    // The two refusals use up the first send and its resend, so the next trigger meets the success
    // served by the fixture.
    server.Script(kPath, {.body = R"({"success":false})", .times = 2});
    WebLogger::Instance().CheckSendLog(102);
    ASSERT_TRUE(AwaitLog("step: 102 Failed！！！"));
    ASSERT_EQ(server.Count(), 2);
    // The resend repeats the whole URL, with the same time and signature.
    EXPECT_EQ(server.Requests()[0].target, server.Requests()[1].target);

    WebLogger::Instance().CheckSendLog(102);
    EXPECT_TRUE(AwaitLog("step: 102 Success"));
}

TEST_F(Funnel, ASendThatEndedWithItsContextOrProcessDoesNotBlockItsStep) {
    server.Script(kPath, {.silent = true, .times = 2});
    // Restart ends the context while the request waits for its answer. If the step still counted
    // as under way, the second pass would send nothing and the count would not reach 2.
    for (size_t sends = 1; sends <= 2; ++sends) {
        WebLogger::Instance().CheckSendLog(103);
        ASSERT_TRUE(context->StepUntil([&] { return server.Count() == sends; }, 0));
        context->Restart();
        (*context)->NoSdk = false;
    }
    Launch();
    // The mark is stored although neither send was answered, so by itself it must not hold the
    // step back.
    EXPECT_EQ(context->Runtime.Prefs().GetInt("log_103_send"), 921);
    WebLogger::Instance().CheckSendLog(103);
    EXPECT_TRUE(AwaitLog("step: 103 Success"));
}

TEST_F(Funnel, IsSilentWithoutTheSdkAndInOtherRegionsUnlessForced) {
    (*context)->NoSdk = true;
    WebLogger::Instance().CheckSendLog(100);
    CSVersion::regionType = Game::SdkRegionType::China;
    // Launch turns NoSdk off again, so it is the region that holds back step 101.
    Launch();
    WebLogger::Instance().CheckSendLog(101);
    WebLogger::Instance().CheckSendLog(102, 921, {}, true);
    ASSERT_TRUE(AwaitLog("step: 102 Success"));
    // A step held back leaves no mark in the preferences either.
    EXPECT_FALSE(context->Runtime.Prefs().HasKey("log_100_send") ||
                 context->Runtime.Prefs().HasKey("log_101_send"));
}

TEST_F(Funnel, TheLocalEndpointAcceptsOnlyThePackagesSignature) {
    const Testing::TempFolder out;
    Support::CreateFolders(out.Path() + "/cdn");
    Support::ReplaceFile(out.Path() + "/package/app_settings.json",
                         R"({"funnel": {"signing_text": "salt"}})");
    const Serve::LocalServers local({.out = out.Path()});

    // Changes the logger's settings while the server keeps "salt". Nothing is stepped between the
    // two calls, so step 100 can only fail if its signature is settled inside CheckSendLog.
    UseEndpoint(local.Url(), "pepper");
    WebLogger::Instance().CheckSendLog(100);
    UseEndpoint(local.Url(), "salt");
    WebLogger::Instance().CheckSendLog(101);
    EXPECT_TRUE(AwaitLog("step: 100 Failed"));
    EXPECT_TRUE(AwaitLog("step: 101 Success"));
}

}  // namespace
