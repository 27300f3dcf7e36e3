/*
 * Sends requests to a local test server and to files, then steps the engine until each operation
 * ends. No outcome may show at the moment of sending, not even for an address that cannot work.
 * The second test covers requests that are ended from outside, by disposal or by shutdown.
 */
#include "engine/web/web_request.h"

#include <gtest/gtest.h>

#include "support/error.h"
#include "tests/support/http_server.h"
#include "tests/support/test_engine.h"

namespace Engine {
namespace {

class EngineWebTest : public testing::Test, public Testing::TestEngine {
protected:
    Testing::HttpServer mServer;
};

TEST_F(EngineWebTest, EveryOutcomeArrivesInALaterFrameWithItsResult) {
    mServer.Serve("/ok", "web");
    mServer.Script("/cut", {.body = "0123", .cutAfter = 2});
    mServer.Script("/silent", {.silent = true});
    struct Case {
        std::string url;
        WebResult result;
        int code;
        std::string text;
    };
    // The silent address must stay first, because the loop below gives only the first request a
    // timeout. The cut reply keeps its status 200 and the two bytes that arrived. In the first
    // file name the percent sign, # and ? are taken literally, while the query after b.txt is
    // dropped. A folder counts as not found.
    const Case cases[] = {
        {mServer.Url("/silent"), WebResult::ConnectionError, 0, ""},
        {mServer.Url("/ok"), WebResult::Success, 200, "web"},
        {mServer.Url("/missing"), WebResult::ProtocolError, 404, ""},
        {mServer.Url("/cut"), WebResult::DataProcessingError, 200, "01"},
        {"file://" + Folder.Write("a %41#?$.txt", "odd"), WebResult::Success, 200, "odd"},
        {"file://" + Folder.Write("b.txt", "plain") + "?random=5", WebResult::Success, 200, "plain"},
        {"file://" + Folder.Path(), WebResult::ProtocolError, 404, ""},
        {"ftp://127.0.0.1/", WebResult::ConnectionError, 0, ""},
        {"", WebResult::ConnectionError, 0, ""},
    };
    std::vector<std::shared_ptr<WebOperation>> operations;
    for (const Case& c : cases) {
        const auto request = WebRequest::Get(c.url);
        request->Timeout = operations.empty() ? 1 : 0;
        operations.push_back(request->Send());
        // Even the empty address fails only in a later frame, so a caller can still attach to the
        // operation.
        EXPECT_FALSE(operations.back()->IsDone());
    }
    for (size_t i = 0; i < operations.size(); ++i) {
        ASSERT_TRUE(StepUntil([&] { return operations[i]->IsDone(); }, kFrame, 20)) << cases[i].url;
        const WebRequest& request = *operations[i]->Request;
        EXPECT_EQ(std::tuple(request.Result(), request.ResponseCode(), request.Download->Text()),
                  std::tie(cases[i].result, cases[i].code, cases[i].text))
            << cases[i].url;
        // An error text is present exactly when the result is not a success.
        EXPECT_EQ(request.Error().empty(), request.Result() == WebResult::Success);
    }
}

TEST_F(EngineWebTest, ADisposedRequestEndsInTheNextFrameAndTheRestWithTheRuntime) {
    mServer.Script("/", {.silent = true});
    const auto request = WebRequest::Get(mServer.Url("/"));
    const auto operation = request->Send();
    // Nothing in the test owns this operation. It stays alive only because the running engine
    // holds it, until Shutdown lets go.
    const std::weak_ptr<WebOperation> forgotten = WebRequest::Get(mServer.Url("/"))->Send();
    // Both requests must have reached the server, so that they are really under way when one is
    // disposed.
    ASSERT_TRUE(Testing::WaitUntil([&] { return mServer.Count() == 2; }));
    request->Dispose();
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_THROW(request->Send(), Support::StateError);

    EXPECT_FALSE(forgotten.expired());
    Runtime.Shutdown();
    EXPECT_TRUE(forgotten.expired());
}

}  // namespace
}  // namespace Engine
