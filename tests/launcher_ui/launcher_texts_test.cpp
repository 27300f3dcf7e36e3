// The launcher's texts as a player sees them on the alert window, from documents that each test writes: the
// built-in one of the package and the archive copy that a patch can replace.

#include <gmock/gmock.h>

#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "patch/verify/check_asset_md5_processor.h"
#include "tests/support/game_source.h"
#include "tests/support/http_server.h"
#include "tests/support/update_launch.h"

namespace Game {
namespace {

using Testing::GameSource;
using Testing::UpdateLaunch;
using Labels = std::pair<std::string, std::string>;

// BTN_1 is in this document and not in kArchiveCopy, so its text shows whether the two were
// merged. The en list translates BTN_0 alone, which makes BTN_1 the case of a key without a
// translation in a language that has a list.
constexpr std::string_view kBuiltIn = R"({
    "type": "CnResAssetObject",
    "m_keys": [{"key": "BTN_0", "text": "built-in base"}, {"key": "BTN_1", "text": "built in only"}],
    "m_languageDatas": [{"language": "en", "textList": [{"text": "BTN_0", "transText": "built-in en"}]}]
})";

// The cn text of BTN_0 differs from its base text, so a label tells whether it came from the cn
// list or from m_keys. TIPS_1 is translated in en alone.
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
    // A document passed as nullopt is never written, so the package goes without it. Both writes
    // must come before Pack, and Pack before the launch, which is built from the resulting
    // package.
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
        // A failed ASSERT leaves this helper and not the test that called it, so the tests check
        // `ends` again themselves.
        ASSERT_TRUE(launch->StepUntil([this] { return ends > 0; })) << launch->Log.Text();
        // The extra steps give a callback that wrongly runs twice the time to do so; without them,
        // a check that `ends` is 1 would prove little.
        launch->Step(10);
    }
    // What the submit button shows in a language, and the cancel button in the same.
    Labels LabelsIn(const std::string& language) {
        (*launch)->AssignCurLanguage(language);
        AlertWindow& window = (*launch)->GetAlertWindow();
        // The labels are set after the language is assigned, so that what is read below was worked
        // out for this language and not for the one before.
        window.SetSubmitTxt("");
        window.SetCancelTxt("");
        return {Label(window, AlertWindow::Choice::Submit), Label(window, AlertWindow::Choice::Cancel)};
    }
    static std::string Label(AlertWindow& window, AlertWindow::Choice choice) {
        // Nothing on this path is checked for null: the window must have both buttons, each with a
        // child named Text that carries a Text component.
        return window.ButtonOf(choice)->Node().Find("Text")->Owner().GetComponent<Engine::Text>()->GetText();
    }

    // Members are destroyed in reverse order, so the launch, which keeps its data inside the
    // game's folder, goes before the game does.
    GameSource game{GameSource::Start::Minimal};
    std::optional<UpdateLaunch> launch;
    int ends = 0;
};

TEST_F(LauncherTexts, TheBuiltInDocumentTranslatesEachLanguageAndFallsBackToItsBaseText) {
    Launch(kBuiltIn, std::nullopt);
    EXPECT_EQ(LabelsIn("en").first, "BTN_0") << "nothing is translated before the load";
    Load();
    EXPECT_EQ(ends, 1);
    // BTN_1 has no entry in the en list, so its base text stands beside the translated BTN_0.
    EXPECT_EQ(LabelsIn("en"), Labels("built-in en", "built in only"));
    EXPECT_EQ(LabelsIn("ko"), Labels("built-in base", "built in only")) << "a language without a list";
    EXPECT_EQ(LabelsIn(""), Labels("built-in base", "built in only"));
}

TEST_F(LauncherTexts, TheArchiveCopyReplacesTheBuiltInDocumentWhole) {
    Launch(kBuiltIn, kArchiveCopy);
    // No step runs between this load and the one inside Load(), so the second request is made
    // before the launch has been stepped for the first.
    int earlierEnds = 0;
    (*launch)->GetCnRes().LoadAsync([&] { ++earlierEnds; });
    Load();
    EXPECT_EQ(std::pair(earlierEnds, ends), std::pair(1, 1)) << "two loads at once end each caller once";
    // The language fr has no list and gets the base text 确定, while en, ko and cn each find BTN_0
    // in their own list.
    const std::pair<std::string, std::string> cases[] = {
        {"en", "OK"}, {"ko", "확인"}, {"cn", "好"}, {"", "好"}, {"fr", "确定"}};
    for (const auto& [language, submit] : cases) {
        EXPECT_EQ(LabelsIn(language), Labels(submit, "BTN_1"))
            << "'" << language << "': a key only in the built-in document shows itself";
    }
    (*launch)->AssignCurLanguage("en");
    EXPECT_EQ(CnRes::GetTextFormat(CnRes::TIPS_1, 3, 10, &**launch), "Unpacking 3 of 10");
    (*launch)->AssignCurLanguage("");
    // The cn list has no TIPS_1 either, so the text expected here is the base one from m_keys,
    // with 3 and 10 put in.
    EXPECT_EQ(CnRes::GetTextFormat(CnRes::TIPS_1, 3, 10, &**launch), "解压 3/10");
}

TEST_F(LauncherTexts, WithNeitherDocumentTheEndStillComesOnceAndKeysShowThemselves) {
    Launch(std::nullopt, std::nullopt);
    // The callback has to come even with nothing to read, or the wait inside Load() would fail.
    Load();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(LabelsIn("en"), Labels("BTN_0", "BTN_1"));
}

// The texts into which the patch download and the file check put real numbers, on a loading page that has
// only its message line.
class ProgressTexts : public testing::Test {
protected:
    ProgressTexts() {
        server.ServeFolder(game.Cdn());
        Testing::AddAlertWindow(game);
        game.Write(
            "assets/Prefabs/LoadingPage/LoadingPage.prefab",
            R"({"name": "LoadingPage", "children": [{"name": "MSG", "components": [{"type": "Text"}]}]})");
        // With no language lists, the base texts are shown in whatever language the launch starts,
        // so the tests need not assign one.
        game.Write("package/resources/DataCnResAsset.asset", R"({
            "type": "CnResAssetObject",
            "m_keys": [{"key": "UPDATE_4", "text": "{0:F2} MB of {1:F2} MB, {2} to {3}"},
                       {"key": "CHECK_ASSET_2", "text": "{0} of {1} files, {2:F0}%"}],
            "m_languageDatas": []
        })");
        // Both versions write the same three paths, and the version name at the end makes every
        // file differ between them. That leaves the update to v2 something to download: each file
        // is 100,002 bytes long.
        for (const char* version : {"v1", "v2"}) {
            for (int file = 0; file < 3; ++file)
                game.Write(fmt::format("assets/a/{}.bytes", file), Testing::Noise(100000, file) + version);
            game.Pack(version, server.Url());
        }
        launch.emplace(game.Package(), game.Folder / "data", UpdateLaunch::Downloader::OwnThreads);
        bool isLoaded = false;
        (*launch)->GetCnRes().LoadAsync([&] { isLoaded = true; });
        (*launch)->GetLoadingPage().Load();
        // The texts and the page load side by side, so the wait asks for both. It is an EXPECT
        // because the fatal ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(launch->StepUntil([&] { return isLoaded && (*launch)->GetLoadingPage().Valid(); }))
            << launch->Log.Text();
    }

    // Each new text of the message line, until `done`.
    std::vector<std::string> MessagesUntil(const std::function<bool()>& done) {
        // The pointer is kept through all the steps, so the loading page must stay alive until
        // `done` holds.
        const Engine::Transform* line = (*launch)->GetLoadingPage().gameObject->Node().Find("MSG");
        std::vector<std::string> shown;
        // The condition doubles as the sampler. It reads the line before it asks `done`, so the
        // text standing at the end is recorded too; a text replaced between two calls is missed.
        EXPECT_TRUE(launch->StepUntil([&] {
            const std::string text = line->Owner().GetComponent<Engine::Text>()->GetText();
            // Only the last text is compared: A, A, B, A is recorded as A, B, A.
            if (shown.empty() || shown.back() != text)
                shown.push_back(text);
            return done();
        }));
        return shown;
    }

    // The server is declared first and so destroyed last, after the launch that downloads from it
    // and the game whose folder it serves.
    Testing::HttpServer server;
    GameSource game{GameSource::Start::Minimal};
    std::optional<UpdateLaunch> launch;
};

TEST_F(ProgressTexts, TheDownloadAndTheFileCheckFormatTheirRealNumbersAsTheirTextsAsk) {
    // One list mixes a float, a double and texts. 0.125 is exact in binary, a true tie, and goes
    // up to 0.13.
    EXPECT_EQ(CnRes::GetTextFormat(CnRes::UPDATE_4, &**launch, {0.125f, 2.5, "1.0.0", "v2"}),
              "0.13 MB of 2.50 MB, 1.0.0 to v2");
    EXPECT_EQ(CnRes::GetTextFormat(CnRes::CHECK_ASSET_2, &**launch, {1, 3, 26.66f}), "1 of 3 files, 27%");

    launch->Start("v2");
    // MatchesRegex must match the whole message. The pattern wants a report with nothing received
    // yet and a total below 1 MB, which suits three files of 300,006 bytes together; the exact
    // total is left open.
    EXPECT_THAT(MessagesUntil([&] { return launch->Ends > 0; }),
                testing::Contains(testing::MatchesRegex(R"(0\.00 MB of 0\.[0-9][0-9] MB, .+ to .*)")));

    bool isChecked = false;
    (*launch)->CheckAssetMd5Num = 1;  // a file a tick, so that each count shows
    const auto check = std::make_shared<CheckAssetMd5Processor>();
    check->Init([&] { isChecked = true; });
    check->Deal();
    const std::vector<std::string> checks = MessagesUntil([&] { return isChecked; });
    // The percentage is not the plain share of files, which would be 33 and 67. Both expected
    // values fit a share of 80: 80 / 3 is 26.67, shown as 27, and 160 / 3 is 53.33, shown as 53.
    EXPECT_THAT(checks, testing::Contains("1 of 3 files, 27%"));
    EXPECT_THAT(checks, testing::Contains("2 of 3 files, 53%"));
}

}  // namespace
}  // namespace Game
