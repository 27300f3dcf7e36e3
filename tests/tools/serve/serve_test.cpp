#include <csignal>

#include "support/http/http.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_folder.h"
#include "tools/serve/local_servers.h"

namespace {

using namespace Support;

TEST(Serve, AnswersWholeFilesRangesAndHeads) {
    const Testing::TempFolder out;
    const std::string content = std::string(200000, '.') + "0123456789";
    out.Write("cdn/android/a$b", content);
    out.Write("cdn/empty", "");
    const Serve::LocalServers servers({out.Path()});
    const std::string url = servers.Url() + "/android/a$b?version=1";

    EXPECT_TRUE(ToText(HttpFetch({.url = url}).body) == content);
    EXPECT_EQ(HttpFetch({.url = url, .method = HttpMethod::Head}).head.ContentLength(), content.size());
    EXPECT_EQ(HttpFetch({.url = servers.Url() + "/empty"}).head.status, 200);

    const std::tuple<const char*, int, const char*, const char*> ranges[] = {
        {"200007-", 206, "789", "bytes 200007-200009/200010"},
        {"200000-200001", 206, "01", "bytes 200000-200001/200010"},
        {"-2", 206, "89", "bytes 200008-200009/200010"},
        {"200009-999999", 206, "9", "bytes 200009-200009/200010"},
        {"200010-", 416, "", "bytes */200010"},
    };
    for (const auto& [range, status, body, contentRange] : ranges) {
        const HttpResult reply =
            HttpFetch({.url = url, .headers = {{"Range", std::string("bytes=") + range}}});
        EXPECT_EQ(reply.head.status, status) << range;
        EXPECT_EQ(ToText(reply.body), body) << range;
        EXPECT_EQ(reply.head.Find("Content-Range"), contentRange) << range;
    }
}

TEST(Serve, GivesNothingOutsideItsFolder) {
    const Testing::TempFolder out;
    out.Write("cdn/android/file", "public");
    const std::string secret = out.Write("package/secret", "private");
    const Serve::LocalServers servers({out.Path()});
    for (const std::string& path :
         std::vector<std::string>{"/..%2Fpackage/secret", "/android/..%2F..%2Fpackage/secret", "/" + secret,
                                  "/android", "/", "/missing"})
        EXPECT_EQ(HttpFetch({.url = servers.Url() + path}).head.status, 404) << path;
}

TEST(ServeCommand, TellsItsAddressRefusesATakenPortAndEndsOnASignal) {
    const Testing::TempFolder out;
    const std::string program = Testing::ProgramPath("morvane-serve");
    EXPECT_EQ(Testing::ChildProcess({program, out.Path()}).Wait(), 1);

    out.Write("cdn/settings.json", "{}");
    Testing::ChildProcess serve({program, out.Path()});
    const std::string line = serve.WaitForLine("Content server: ").value();
    const std::string port = std::to_string(std::stoi(line.substr(line.rfind(':') + 1)));
    EXPECT_EQ(ToText(HttpFetch({.url = "http://127.0.0.1:" + port + "/settings.json"}).body), "{}");

    Testing::ChildProcess second({program, out.Path(), "--port", port});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_EQ(second.Output(), "morvane-serve: cannot listen on port " + port + "\n");
    EXPECT_EQ(serve.Stop(SIGTERM), 0);
    EXPECT_EQ(serve.Count("settings.json"), 0);
}

}  // namespace
