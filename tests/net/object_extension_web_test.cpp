// The three operations that every sender of an engine web request shares.

#include "net/http/object_extension_web.h"

#include <gtest/gtest.h>

#include "engine/web/asset_download.h"
#include "support/error.h"
#include "tests/support/http_server.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using Engine::WebRequest;
using Engine::WebResult;

// Runs real requests against a local server. The tests step the engine by hand, so nothing
// completes between two lines of a test unless one of them steps.
class ObjectExtensionWeb : public testing::Test, public Testing::TestContext {
protected:
    ObjectExtensionWeb() {
        mServer.Serve("/a.txt", "text");
        // A request to this path gets no answer, so it stays under way for as long as a test needs
        // it.
        mServer.Script("/silent", {.silent = true});
    }

    // Sends it and steps until it has ended.
    std::shared_ptr<WebRequest> Finished(std::shared_ptr<WebRequest> request) {
        // Polling the operation works the same for a request that fails as for one that succeeds,
        // so the caller gets an ended request in both cases.
        const auto operation = request->Send();
        EXPECT_TRUE(StepUntil([&] { return operation->IsDone(); })) << request->Url;
        return request;
    }

    Testing::HttpServer mServer;
};

// Covers four ways a request can end and then three states without an end: missing, unsent and
// under way. Of those three only the missing one counts as an error, so a false answer does not
// prove that a request has succeeded.
TEST_F(ObjectExtensionWeb, OnlyAMissingOrFailedRequestIsAnError) {
    // Started and stopped at once, it leaves a URL on which nobody listens, which gives the
    // connection error.
    Testing::HttpServer down;
    down.Stop();
    // The list is evaluated in order and each request ends before the next is sent. The texture
    // download gets its bytes, but "text" is no image, so it fails on processing and not on the
    // protocol.
    const std::pair<std::shared_ptr<WebRequest>, WebResult> ended[] = {
        {Finished(WebRequest::Get(mServer.Url("/a.txt"))), WebResult::Success},
        {Finished(WebRequest::Get(down.Url("/a.txt"))), WebResult::ConnectionError},
        {Finished(WebRequest::Get(mServer.Url("/gone"))), WebResult::ProtocolError},
        {Finished(Engine::TextureDownload::Get(mServer.Url("/a.txt"))), WebResult::DataProcessingError},
    };
    for (const auto& [request, result] : ended) {
        EXPECT_EQ(request->Result(), result) << request->Url;
        EXPECT_EQ(ObjectExtension::CheckError(request), result != WebResult::Success) << request->Url;
    }

    EXPECT_TRUE(ObjectExtension::CheckError(nullptr));
    const auto unsent = WebRequest::Get(mServer.Url("/a.txt"));
    EXPECT_FALSE(ObjectExtension::CheckError(unsent));
    const auto underWay = WebRequest::Get(mServer.Url("/silent"));
    const auto operation = underWay->Send();
    // Gives the request a few steps in which it could end; the assertion after it makes sure that
    // the check sees one still running.
    Step(3);
    ASSERT_FALSE(operation->IsDone());
    EXPECT_FALSE(ObjectExtension::CheckError(underWay));
    // The silent path would not end this request, so the test releases it itself.
    ObjectExtension::DisposeAll(underWay);
}

TEST_F(ObjectExtensionWeb, TheCallbackRunsOnceWithTheOperationAndNeverForAMissingRequest) {
    int missing = 0;
    // The count is read after all the steps below, so a late call would be noticed as well.
    ObjectExtension::SendWebRequestAsync(nullptr, [&](const auto&) { ++missing; });

    const auto request = WebRequest::Get(mServer.Url("/a.txt"));
    int calls = 0;
    int waitedAgain = 0;
    ObjectExtension::SendWebRequestAsync(request,
                                         [&](const std::shared_ptr<Engine::WebOperation>& operation) {
                                             ++calls;
                                             ASSERT_TRUE(operation);
                                             EXPECT_EQ(operation->Request, request);
                                             EXPECT_EQ(operation->Request->Download->Text(), "text");
                                             // Waiting on the finished operation again must not reach this
                                             // callback a second time.
                                             operation->OnCompleted([&] { ++waitedAgain; });
                                             operation->Complete();
                                         });
    EXPECT_EQ(calls, 0) << "called back inside the call";
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    // The wait above stops at the first call, so these steps give a second one the chance to show.
    Step(5);
    EXPECT_EQ(calls, 1);
    // The waiter added inside the callback is served once: waiting on a finished operation is not
    // lost.
    EXPECT_EQ(waitedAgain, 1);
    EXPECT_EQ(missing, 0);
}

// The second round takes the handler off the request first. Send throws after DisposeAll in both
// rounds, but the handler's data is gone only in the first.
TEST_F(ObjectExtensionWeb, DisposeAllReleasesTheRequestAndAnyDownloadHandler) {
    EXPECT_NO_THROW(ObjectExtension::DisposeAll(nullptr));
    for (const bool withHandler : {true, false}) {
        SCOPED_TRACE(withHandler ? "with a download handler" : "without one");
        const auto request = WebRequest::Get(mServer.Url("/a.txt"));
        // A second hold on the handler, so that it can still be asked once the request has let go
        // of it.
        const auto handler = request->Download;
        if (!withHandler)
            request->Download = nullptr;
        ObjectExtension::DisposeAll(request);
        EXPECT_THROW(request->Send(), Support::StateError);
        bool released = false;
        // The throw becomes a flag because the expected answer differs between the two rounds.
        try {
            handler->Data();
        } catch (const Support::StateError&) {
            released = true;
        }
        EXPECT_EQ(released, withHandler) << "a handler that the request no longer has is not its to release";
    }
}

TEST_F(ObjectExtensionWeb, ScriptsUseAllThreeAndMayPassNil) {
    Testing::TestScripts lua;
    lua.State->SetGlobal("server", mServer.Url());
    // The nil send adds nothing to calls, so the count ends at 1. The callback reads the text
    // before DisposeAll, since a released handler no longer gives it.
    ASSERT_TRUE(lua.Passes(R"lua(
        assert(ObjectExtension.CheckError(nil))
        ObjectExtension.DisposeAll(nil)
        calls = 0
        ObjectExtension.SendWebRequestAsync(nil, function() calls = calls + 1 end)
        local request = Engine.WebRequest.Get(server .. "/a.txt")
        assert(not ObjectExtension.CheckError(request))
        ObjectExtension.SendWebRequestAsync(request, function(operation)
            calls = calls + 1
            text = not ObjectExtension.CheckError(operation.webRequest) and operation.webRequest.downloadHandler.text
            ObjectExtension.DisposeAll(operation.webRequest)
        end)
    )lua"));
    // The script has returned with its request still under way; the callback runs during these
    // steps.
    ASSERT_TRUE(StepUntil([&] { return lua.Eval<int>("calls") > 0; }));
    Step(5);
    EXPECT_EQ(lua.Eval<int>("calls"), 1);
    EXPECT_EQ(lua.Eval<std::string>("text"), "text");
}

}  // namespace
}  // namespace Game
