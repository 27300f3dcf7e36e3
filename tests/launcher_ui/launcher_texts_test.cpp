// The launcher's texts as a player sees them on the alert window, from documents that each test writes: the
// built-in one of the package and the archive copy that a patch can replace.

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "tests/support/game_source.h"
#include "tests/support/update_launch.h"

namespace Game {
namespace {

using Testing::GameSource;
using Testing::UpdateLaunch;
using Labels = std::pair<std::string, std::string>;

constexpr std::string_view kBuiltIn = R"({
    "type": "CnResAssetObject",
    "m_keys": [{"key": "BTN_0", "text": "built-in base"}, {"key": "BTN_1", "text": "built in only"}],
    "m_languageDatas": [{"language": "en", "textList": [{"text": "BTN_0", "transText": "built-in en"}]}]
})";

constexpr std::string_view kArchiveCopy = R"({
    "type": "CnResAssetObject",
    "m_keys": [{"key": "BTN_0", "text": "确定"}, {"key": "TIPS_1", "text": "解压 {0}/{1}"}],
    "m_languageDatas": [
        {"language": "cn", "textList": [{"text": "BTN_0", "transText": "好"}]},
        {"language": "en", "textList": [{"text": "BTN_0", "transText": "OK"},
                                        {"text": "TIPS_1", "transText": "Unpacking {0} of {1}"}]},
        {"language": "ko", "textList": [{"text": "BTN_0", "transText": "확인"}]}
    ]
})";

// A launch whose package has the documents given, and whose alert window shows the usual button labels.
class LauncherTexts : public testing::Test {
protected:
    void Launch(std::optional<std::string_view> builtIn, std::optional<std::string_view> archiveCopy) {
        Testing::AddAlertWindow(game);
        if (builtIn)
            game.Write("package/resources/DataCnResAsset.asset", *builtIn);
        if (archiveCopy)
            game.Write("assets/Asset/DataCnResAsset.asset", *archiveCopy);
        game.Pack("v1");
        launch.emplace(game.Package(), game.Folder / "data", UpdateLaunch::Downloader::OwnThreads);
    }
    // Runs the load that the launch runs, and steps on well past its end.
    void Load() {
        (*launch)->GetCnRes().LoadAsync([this] { ++ends; });
        ASSERT_TRUE(launch->StepUntil([this] { return ends > 0; })) << launch->Log.Text();
        launch->Step(10);
    }
    // What the submit button shows in a language, and the cancel button in the same.
    Labels LabelsIn(const std::string& language) {
        (*launch)->AssignCurLanguage(language);
        AlertWindow& window = (*launch)->GetAlertWindow();
        window.SetSubmitTxt("");
        window.SetCancelTxt("");
        return {Label(window, AlertWindow::Choice::Submit), Label(window, AlertWindow::Choice::Cancel)};
    }
    static std::string Label(AlertWindow& window, AlertWindow::Choice choice) {
        return window.ButtonOf(choice)->Node().Find("Text")->Owner().GetComponent<Engine::Text>()->GetText();
    }

    GameSource game{GameSource::Start::Minimal};
    std::optional<UpdateLaunch> launch;
    int ends = 0;
};

TEST_F(LauncherTexts, TheBuiltInDocumentTranslatesEachLanguageAndFallsBackToItsBaseText) {
    Launch(kBuiltIn, std::nullopt);
    EXPECT_EQ(LabelsIn("en").first, "BTN_0") << "nothing is translated before the load";
    Load();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(LabelsIn("en"), Labels("built-in en", "built in only"));
    EXPECT_EQ(LabelsIn("ko"), Labels("built-in base", "built in only")) << "a language without a list";
    EXPECT_EQ(LabelsIn(""), Labels("built-in base", "built in only"));
}

TEST_F(LauncherTexts, TheArchiveCopyReplacesTheBuiltInDocumentWhole) {
    Launch(kBuiltIn, kArchiveCopy);
    int earlierEnds = 0;
    (*launch)->GetCnRes().LoadAsync([&] { ++earlierEnds; });
    Load();
    EXPECT_EQ(std::pair(earlierEnds, ends), std::pair(1, 1)) << "two loads at once end each caller once";
    const std::pair<std::string, std::string> cases[] = {
        {"en", "OK"}, {"ko", "확인"}, {"cn", "好"}, {"", "好"}, {"fr", "确定"}};
    for (const auto& [language, submit] : cases) {
        EXPECT_EQ(LabelsIn(language), Labels(submit, "BTN_1"))
            << "'" << language << "': a key only in the built-in document shows itself";
    }
    (*launch)->AssignCurLanguage("en");
    EXPECT_EQ(CnRes::GetTextFormat(CnRes::TIPS_1, 3, 10, &**launch), "Unpacking 3 of 10");
    (*launch)->AssignCurLanguage("");
    EXPECT_EQ(CnRes::GetTextFormat(CnRes::TIPS_1, 3, 10, &**launch), "解压 3/10");
}

TEST_F(LauncherTexts, WithNeitherDocumentTheEndStillComesOnceAndKeysShowThemselves) {
    Launch(std::nullopt, std::nullopt);
    Load();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(LabelsIn("en"), Labels("BTN_0", "BTN_1"));
}

}  // namespace
}  // namespace Game
