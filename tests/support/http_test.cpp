#include "support/http/http.h"

#include <thread>

#include <gmock/gmock.h>

#include "support/error.h"
#include "tests/support/http_server.h"

namespace Support {
namespace {

using namespace std::chrono_literals;
using Testing::HttpServer;
using Tls = HttpServer::Tls;

HttpServer::Reply RedirectTo(const std::string& url) {
    return {.status = 302, .body = "moved", .headers = {{"Location", url}}};
}

HttpResult RunOn(HttpClient& client, HttpRequest request) {
    HttpResult result;
    client.Start(std::move(request), [&](HttpResult ended) { result = std::move(ended); });
    while (client.ActiveCount() > 0)
        client.Poll(1s);
    return result;
}

TEST(Http, TellsFaultsApart) {
    HttpServer server;
    server.Serve("/文 件", "0123456789");
    const std::pair<HttpServer::Reply, HttpFault> cases[] = {
        {{}, HttpFault::None},
        {{.body = ""}, HttpFault::None},
        {{.status = 500}, HttpFault::Status},
        {{.cutAfter = 4}, HttpFault::Truncated},
        {{.silent = true}, HttpFault::Timeout},
        {{.stallAfter = 4}, HttpFault::Timeout},
        {RedirectTo("/文 件"), HttpFault::Connection},
        {RedirectTo("file:///etc/hostname"), HttpFault::Connection},
    };
    for (const auto& [reply, fault] : cases) {
        server.ClearScripts();
        server.Script("/", reply);
        auto result = HttpFetch(
            {.url = server.Url("/文 件"), .stallTimeout = fault == HttpFault::Timeout ? 100ms : 30s});
        EXPECT_EQ(result.fault, fault) << result.error;
        EXPECT_EQ(result.error.empty(), fault == HttpFault::None);
    }
    EXPECT_EQ(HttpFetch({.url = "file:///etc/hostname"}).fault, HttpFault::Connection);
    server.Stop();
    EXPECT_EQ(HttpFetch({.url = server.Url()}).fault, HttpFault::Connection);
    server.ClearScripts();
    server.Start();
    EXPECT_EQ(ToText(HttpFetch({.url = server.Url("/文 件")}).body), "0123456789");
}

TEST(Http, ASlowBodyOutlivesTheStallLimitButNotTheTotal) {
    HttpServer server;
    server.Script("/", {.body = std::string(70, 'x'), .dripEvery = 15ms});
    EXPECT_EQ(HttpFetch({.url = server.Url("/"), .stallTimeout = 900ms}).fault, HttpFault::None);
    EXPECT_EQ(HttpFetch({.url = server.Url("/"), .totalTimeout = 100ms}).fault, HttpFault::Timeout);
}

TEST(Http, StreamsOnlyTheFinalBodyAfterItsHead) {
    HttpServer server;
    server.Serve("/file", "0123456789");
    server.Script("/old", RedirectTo("/file"));
    server.Script("/gone", {.status = 404, .body = "<html>"});
    std::vector<std::string> seen;
    HttpRequest request{.url = server.Url("/old"), .rangeFrom = 4, .chunkSize = 4};
    request.onHead = [&](const HttpHead& head) { seen.push_back(std::to_string(head.status)); };
    request.onData = [&](ByteView data) { seen.push_back(ToText(data)); };

    const HttpHead head = HttpFetch(request).head;
    EXPECT_EQ(head.ContentLength(), 6);
    EXPECT_EQ(head.ContentRange().value().first, 4);
    EXPECT_EQ(head.ContentRange().value().total, 10);
    request.url = server.Url("/gone");
    HttpFetch(request);
    EXPECT_THAT(seen, testing::ElementsAre("206", "4567", "89", "404"));

    request.url = server.Url("/file");
    request.onData = [](ByteView) { throw Error("disk full"); };
    const HttpResult refused = HttpFetch(request);
    EXPECT_EQ(refused.fault, HttpFault::Hook);
    EXPECT_EQ(refused.error, "disk full");
    EXPECT_EQ(HttpFetch({.url = request.url, .method = HttpMethod::Head}).head.ContentLength(), 10);
}

TEST(Http, MalformedRangesAreNone) {
    for (const char* text :
         {"bytes 5-4/9", "bytes 0-9/9", "bytes -1-4/9", "bytes 0-4", "items 0-4/9", "bytes */9"})
        EXPECT_FALSE((HttpHead{.headers = {{"content-range", text}}}.ContentRange())) << text;
}

TEST(Http, SendsNothingThatCouldSplitARequest) {
    HttpServer server;
    EXPECT_FALSE(HttpFetch({.url = server.Url("/"), .headers = {{"A", "1\r\nB: 2"}}}).Ok());
    EXPECT_FALSE(HttpFetch({.url = server.Url("/"), .headers = {{"A: 1\nB", "2"}}}).Ok());
    EXPECT_FALSE(HttpFetch({.url = server.Url("/\r\nB: 2")}).Ok());
    EXPECT_EQ(server.Count(), 0);
}

TEST(Http, NeverLeavesTlsForPlainHttp) {
    HttpServer plain;
    HttpServer secure(Tls::Trusted);
    plain.Script("/up", RedirectTo(secure.Url("/down")));
    secure.Script("/down", RedirectTo(plain.Url("/secret")));
    EXPECT_EQ(HttpFetch({.url = secure.Url("/down")}).fault, HttpFault::Connection);
    EXPECT_EQ(HttpFetch({.url = plain.Url("/up")}).fault, HttpFault::Connection);
    EXPECT_EQ(secure.Count("/down"), 2);
    EXPECT_EQ(plain.Count("/secret"), 0);
}

TEST(Http, AConnectionAcceptedOnceIsJudgedAgainForEachRequest) {
    HttpServer server(Tls::SelfSigned);
    server.Serve("/", "ok");
    HttpClient client;
    HttpRequest request{.url = server.Url("/"), .acceptCertificate = [](ByteView) { return true; }};
    EXPECT_EQ(RunOn(client, request).error, "");
    EXPECT_EQ(RunOn(client, request).error, "");
    EXPECT_EQ(RunOn(client, {.url = request.url}).fault, HttpFault::Connection);
    request.acceptCertificate = [](ByteView) { return false; };
    EXPECT_EQ(RunOn(client, request).fault, HttpFault::Connection);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].clientPort, requests[1].clientPort);
}

TEST(Http, AStopEndsABlockedFetch) {
    HttpServer server;
    server.Script("/", {.silent = true});
    std::stop_source stop;
    server.OnRequest([&](const auto&) { stop.request_stop(); });
    EXPECT_EQ(HttpFetch({.url = server.Url("/"), .totalTimeout = 30s}, stop.get_token()).fault,
              HttpFault::Stopped);
}

}  // namespace
}  // namespace Support
