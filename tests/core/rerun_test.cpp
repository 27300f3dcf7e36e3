// The launch step that runs failed copies again: quietly for an SDK start, a bounded number of times in one
// launch, and otherwise only when the player answers the question.

#include <gtest/gtest.h>

#include "core/launch/steps/rerun_processors.h"
#include "core/launch/steps/sdk_start_processor.h"
#include "engine/platform/device.h"
#include "tests/support/update_launch.h"

namespace Game {
namespace {

using Choice = AlertWindow::Choice;

// A network step without network: it files a copy of itself and ends.
class OfflineStep : public Clonable<OfflineStep> {
public:
    using Clonable::Clonable;

protected:
    void DealImpl() override {
        ctx().AddFailProcessor(std::make_shared<OfflineStep>(ctx()));
        Fire();
    }
};

class FailedSteps : public testing::Test {
protected:
    FailedSteps() {
        Testing::AddAlertWindow(game);
        game.Pack("v1");
        launch.emplace(game.Package(), game.Folder / "data", Testing::UpdateLaunch::Downloader::OwnThreads);
        (*launch)->NoSdk = false;
        Engine::InternetReachability = Engine::NetworkReachability::NotReachable;
    }
    ~FailedSteps() override { Engine::InternetReachability = Engine::NetworkReachability::LocalArea; }

    int Reruns() const { return launch->Log.Count("CheckFinishProcessor, Run ProcessorList: "); }
    bool IsAsking() const { return (*launch)->GetAlertWindow().IsShown(); }

    Testing::GameSource game{Testing::GameSource::Start::Minimal};
    std::optional<Testing::UpdateLaunch> launch;
};

TEST_F(FailedSteps, AnSdkStartRunsAgainQuietlyThreeTimesInALaunchAndAnyOtherStepOnlyWhenThePlayerAsks) {
    struct Case {
        const char* step;
        std::shared_ptr<IProcessor> copy;
        int quietReruns;
    };
    const Case cases[] = {{"SdkStartProcessor", std::make_shared<SdkStartProcessor>(**launch), 3},
                          {"OfflineStep", std::make_shared<OfflineStep>(**launch), 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.step);
        launch->Log.Clear();
        (*launch)->AddFailProcessor(test.copy);
        std::make_shared<CheckFinishProcessor>(**launch)->Deal();
        EXPECT_EQ(Reruns(), test.quietReruns);
        EXPECT_FALSE(IsAsking()) << "the question comes on a later frame";
        launch->Step();
        ASSERT_TRUE(IsAsking());

        // The count is not reset: each later failure asks again, after one run that the player asked for.
        for (int answer = 1; answer <= 2; ++answer) {
            launch->Press(Choice::Submit);
            launch->Tick(19);
            EXPECT_EQ(Reruns(), test.quietReruns + answer - 1) << "a second passes first";
            launch->Tick(2);
            EXPECT_EQ(Reruns(), test.quietReruns + answer);
            ASSERT_TRUE(IsAsking());
        }
        (*launch)->GetAlertWindow().Hide();
        (*launch)->ClearFailProcessorList();
    }
}

}  // namespace
}  // namespace Game
