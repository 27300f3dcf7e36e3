// The launcher's texts, loading page, alert window, launch pictures and fader.

#include <gmock/gmock.h>

#include "core/config/cs_version.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "engine/assets/picture.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture.h"
#include "engine/runtime/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/lanuch_image_loader.h"
#include "launcher_ui/loading_background.h"
#include "launcher_ui/loading_page.h"
#include "launcher_ui/ui_fade_in_out.h"
#include "support/text.h"
#include "tests/support/game_source.h"
#include "tests/support/test_context.h"
#include "tests/support/update_launch.h"

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Testing::GameSource;
using Testing::UpdateLaunch;

// Takes a fixed day instead of the clock. The index is 2000 plus the day count in the first week;
// from a count of 7 on it is 1001 or 1002, chosen by the last argument.
TEST(LoadingBackground, TheIndexCountsDaysFromRegistrationAndALaterLogin) {
    using namespace std::chrono;
    const local_days today{2026y / 12 / 29};
    const std::int64_t midnight = local_seconds(today).time_since_epoch().count();
    // Gives a moment as text in seconds, counted from today's midnight: at(3) is midnight three
    // days ago and at(0, -10) is ten seconds before today began.
    const auto at = [&](std::int64_t daysBefore, std::int64_t plus = 0) {
        return std::to_string(midnight - daysBefore * 86400 + plus);
    };
    struct Case {
        std::string reg, login;
        int heads, tails;
    };
    // The count is the whole days since registration plus one, and one more for a login after
    // midnight. For at(3) that is 3 + 1 = 4, hence 2004, and 2005 with the login. at(5) gives 6,
    // and its login makes it 7, which reaches the second week.
    const Case cases[] = {
        {at(3), at(0, 10), 2005, 2005},      // three days, and a login after midnight
        {at(3), at(0, -10), 2004, 2004},     // the login before midnight does not count
        {at(0, -1), "", 2001, 2001},         // a second before midnight is the first day
        {at(0), "", 2001, 2001},             // registered at midnight: not before today
        {at(0, 3600), "", 2001, 2001},       // a clock behind the registration
        {"", "", 2001, 2001},                // never registered
        {"soon", "", 2001, 2001},            // not a number
        {at(5), at(0, 10), 1001, 1002},      // six days and a login: the second week
        {at(6), "", 1001, 1002},             // seven days
        {"-9000000000000", "", 1001, 1002},  // long ago
    };
    for (const Case& test : cases) {
        EXPECT_EQ(BackgroundIndexOn(today, test.reg, test.login, true), test.heads)
            << test.reg << " " << test.login;
        EXPECT_EQ(BackgroundIndexOn(today, test.reg, test.login, false), test.tails) << test.reg;
    }
}

TEST(LoadingBackground, TheScaleCoversTheScreenAndKeeps1280By720InView) {
    struct Case {
        int width, height;
        float scale;
    };
    // The screen is first measured in units that keep 1280 by 720 in view. 2880 by 1080 divides by
    // min(2.25, 1.5) and becomes 1920 by 720, so a picture 1660 wide needs 1920 / 1660 = 1.1566.
    // 1280 by 1024 stays as it is and needs 1024 / 720 = 1.4222. The scale does not go below 1 in
    // these cases.
    for (const auto [width, height, scale] : {Case{2400, 1080, 1},
                                              {1920, 1080, 1},
                                              {1280, 1024, 1.4222f},
                                              {2880, 1080, 1.1566f},
                                              {1280, 720, 1}}) {
        Testing::TestEngine engine;
        engine.Runtime.Screen.Width = width;
        engine.Runtime.Screen.Height = height;
        EXPECT_NEAR(BackgroundScale({1660, 720}), scale, 1e-3) << width << " x " << height;
    }
}

TEST(CnResFormat, ABadPlaceholderIsLoggedAndTheTextShownAsItStands) {
    Testing::TestContext ctx;
    EXPECT_EQ(CnRes::GetTextFormat("{0} of {1}", 3, "ten"), "3 of ten");
    // In turn: a brace that is not closed, an index beyond the two arguments, a name instead of a
    // number, and a comma with no width after it. The text comes back whole, with nothing filled
    // in.
    for (const char* text : {"{0", "{2} left", "{x}", "{0,} left"}) {
        // Cleared for each text, so that the count of one error belongs to this text alone.
        ctx.Log.Clear();
        EXPECT_EQ(CnRes::GetTextFormat(text, 3, 4), text);
        EXPECT_EQ(ctx.Log.Count("[Error]"), 1) << text;
    }
}

TEST(UIFadeInOut, FadesFromTheFirstFrameToExactlyTheEndAndAFadeOutDeactivates) {
    Testing::TestEngine engine;
    GameObject& model = *GameObject::Create("model");
    const Ref<Engine::Image> image = &model.AddComponent<Engine::Image>();
    GameObject& label = *GameObject::Create("label");
    label.Node().SetParent(&model.Node());
    const Ref<Engine::Text> text = &label.AddComponent<Engine::Text>();
    auto& fader = model.AddComponent<UIFadeInOut>();
    // Starts inactive to show that FadeIn switches the object on by itself, before any frame runs.
    model.SetActive(false);

    fader.FadeIn(0.5f);
    EXPECT_TRUE(model.ActiveSelf());
    engine.Step();
    EXPECT_EQ(image->Alpha(), 0) << "the first frame shows none of it";
    engine.Advance(0.2);
    EXPECT_GT(image->Alpha(), 0);
    EXPECT_LT(image->Alpha(), 1);
    EXPECT_EQ(text->Alpha(), image->Alpha()) << "children fade along";
    // The steps add up to more than the 0.5 seconds of the fade, so the alpha must stop at exactly
    // 1 and not run past it.
    engine.Advance(0.4);
    EXPECT_EQ(image->Alpha(), 1);
    EXPECT_TRUE(model.ActiveSelf());

    // Calling FadeOut changes nothing by itself; the alpha falls in the frames that follow, and
    // the object goes inactive once the fade is over.
    fader.FadeOut(0.2f);
    EXPECT_EQ(image->Alpha(), 1);
    engine.Advance(0.3);
    EXPECT_FALSE(model.ActiveSelf());

    fader.FadeIn(0);
    engine.Advance(0.3);
    EXPECT_TRUE(model.ActiveSelf());
    EXPECT_EQ(image->Alpha(), 0) << "a fade of no length stays where it starts";
    // With no length the fade out does not reach its end either, so the object is not deactivated
    // and keeps the full alpha it starts from.
    fader.FadeOut(0);
    engine.Advance(0.3);
    EXPECT_TRUE(model.ActiveSelf());
    EXPECT_EQ(image->Alpha(), 1);
}

// A launch of a small game with the alert window and two button labels, stopped before its update.
class AlertWindowTest : public testing::Test {
protected:
    // Runs while the members are being initialised, before the launch exists, and returns the
    // package path the launch is built from. The window and the two labels must be written before
    // Pack, or the package would lack them.
    static std::string Packed(const GameSource& game) {
        Testing::AddAlertWindow(game);
        game.Write("package/resources/DataCnResAsset.asset", R"({"type": "CnResAssetObject", "m_keys": [
            {"key": "BTN_0", "text": "Yes"}, {"key": "BTN_1", "text": "No"}]})");
        game.Pack("v1");
        return game.Package();
    }
    AlertWindowTest() {
        // The button labels come from these texts, so they are loaded before any test body runs.
        // The callback writes to a local, which is why the constructor waits for it here.
        bool isLoaded = false;
        launch->GetCnRes().LoadAsync([&] { isLoaded = true; });
        EXPECT_TRUE(launch.StepUntil([&] { return isLoaded; }));
    }
    AlertWindow& Window() { return launch->GetAlertWindow(); }
    // The step after the press lets its effects take place before the test looks at them.
    void Press(AlertWindow::Choice choice) {
        launch.Press(choice);
        launch.Step();
    }
    std::string Label(AlertWindow::Choice choice) {
        return Window()
            .ButtonOf(choice)
            ->Node()
            .Find("Text")
            ->Owner()
            .GetComponent<Engine::Text>()
            ->GetText();
    }

    // Must stand before the launch, whose initialiser packs this game and uses its folder.
    GameSource game{GameSource::Start::Minimal};
    UpdateLaunch launch{Packed(game), game.Folder / "data", UpdateLaunch::Downloader::OwnThreads};
    // Each submit adds an A and each cancel a B, so the string shows both how often and in which
    // order the actions ran.
    std::string heard;
    Support::Action submit = [this] { heard += "A"; };
    Support::Action cancel = [this] { heard += "B"; };
};

TEST_F(AlertWindowTest, CancelRunsItsActionOrQuitsAndSubmitRunsOnceAndHides) {
    EXPECT_FALSE(Window().IsShown()) << "built hidden";
    Window().Show(submit, nullptr);
    Press(AlertWindow::Choice::Cancel);
    EXPECT_TRUE(Engine::Runtime::IsQuitting()) << "no cancel action quits, whatever submit holds";
    EXPECT_EQ(heard, "");
}

TEST_F(AlertWindowTest, AWindowKeptUpOnCancelAsksAgainUntilSubmit) {
    Window().Show(submit, cancel);
    Window().HideOnCancel = false;
    // Pressed twice: the cancel action stays in place for as long as the window does.
    Press(AlertWindow::Choice::Cancel);
    Press(AlertWindow::Choice::Cancel);
    EXPECT_EQ(heard, "BB");
    EXPECT_TRUE(Window().IsShown());
    Press(AlertWindow::Choice::Submit);
    EXPECT_EQ(heard, "BBA");
    EXPECT_FALSE(Window().IsShown());

    // A Show without arguments sets no actions. Submit then only hides the window, and Cancel
    // finds nothing to run and quits.
    Window().Show();
    Press(AlertWindow::Choice::Submit);
    EXPECT_EQ(heard, "BBA") << "the callbacks went with the first submit";
    EXPECT_FALSE(Engine::Runtime::IsQuitting());
    Window().Show();
    Press(AlertWindow::Choice::Cancel);
    EXPECT_TRUE(Engine::Runtime::IsQuitting());
}

TEST_F(AlertWindowTest, HideKeepsTheCallbacksAndEmptyLabelsAreTheUsualOnes) {
    Window().Show(submit, cancel);
    Window().Hide();
    // Unlike a submit, Hide leaves both actions in place, so this Show without arguments still has
    // the cancel action and does not quit.
    Window().Show();
    Press(AlertWindow::Choice::Cancel);
    EXPECT_EQ(heard, "B");
    EXPECT_FALSE(Window().IsShown());

    // An empty label falls back to BTN_0 for submit and BTN_1 for cancel, the texts packed by the
    // fixture.
    Window().SetSubmitTxt("");
    Window().SetCancelTxt("");
    EXPECT_EQ(Label(AlertWindow::Choice::Submit), "Yes");
    EXPECT_EQ(Label(AlertWindow::Choice::Cancel), "No");
    Window().SetSubmitTxt("Go on");
    EXPECT_EQ(Label(AlertWindow::Choice::Submit), "Go on");
}

// The sample's launcher without its logo, neither the launch picture nor the template, in a launch that has
// its base setting and alert window. The scene's pictures under the base canvas are what a test makes.
class LoadingPageTest : public testing::Test {
protected:
    // The game is packed once and shared by the tests of this suite, while each test gets its own
    // data folder and launch. The logo files have to go before Pack to be missing from the
    // package.
    static void SetUpTestSuite() {
        sGame = new GameSource;
        sGame->Remove("package/streaming/LoginImage/I18NLogo.png");
        sGame->Remove("assets/Textures/BigBgPref/I18NLogo_1.prefab");
        sGame->Pack("v1");
    }
    static void TearDownTestSuite() { delete std::exchange(sGame, nullptr); }
    LoadingPageTest() {
        // A player who has been here before: the page picks its background by name.
        launch.Runtime.Prefs().SetString("time_reg", "1");
    }
    // These two are static and would change the pages of later tests.
    ~LoadingPageTest() override {
        CSVersion::loadAllRes = false;
        CSVersion::loadingModelCount = 0;
    }

    // Puts an image of the given name under the base canvas, where the page looks for its
    // background and models. Without a picture the object is there but has no sprite.
    void AddToCanvas(const std::string& name, bool withPicture) {
        GameObject& object = *GameObject::Create(name);
        object.Node().SetParent(&launch->BaseCanvas->Node());
        auto& image = object.AddComponent<Engine::Image>();
        if (withPicture)
            image.SetSprite(Engine::Sprite::Create(*picture, {0, 0, 4, 4}));
    }

    // Builds a page of its own and waits for its end, which must come.
    std::shared_ptr<LoadingPage> Build() {
        auto page = std::make_shared<LoadingPage>();
        bool isComplete = false;
        // The handler is added before Load, so a page that completes at once is noticed too. It
        // refers to a local, which holds because this method waits for the end.
        page->InitCompleted.Add([&] { isComplete = true; });
        page->Load();
        EXPECT_TRUE(launch.StepUntil([&] { return isComplete; })) << "the page stopped short";
        return page;
    }
    // Null both for a name the page does not have and for a page whose object is gone. The two
    // helpers below do not check for that, so they need a built page and an existing child.
    static Engine::Transform* Child(const LoadingPage& page, std::string_view name) {
        return page.gameObject ? page.gameObject->Node().Find(name) : nullptr;
    }
    static bool Shows(const LoadingPage& page, std::string_view name) {
        return Child(page, name)->Owner().ActiveSelf();
    }
    static std::string Line(const LoadingPage& page, std::string_view name) {
        return Child(page, name)->Owner().GetComponent<Engine::Text>()->GetText();
    }
    // The bar's own range is wider than the page's, so that the page's limits show.
    static Engine::Slider& Bar(const LoadingPage& page) {
        // Changes the slider's range as a side effect: with a maximum of 1000, a value of 250 is
        // kept and a limit of 100 can only come from the page.
        auto& bar = *Child(page, "ProgressBar")->Owner().GetComponent<Engine::Slider>();
        bar.SetRange(0, 1000);
        return bar;
    }

    static inline GameSource* sGame = nullptr;
    Testing::TempFolder data;
    // Needs the data folder declared above it, and the package made for the whole suite.
    UpdateLaunch launch{sGame->Package(), data / "data", UpdateLaunch::Downloader::OwnThreads};
    Ref<Engine::Texture2D> picture = Engine::Create<Engine::Texture2D>(4, 4);
};

TEST_F(LoadingPageTest, ABackgroundOrLogoThatCannotBeHadIsLoggedAndThePageGoesOn) {
    AddToCanvas("LoadingBg", false);
    // The second value is the line expected in the log, or null where the background exists. A
    // plain name without a file is looked up and reported missing; a name with a path in it is
    // refused before any lookup.
    const std::pair<const char*, const char*> cases[] = {
        {"loading_2003", nullptr},
        {"loading_none", "obj is null, path: textures$bigbgpref$loading_none.prefab.single"},
        {"../loading_2003", "no plain name: ../loading_2003"},
        {"a/b", "no plain name: a/b"},
    };
    for (const auto& [name, line] : cases) {
        SCOPED_TRACE(name);
        // Cleared for each name, since the counts below must not include the page built before.
        launch.Log.Clear();
        launch->LoadingBgName = name;
        const auto page = Build();
        const Engine::Transform* background = Child(*page, "bgObj");
        ASSERT_TRUE(background);
        // A background that was loaded becomes a child of bgObj, so no children means that the
        // scene's own picture is still in use.
        EXPECT_EQ(background->Children().empty(), line != nullptr) << "the scene's own background stands in";
        if (line)
            EXPECT_EQ(launch.Log.Count(line), 1) << launch.Log.Text();
        else
            EXPECT_EQ(launch.Log.Count("path: textures$bigbgpref$loading"), 0) << launch.Log.Text();
        // The fixture removed the logo, so it is missing for each name. Its line appears once and
        // the page completes all the same.
        EXPECT_EQ(launch.Log.Count("obj is null, path: textures$bigbgpref$i18nlogo_1.prefab.single"), 1);
        EXPECT_FALSE(Child(*page, "GameLogo/logo"));
    }
}

TEST_F(LoadingPageTest, ModelsWithoutAPictureAreSkipped) {
    CSVersion::loadAllRes = true;
    // Three models are announced, but only the third has an object with a picture. The gaps before
    // it must not end the search.
    CSVersion::loadingModelCount = 3;
    AddToCanvas("LodingModel1", false);
    AddToCanvas("LodingModel3", true);
    launch->LoadingBgName = "loading_2003";
    const auto page = Build();
    EXPECT_FALSE(Child(*page, "LodingModel1")) << "it has no picture";
    EXPECT_FALSE(Child(*page, "LodingModel2")) << "the scene has none";
    ASSERT_TRUE(Child(*page, "LodingModel3"));
    launch.Tick(20);
    EXPECT_TRUE(Child(*page, "LodingModel3")->Owner().ActiveSelf()) << "the one model shows";
}

TEST_F(LoadingPageTest, ProgressStaysWithin5And100AndAnEmptyShowHidesTheBarAndBothLines) {
    AddToCanvas("LoadingBg", false);
    bool isLoaded = false;
    // The texts must be loaded before the page is built, or the first message could not be
    // translated.
    launch->GetCnRes().LoadAsync([&] { isLoaded = true; });
    ASSERT_TRUE(launch.StepUntil([&] { return isLoaded; }));
    const auto page = Build();
    EXPECT_EQ(Line(*page, "MSG"), "正在启动游戏…") << "the first message, translated";
    EXPECT_EQ(Line(*page, "MSG2"), "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。");

    Engine::Slider& bar = Bar(*page);
    // Progress limits its value to 5 to 100: 2 becomes 5 and 250 becomes 100, while 42.5 passes
    // unchanged.
    for (const auto& [progress, shown] : {std::pair{2.0f, 5.0f}, {250.0f, 100.0f}, {42.5f, 42.5f}}) {
        page->Progress("Half way", progress);
        EXPECT_EQ(bar.Value(), shown) << progress;
    }
    EXPECT_EQ(Line(*page, "MSG"), "Half way");
    page->Show(CnRes::TIPS_14, 250);
    EXPECT_EQ(bar.Value(), 250) << "Show takes the progress as it comes";
    // Show goes below the 5 that Progress would enforce, and this 2 is the value the bar must
    // still have after the empty messages.
    page->Show(CnRes::TIPS_14, 2);
    EXPECT_EQ(bar.Value(), 2);

    // A message of blanks alone counts as empty. It hides the parts but not the page, and the 30
    // passed with it is ignored.
    for (const char* empty : {"", "  \t"}) {
        page->Show(empty, 30);
        EXPECT_TRUE(page->gameObject->ActiveSelf());
        for (const char* part : {"ProgressBar", "StartPageArea", "MSG", "MSG2"})
            EXPECT_FALSE(Shows(*page, part)) << part;
        EXPECT_EQ(bar.Value(), 2) << "the bar keeps its value";
    }
    // A real message brings all parts back, loses the blanks around it, and sets the bar again.
    page->Show("  Back  ", 60);
    for (const char* part : {"ProgressBar", "StartPageArea", "MSG", "MSG2"})
        EXPECT_TRUE(Shows(*page, part)) << part;
    EXPECT_EQ(Line(*page, "MSG"), "Back");
    EXPECT_EQ(bar.Value(), 60);
}

TEST_F(LoadingPageTest, ProgressBeforeThePageIsBuiltWaitsForTheFirstShowWhichBuildsIt) {
    AddToCanvas("LoadingBg", false);
    auto page = std::make_shared<LoadingPage>();
    // Progress alone does not start the build: after 20 ticks the page has not begun to load.
    page->Progress("Early", 70);
    launch.Tick(20);
    EXPECT_EQ(page->LoadStatus, LoadingStatus::None);

    page->Show("First", 20);
    ASSERT_TRUE(launch.StepUntil([&] { return page->Valid(); }));
    EXPECT_EQ(Line(*page, "MSG"), "First") << "in place of the usual first message";
    // The value is that of Show, not the 70 reported earlier. The slider is read directly, without
    // the wider range the helper would set.
    EXPECT_EQ(Child(*page, "ProgressBar")->Owner().GetComponent<Engine::Slider>()->Value(), 20);
}

TEST_F(LoadingPageTest, AHiddenPageIsDestroyedFiveMinutesLaterUnlessShownAgain) {
    AddToCanvas("LoadingBg", false);
    const auto page = Build();
    // 300 seconds at 20 ticks each are 6000 ticks.
    constexpr int kFiveMinutes = 5 * 60 * 20;  // in ticks of 50 ms
    page->Hide();
    EXPECT_FALSE(page->gameObject->ActiveSelf());
    launch.Tick(kFiveMinutes / 2);
    page->Show("Back", 50);
    EXPECT_TRUE(page->gameObject->ActiveSelf());
    // The 3000 ticks before the Show and these 3020 make 6020 since the Hide, so a timer still
    // running from it would have destroyed the page by now.
    launch.Tick(kFiveMinutes / 2 + 20);
    ASSERT_TRUE(page->Valid()) << "the Show stopped the first destroy";

    page->Hide();
    // A second Hide does no harm: the page is still there after 5980 ticks and gone after 6020.
    page->Hide();
    launch.Tick(kFiveMinutes - 20);
    ASSERT_TRUE(page->Valid());
    launch.Tick(40);
    EXPECT_FALSE(page->Valid());
    EXPECT_FALSE(GameObject::Find("StartPage"));
    // The status stays at Finish although the object is gone, so it does not tell whether a page
    // can still be used; Valid does.
    EXPECT_EQ(page->LoadStatus, LoadingStatus::Finish);

    page->Show("Again", 10);
    launch.Tick(20);
    EXPECT_FALSE(page->Valid()) << "a destroyed page is not built again";
}

TEST_F(LoadingPageTest, TheRestoreButtonShowsTenSecondsAfterTheBuildWhileProgressGoesOn) {
    AddToCanvas("LoadingBg", false);
    const auto page = Build();
    EXPECT_FALSE(Shows(*page, "RestoreBtn"));
    EXPECT_FALSE(Shows(*page, "FixButton"));
    // 180 ticks are 9 seconds, and the 40 further down make it 11. Progress is reported at each
    // tick to show that it does not restart the wait.
    for (int tick = 0; tick < 180; ++tick) {
        page->Progress("Still going", static_cast<float>(tick) / 2);
        launch.Tick();
    }
    EXPECT_FALSE(Shows(*page, "RestoreBtn")) << "not at 9 s";
    launch.Tick(40);
    EXPECT_TRUE(Shows(*page, "RestoreBtn"));
    EXPECT_FALSE(Shows(*page, "FixButton")) << "the repair button stays hidden";
}

TEST_F(LoadingPageTest, UnderReviewTheBarTheLinesAndTheButtonsScaleToNothing) {
    AddToCanvas("LoadingBg", false);
    // Set before the page is built, because the scales are already checked once without a call to
    // CheckSetChildScale.
    launch->ReviewParam = "1";
    const auto page = Build();
    const auto scales = [&] {
        std::vector<Engine::Vector3> found;
        for (const char* part : {"ProgressBar", "MSG", "MSG2", "RestoreBtn", "FixButton"})
            found.push_back(Child(*page, part)->LocalScale);
        return found;
    };
    // Hidden parts keep a z scale of 1 and lose only width and height.
    const std::vector<Engine::Vector3> none(5, Engine::Vector3(0, 0, 1));
    const std::vector<Engine::Vector3> whole(5, Engine::Vector3(1));
    EXPECT_EQ(scales(), none) << "as built";

    struct Case {
        const char* review;
        bool checkGame, gotRemoteSettings;
        const std::vector<Engine::Vector3>& expected;
    };
    // The parts vanish if ReviewParam is set, or if CheckGame is on while the remote settings have
    // not arrived. The last case shows that their arrival brings the parts back.
    for (const auto& [review, checkGame, gotRemoteSettings, expected] : {Case{"", false, false, whole},
                                                                         {"1", false, true, none},
                                                                         {"", true, false, none},
                                                                         {"", true, true, whole}}) {
        launch->ReviewParam = review;
        launch->CheckGame = checkGame;
        launch->IsGotPhpData = gotRemoteSettings;
        page->CheckSetChildScale(1);
        EXPECT_EQ(scales(), expected) << "review '" << review << "', " << checkGame << gotRemoteSettings;
    }
}

// The launch pictures of a package and a scene of the test's making: each target under the base canvas is an
// empty image, and each picture has a width of its own, which tells where it went.
class LaunchImages : public testing::Test, public Testing::TestContext {
protected:
    // The loader member is made before this body runs, when the context has no base canvas yet, so
    // the loader has to look its targets up later.
    LaunchImages() {
        Context->LoaderManager = &GameObject::Create("Loader")->AddComponent<LoaderManager>();
        Context->BaseCanvas = GameObject::Create("Canvas");
        for (const char* target :
             {"LoadingBg", "LoginBg", "Logo", "LodingModel1", "LodingModel2", "LodingModel3"}) {
            GameObject& object = *GameObject::Create(target);
            object.Node().SetParent(&Context->BaseCanvas->Node());
            object.AddComponent<Engine::Image>();
        }
        Write("LoadingBg.jpg", 11);
        Write("LoginPageBg.jpg", 12);
        Write("I18NLogo.png", 13);
    }
    ~LaunchImages() override {
        CSVersion::loadAllRes = false;
        CSVersion::loadingModelCount = 0;
    }

    // Writes a blank picture 2 high. The content is PNG even under a .jpg name, so the loader must
    // not rely on the extension.
    void Write(const std::string& file, int width) const {
        Folder.Write("package/streaming/LoginImage/" + file,
                     Support::AsText(Engine::EncodePng(Engine::Picture::Blank(width, 2))));
    }
    // The callback counts instead of setting a flag, so that a chain that completes twice is
    // noticed.
    void Start(bool withLoadingBg) {
        loader->SetCallback([this] { ++completions; });
        loader->DealLoad(withLoadingBg);
    }
    Engine::Transform* Target(const std::string& name) const {
        return Context->BaseCanvas->Node().Find(name);
    }
    // The width of the target's picture; 0 for none.
    int PictureWidth(const std::string& name) const {
        const Ref<Engine::Sprite> sprite =
            Target(name)->Owner().GetComponent<Engine::Image>()->CurrentSprite();
        return sprite ? static_cast<int>(sprite->TextureRect.Size().x) : 0;
    }

    std::shared_ptr<LanuchImageLoader> loader = std::make_shared<LanuchImageLoader>(*Context);
    int completions = 0;
};

TEST_F(LaunchImages, AMissingLoginBackgroundEndsTheChainWhichStillCompletesOneTickLater) {
    std::filesystem::remove(Folder / "package/streaming/LoginImage/LoginPageBg.jpg");
    Start(true);
    // Frames of no length, so that the timer does not tick.
    ASSERT_TRUE(StepUntil(
        [this] { return Log.Has("解包LoginPageBg.jpg文件失败，可能是安装包中不包含资源文件: "); }, 0));
    EXPECT_TRUE(loader->IsLoadLoadingBg());
    EXPECT_EQ(PictureWidth("LoadingBg"), 11);
    EXPECT_EQ(completions, 0) << "not before the timer's next tick";
    // One tick is enough: the end of the chain is noticed by the timer, not by the load that
    // failed.
    Tick();
    EXPECT_EQ(completions, 1);

    Tick(10);
    EXPECT_FALSE(loader->IsLoadLogo());
    EXPECT_EQ(PictureWidth("Logo"), 0) << "the logo after it is not loaded";
    // A single failure line after ten more ticks shows that the missing file is not tried again.
    EXPECT_EQ(Log.Count("解包"), 1) << Log.Text();
    EXPECT_EQ(completions, 1);
}

TEST_F(LaunchImages, ModelsAfterTheThirdGoToCopiesOfTheFirstAtItsPlace) {
    CSVersion::loadAllRes = true;
    // The scene has targets for three models only, so the fourth and fifth need objects of their
    // own.
    CSVersion::loadingModelCount = 5;
    for (int number = 1; number <= 5; ++number)
        Write(LanuchImageLoader::ModelName(number) + ".png", number);
    Engine::Transform& first = *Target("LodingModel1");
    // Moved and scaled away from the defaults, so that the checks below can tell which of the two
    // a copy takes over: the position, but not the scale.
    first.SetPosition(Engine::Vector3(30, -20, 0));
    first.LocalScale = Engine::Vector3(2);
    Start(false);
    ASSERT_TRUE(StepUntil([this] { return completions == 1; }));

    EXPECT_FALSE(loader->IsLoadLoadingBg()) << "started at the login background";
    EXPECT_TRUE(loader->IsLoadLogo());
    // The six targets of the scene and two copies.
    EXPECT_EQ(Context->BaseCanvas->Node().Children().size(), 8);
    for (int number = 1; number <= 5; ++number) {
        const std::string name = LanuchImageLoader::ModelName(number);
        SCOPED_TRACE(name);
        ASSERT_TRUE(Target(name));
        // Each picture is as wide as its number, so a model that landed on the wrong object would
        // show here.
        EXPECT_EQ(PictureWidth(name), number);
        const Engine::Image& image = *Target(name)->Owner().GetComponent<Engine::Image>();
        EXPECT_EQ(image.CurrentSprite()->Name(), name);
        EXPECT_EQ(Target(name)->Owner().RectNode()->SizeDelta, Engine::Vector2(number, 2)) << "native size";
        if (number > 3) {
            EXPECT_EQ(Target(name)->Position(), first.Position());
            EXPECT_EQ(Target(name)->LocalScale, Engine::Vector3(1));
        }
    }
}

}  // namespace
}  // namespace Game
