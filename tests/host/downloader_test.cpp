/*
 * Runs the host's downloader against a local server and checks the messages it sends, the files it
 * stores and the requests it makes. A test offers files, which adds them to a list and to the
 * server, then starts a run and steps the engine until the end message arrives. The settings and
 * the list stay in the fixture, so a second start repeats the same job.
 */
#include "engine/runtime/package_settings.h"
#include "host/stand_in_host.h"
#include "support/digest.h"
#include "support/files.h"
#include "support/text.h"
#include "tests/support/http_server.h"
#include "tests/support/message_sink.h"
#include "tests/support/test_engine.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

class HostDownloader : public testing::Test {
protected:
    explicit HostDownloader(Testing::HttpServer::Tls tls = {}) : server(tls) {}

    // Lists a file and serves it under both roots. Returns its MD5.
    std::string Offer(const std::string& realPath, const std::string& content) {
        std::string md5 = Support::Md5Hex(Support::AsBytes(content));
        list += fmt::format("{}<#>2<#>{}<#>{}\n", realPath, content.size(), md5);
        server.Serve("/main/2/" + md5, content);
        server.Serve("/backup/2/" + md5, content);
        return md5;
    }

    // The old messages go first, since WaitForEnd looks at the last one and would otherwise accept
    // the end of an earlier run.
    void Start(const char* method = "DownloadPatch") {
        messages.clear();
        settings["downloadConfPath"] = engine.Folder.Write("list", list);
        activity.Call(method, {Support::ToJsonText(settings)});
    }

    bool WaitForEnd() {
        return engine.StepUntil(
            [&] { return !messages.empty() && Support::Contains(messages.back(), "End "); });
    }

    // The order of these members matters: the host and the result folder need the engine's folder,
    // and the settings need the server's address and the result folder.
    Testing::TestEngine engine;
    Testing::HttpServer server;
    Host::StandInHost host{{.dataFolder = engine.Folder.Path()}};
    const Engine::HostObject activity = Engine::HostObject::Activity();
    std::vector<std::string>& messages = Testing::MessageSink::Named("DownComponent").Messages;
    const std::string res = engine.Folder / "res";
    std::string list;
    Support::Json settings = {
        {"resRoot", res},   {"patchPath", server.Url("/main")}, {"patchBakPath", server.Url("/backup")},
        {"threadCount", 1}, {"useRangeRequest", true},          {"useRangeRequestSize", 10}};
};

TEST_F(HostDownloader, AnswersForEachFileOverOneConnectionAndStoresOnlyTheRightBytes) {
    Offer("7/a$b", "first");
    // A script under the bare MD5 applies to both roots, so the backup cannot help and the file
    // fails. The next one is scripted for the main root only, and the backup rescues it.
    server.Script(Offer("wrong", "second"), {.corrupt = true});
    server.Script("/main/2/" + Offer("rescued", "third"), {.status = 500});
    // These bytes match neither the listed size nor the MD5, yet settings.json is expected to be
    // stored.
    server.Script(Offer("settings.json", "fourth"), {.body = "encoded otherwise"});
    Offer("../outside", "fifth");
    Start();
    ASSERT_TRUE(WaitForEnd());

    EXPECT_THAT(messages, ElementsAre("DownloadPatchSucc 7/a$b", StartsWith("DownloadPatchFail wrong<#>"),
                                      "DownloadPatchSucc rescued", "DownloadPatchSucc settings.json",
                                      StartsWith("DownloadPatchFail ../outside<#>"), "DownloadPatchEnd 0"));
    // The list is exact, so it also shows that the failed file leaves no partial file behind.
    EXPECT_THAT(Support::ListFiles(res), ElementsAre("7/a$b", "rescued", "settings.json"));
    EXPECT_FALSE(Support::FileExists(engine.Folder / "outside"));
    EXPECT_EQ(server.Requests()[0].clientPort, server.Requests()[3].clientPort);
}

TEST_F(HostDownloader, StopEndsAStalledFileAndTheNextRunResumesIt) {
    const std::string content = "twenty bytes of text";
    const std::string md5 = Offer("large", content);
    // The stall happens once only, so the second run gets an ordinary answer. Its request starts
    // at byte 12 of 20, the length of the partial file.
    server.Script(md5, {.stallAfter = 12, .times = 1});
    Start();
    ASSERT_TRUE(Testing::WaitUntil([&] { return Support::FileSize(res + "/large_" + md5) == 12u; }));
    activity.Call("OnDownloadPatchStop");
    engine.Step();
    // A stopped run reports nothing, not even its end.
    EXPECT_THAT(messages, testing::IsEmpty());

    Start();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_THAT(messages, ElementsAre("DownloadPatchSucc large", "DownloadPatchEnd 1"));
    EXPECT_EQ(server.Requests().back().Header("Range"), "bytes=12-");
    EXPECT_EQ(Support::ReadTextFile(res + "/large"), content);
}

TEST_F(HostDownloader, APausedSubpackageStartsNoFurtherFile) {
    std::atomic<bool> isPaused = false;
    // The first reply is held back until the pause has been sent. Were it released earlier, the
    // second file could start before the downloader knew of the pause.
    server.OnRequest([&](const auto&) { (void)Testing::WaitUntil([&] { return isPaused.load(); }); });
    Offer("one", "first");
    Offer("two", "second");
    Start("DownloadSubpack");
    ASSERT_TRUE(Testing::WaitUntil([&] { return server.Count() == 1; }));
    activity.Call("DownloadSubpackChgStatus", {"Pause"});
    isPaused = true;
    ASSERT_TRUE(engine.StepUntil([&] { return !messages.empty(); }));
    // The first file has finished by now, so the time without a second request is due to the
    // pause.
    EXPECT_FALSE(Testing::WaitUntil([&] { return server.Count() > 1; }, 0.1));

    activity.Call("DownloadSubpackChgStatus", {"Loading"});
    ASSERT_TRUE(WaitForEnd());
    EXPECT_THAT(messages, ElementsAre("DownloadSubpackageSucc one", "DownloadSubpackageSucc two",
                                      "DownloadSubpackageEnd 1"));
}

class HostDownloaderOverTls : public HostDownloader {
protected:
    HostDownloaderOverTls() : HostDownloader(Testing::HttpServer::Tls::SelfSigned) {}
};

TEST_F(HostDownloaderOverTls, TrustsAnUnknownCertificateOnlyWhenRelaxedAndPinned) {
    Offer("file", "content");
    // Relaxing the check is not enough without the right key, nor the key without relaxing. The
    // file is stored only in the last case, so neither failing run can find it there.
    for (const auto& [isRelaxed, key, end] :
         {std::tuple(false, server.PublicKey(), "0"), {true, "00", "0"}, {true, server.PublicKey(), "1"}}) {
        Engine::PackageSettings::Set({{"net", {{"pinned_key", key}}}});
        settings["skipHttpsCertCheck"] = isRelaxed;
        Start();
        ASSERT_TRUE(WaitForEnd());
        EXPECT_EQ(messages.back(), std::string("DownloadPatchEnd ") + end);
    }
}

}  // namespace
