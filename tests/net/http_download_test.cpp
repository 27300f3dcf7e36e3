/*
 * Runs the two download requests against a local HTTP server that can be told to fail, stall or
 * send wrong data. HttpNormalRequest hands the bytes to the success callback, while
 * HttpRangeRequest collects them in a partial file, which a later try can resume, and then moves
 * it to the target. Get() returns after the last try, so a test can compare the recorded outcome,
 * the requests the server saw and the files left on disk.
 */
#include "net/download/http_download.h"

#include "engine/runtime/package_settings.h"
#include "support/digest.h"
#include "support/error.h"
#include "support/files.h"
#include "support/json.h"
#include "support/text.h"
#include "tests/support/http_server.h"
#include "tests/support/test_engine.h"

namespace Game {
namespace {

using Reply = Testing::HttpServer::Reply;
using testing::ElementsAre;
using testing::HasSubstr;

class HttpDownloadTest : public testing::Test {
protected:
    explicit HttpDownloadTest(Testing::HttpServer::Tls tls = {}) : server(tls) {
        // Each round adds five characters, so 200 rounds give exactly the 1000 bytes stated in
        // info.asset. The numbers differ throughout, so a range joined at the wrong place changes
        // the MD5.
        for (int i = 0; content.size() < 1000; ++i)
            content += fmt::format("{:04} ", i);
        server.Serve("/main/file", content);
        server.Serve("/backup/file", content);
        info.path = server.Url("/main/file");
        info.targetFile = engine.Folder / "res/7/a$b";
        info.asset = {"a$b", "2", "1000", Support::Md5Hex(Support::AsBytes(content))};
        info.webSucceCallback = [this](std::optional<Support::Bytes> bytes, const auto&) {
            outcomes.push_back(bytes ? "bytes " + Support::ToText(*bytes)
                                     : "file " + Support::ReadTextFile(info.targetFile));
        };
        info.webFailCallback = [this](const std::string& message, const auto&) {
            outcomes.push_back("failed " + message);
        };
    }

    // The MD5 is part of the name, so a partial file of another version of the asset is not picked
    // up.
    std::string Partial() const { return info.targetFile + "_" + info.asset.md5; }

    // The one callback of a download.
    template <class Request>
    std::string Get() {
        outcomes.clear();
        server.ClearRequests();
        Request(info).Get();
        // A second callback would show as "... and ...", so comparing this string also proves that
        // just one was made.
        return Support::Join(outcomes, " and ");
    }

    std::vector<std::string> Asked() const {
        std::vector<std::string> asked;
        // A request without a Range header leaves a space at the end, which Trim removes, giving
        // plain "HEAD" or "GET".
        for (const auto& request : server.Requests())
            asked.push_back(std::string(Support::Trim(request.method + " " + request.Header("Range"))));
        return asked;
    }

    Testing::TestEngine engine;
    Testing::HttpServer server;
    std::string content;
    HttpRangeRequestInfo info;
    std::vector<std::string> outcomes;
};

TEST_F(HttpDownloadTest, EveryFaultIsAFailedTryAndTheLastTryUsesTheBackup) {
    const std::pair<Reply, std::string> faults[] = {
        {{.status = 404}, "StatusCode:NotFound"},
        {{.status = 204, .body = ""}, "StatusCode:NoContent"},
        {{.cutAfter = 10}, "Request Download Size Error!"},
        {{.corrupt = true}, "MD5"},
        {{.body = ""}, "MD5"},
    };
    // With no backup address all three tries go to the main one. With a backup, two go there and
    // the third to the backup, which has no fault scripted.
    for (const auto& [reply, message] : faults) {
        SCOPED_TRACE(message);
        server.ClearScripts();
        server.Script("/main/", reply);
        info.pathBak = "";
        EXPECT_THAT(Get<HttpNormalRequest>(), HasSubstr(message));
        EXPECT_EQ(server.Count(), 3u);
        EXPECT_THAT(Get<HttpRangeRequest>(), testing::StartsWith("failed "));
        EXPECT_FALSE(Support::FileExists(info.targetFile));

        info.pathBak = server.Url("/backup/file");
        EXPECT_EQ(Get<HttpNormalRequest>(), "bytes " + content);
        EXPECT_EQ(server.Count("/main/"), 2u);
        EXPECT_EQ(Get<HttpRangeRequest>(), "file " + content);
        // Removed so that the next round's check for a missing target does not find this round's
        // file.
        Support::RemoveFile(info.targetFile);
    }
}

TEST_F(HttpDownloadTest, ResumesOnlyWhatThePartialFileAndTheReplyAgreeOn) {
    struct Case {
        const char* name;
        std::string partial;
        std::optional<Reply> reply;
        std::vector<std::string> asked;
    };
    // A partial file of 400 bytes is continued from byte 400, a complete one needs no GET, and one
    // of 1001 bytes is thrown away. Wrong bytes show up in the MD5 after the join, so a full GET
    // follows. A reply that ignores the range is used as the whole file, not appended. The
    // scripted 300-899 does not start at 400 and is refused; two uses cover the HEAD and the first
    // GET, leaving the last GET normal.
    const Case cases[] = {
        {"a beginning", content.substr(0, 400), {}, {"HEAD", "GET bytes=400-"}},
        {"everything", content, {}, {"HEAD"}},
        {"too long", content + "x", {}, {"HEAD", "GET"}},
        {"wrong bytes", std::string(400, 'x'), {}, {"HEAD", "GET bytes=400-", "GET"}},
        {"range ignored", content.substr(0, 400), Reply{.ignoreRange = true}, {"HEAD", "GET bytes=400-"}},
        {"another range",
         content.substr(0, 400),
         Reply{.headers = {{"Content-Range", "bytes 300-899/1000"}}, .times = 2},
         {"HEAD", "GET bytes=400-", "GET"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Support::ReplaceFile(Partial(), test.partial, Support::Durability::Deferred);
        Support::ReplaceFile(info.targetFile, std::string_view("old"), Support::Durability::Deferred);
        server.ClearScripts();
        if (test.reply)
            server.Script("/", *test.reply);
        EXPECT_EQ(Get<HttpRangeRequest>(), "file " + content);
        EXPECT_EQ(Asked(), test.asked);
        EXPECT_FALSE(Support::FileExists(Partial()));
    }
}

TEST_F(HttpDownloadTest, AStallTimesOutAndTheNextTryGoesOnFromThere) {
    info.timeout = 1;
    info.tryCount = 20;
    // The stall happens once, after 250 bytes. With a timeout of 1 the try ends and the next one
    // asks for the rest from byte 250.
    server.Script("/", {.stallAfter = 250, .times = 1});
    EXPECT_EQ(Get<HttpRangeRequest>(), "file " + content);
    EXPECT_THAT(Asked(), testing::Contains("GET bytes=250-"));
}

TEST_F(HttpDownloadTest, AFailedMoveIsAFailedTry) {
    Support::SetFileHook([](Support::FileOperation operation, const std::string&) {
        if (operation == Support::FileOperation::Rename)
            throw Support::FileError("no move");
    });
    EXPECT_EQ(Get<HttpRangeRequest>(), "failed no move");
    Support::SetFileHook({});
    // The first GET brought the whole file, which stays as the partial one when the move fails.
    // The other two tries confirm it with a HEAD and repeat just the move.
    EXPECT_THAT(Asked(), ElementsAre("GET", "HEAD", "HEAD"));
}

TEST_F(HttpDownloadTest, AFileThatNoManifestListsIsNotVerified) {
    // No content has the MD5 "temp", so success here means that the comparison was skipped.
    info.asset.md5 = "temp";
    info.verify = false;
    EXPECT_EQ(Get<HttpRangeRequest>(), "file " + content);
}

TEST_F(HttpDownloadTest, ACallbackThatThrowsIsNoFailedTry) {
    info.webSucceCallback = [](auto, const auto&) { throw Support::Error("caller's fault"); };
    // Empty means that the failure callback was not called either. The error is logged, and the
    // single request shows that nothing was tried again.
    EXPECT_EQ(Get<HttpNormalRequest>(), "");
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_TRUE(engine.Log.Has("资源加载回调失败"));
}

TEST_F(HttpDownloadTest, DisposeEndsABlockedDownloadAndClearSilencesIt) {
    info.timeout = 600;
    server.Script("/", {.stallAfter = 250});
    HttpRangeRequest request(info);
    // The worker is declared after the request, so it is also joined first if the test leaves
    // early.
    std::jthread worker([&] { request.Get(); });
    EXPECT_TRUE(Testing::WaitUntil([&] { return request.GetProgress() == 0.25f; }));
    // Clear comes before Dispose, so that the download which Dispose breaks off has no callback
    // left to report to.
    request.Clear();
    request.Dispose();
    // The worker has to end before outcomes is read, since the callbacks would write to it from
    // that thread. The 250 bytes stay on disk for a later resume.
    worker.join();
    EXPECT_THAT(outcomes, testing::IsEmpty());
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(Support::FileSize(Partial()), 250u);
}

class HttpsDownloadTest : public HttpDownloadTest {
protected:
    HttpsDownloadTest() : HttpDownloadTest(Testing::HttpServer::Tls::SelfSigned) {}
};

TEST_F(HttpsDownloadTest, ThePinnedKeyCountsOnlyWhenChecksAreRelaxed) {
    // Setting the key is not enough: the self-signed certificate is still refused until isSkipCert
    // is true, and then it is accepted because the key matches.
    Engine::PackageSettings::Set({{"net", {{"pinned_key", server.PublicKey()}}}});
    EXPECT_THAT(Get<HttpNormalRequest>(), testing::StartsWith("failed "));
    info.isSkipCert = true;
    EXPECT_EQ(Get<HttpNormalRequest>(), "bytes " + content);

    // With isSkipCert still set, a certificate that would normally be trusted fails because its
    // key is not the pinned one. The count of 0 shows that the connection ends before a request is
    // sent.
    Testing::HttpServer stranger(Testing::HttpServer::Tls::Trusted);
    stranger.Serve("/file", content);
    info.path = stranger.Url("/file");
    EXPECT_THAT(Get<HttpRangeRequest>(), testing::StartsWith("failed "));
    EXPECT_EQ(stranger.Count(), 0u);
}

}  // namespace
}  // namespace Game
