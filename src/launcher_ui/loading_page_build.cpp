// Building the page is a chain of loads: launch images, page, background, logo. Only the page itself is
// needed; without any of the others the chain goes on.

#include <fmt/chrono.h>

#include "core/base/log.h"
#include "core/config/cs_version.h"
#include "core/context/game_context.h"
#include "core/utils/utils_scene.h"
#include "engine/assets/sprite.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/lanuch_image_loader.h"
#include "launcher_ui/loading_background.h"
#include "launcher_ui/loading_page.h"
#include "launcher_ui/ui_fade_in_out.h"
#include "support/paths.h"
#include "support/random.h"

namespace Game {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;

namespace {

constexpr float kRestoreButtonDelayMs = 10000;
constexpr std::string_view kKeep = "keep";  // as the background's name: stay with the launch image

// "i18nlogo_1" becomes "textures$bigbgpref$i18nlogo_1.prefab.single".
std::string BigPicturePath(std::string_view name) {
    return fmt::format("textures$bigbgpref${}.prefab.single", name);
}

std::string Preference(std::string_view key) {
    return Engine::Runtime::Get().Prefs().GetString(key);
}

std::chrono::local_days Today() {
    using namespace std::chrono;
    // Adding the zone's offset to the UTC seconds gives the local clock reading, which is then cut
    // down to its day. At 23:30 UTC with an offset of 7200 seconds the reading is 01:30, so the
    // result is already the next day.
    const std::time_t now = system_clock::to_time_t(Engine::Time().WallNow());
    return floor<days>(local_seconds(seconds(now + fmt::localtime(now).tm_gmtoff)));
}

void Centre(Engine::RectTransform& node) {
    node.AnchorMin = node.AnchorMax = node.Pivot = Vector2(0.5f);
    node.AnchoredPosition = Vector2(0);
}

// The first child is taken as the picture: its size decides the scale, but the scale is set on the
// root. A background without such a child stays as it was loaded.
void FitToScreen(GameObject& background) {
    const auto& children = background.Node().Children();
    Engine::RectTransform* picture = children.empty() ? nullptr : children.front()->Owner().RectNode();
    if (!picture)
        return;
    // Read before Centre changes the anchors, so the scale comes from the layout as loaded.
    const Vector2 size = picture->LocalRect().Size();
    Centre(*picture);
    Centre(background.EnsureRectNode());
    background.Node().LocalScale = Engine::Vector3(BackgroundScale(size));
}

// True only for an image component without a sprite; an object with no image component at all is
// not turned down.
bool LacksPicture(const GameObject& model) {
    const auto* image = model.GetComponent<Engine::Image>();
    return image && !image->CurrentSprite();
}

}  // namespace

// Starts the chain, and only from the state None, so Show may call it repeatedly while the page is
// on its way. If the page's prefab does not arrive, Build is not called and the later steps do not
// run.
void LoadingPage::Load() {
    if (LoadStatus != LoadingStatus::None)
        return;
    OnLoadBegin();
    mLanuchImageLoader = std::make_shared<LanuchImageLoader>(Context());
    // Set before DealLoad, so the callback is in place even if the loading ends within that call.
    mLanuchImageLoader->SetCallback(WhileAlive([this] {
        LoadTemplate("prefabs$loadingpage$loadingpage.prefab.single", [this](const auto& source) {
            if (source)
                Build(*source);
        });
    }));
    mLanuchImageLoader->DealLoad(CSVersion::loadAllRes || Preference("time_reg").empty() ||
                                 Context().LoadingBgName == kKeep);
}

void LoadingPage::Build(const GameObject& source) {
    // Has to come first: FindChildren searches the new object, and Show on a page that is not
    // valid would only store its text again.
    SetGameObject(Utils::Instantiate("StartPage", source, Context().BaseCanvas.Get(), false));
    SetTransformValue();
    SetRectTransformValue();
    OnLoadComplete();
    FindChildren();

    // The waiting text is moved out as it is shown, so it is used once. FindChildren must have run
    // by now, since Show switches the nodes it found.
    if (mWaitShowMsg.empty())
        Show(CnRes::TIPS_14, 0);
    else
        Show(std::exchange(mWaitShowMsg, {}), std::exchange(mWaitShowProgress, 0));
    SetLabel(mMsg2, CnRes::COUNSEL_1);

    LoadBackground();
    // Hide cancels this, so the button appears only if the page has stayed up for ten seconds.
    StartTimer(mCheckTask, kRestoreButtonDelayMs, [this] { mRestoreBtn.SetActive(true); });
    CheckSetChildScale(1);
}

void LoadingPage::FindChildren() {
    mBgBlack = FindObj<GameObject>("BgBlack");
    mGameLogo = FindObj<Engine::Transform>("GameLogo");
    mStartPageArea = FindObj<Engine::Transform>("StartPageArea");
    mProgressBar = FindObj<Engine::Slider>("ProgressBar");
    mMsg = FindObj<Engine::Text>("MSG");
    mMsg2 = FindObj<Engine::Text>("MSG2");
    mRestoreBtn = FindRepairButton("RestoreBtn");
    mFixClientBtn = FindRepairButton("FixButton");
    // Clears whatever text and bar position the prefab came with.
    SetMessage("", 0);
}

// Both buttons lead to the same FixClient call and start out hidden. A button that the prefab
// lacks gets no handler.
CompNode<Engine::Button> LoadingPage::FindRepairButton(std::string_view name) {
    CompNode<Engine::Button> button = FindObj<Engine::Button>(name, nullptr, true);
    if (button.Valid())
        button.component->OnClick->Add(WhileAlive([this] { Context().FixClient(); }));
    button.SetActive(false);
    return button;
}

// Searches below the base canvas and not below the page, because the launch images and models to
// be copied are there. Gives null when there is no canvas.
GameObject* LoadingPage::FindInScene(std::string_view name) const {
    const Ref<GameObject>& canvas = Context().BaseCanvas;
    return canvas ? FindObj<GameObject>(name, &canvas->Node()) : nullptr;
}

// A name set in the context wins, unless it is the keep mark. Next comes the fixed index for a
// review before the opening day, and last the choice by registration date.
std::string LoadingPage::BackgroundName() const {
    if (const std::string& chosen = Context().LoadingBgName; !chosen.empty() && chosen != kKeep)
        return chosen;
    const auto today = Today();
    if (IsReview() && CSVersion::openTime > today)
        return fmt::format("loading_{}", CSVersion::loadingIndex);
    // The preference strings are temporaries that live until the call has returned, so the views
    // passed on stay valid. The coin toss matters only once the first days are over.
    return fmt::format("loading_{}",
                       BackgroundIndexOn(today, Preference("time_reg"), Preference("time_login"),
                                         Support::RandomBelow(2) == 0));
}

void LoadingPage::LoadBackground() {
    // A null source makes PlaceBackground copy the launch image from the scene.
    if (mLanuchImageLoader->IsLoadLoadingBg())
        return PlaceBackground(nullptr);
    const std::string name = BackgroundName();
    // The name becomes part of an asset path. One that fails the test is logged, and the launch
    // image is used in its place.
    if (!Support::IsPlainName(name)) {
        Log::Error("the loading background's name is no plain name: {}", name);
        return PlaceBackground(nullptr);
    }
    LoadTemplate(BigPicturePath(name), [this](const auto& source) { PlaceBackground(source); });
}

void LoadingPage::PlaceBackground(const Ref<GameObject>& source) {
    // The page may have been destroyed while the picture was loading; the chain ends here then.
    if (!Valid())
        return;
    if (const GameObject* original = source ? source.Get() : FindInScene("LoadingBg")) {
        const Ref<GameObject> background = Utils::Instantiate("bgObj", *original, gameObject.Get(), false);
        background->Node().SetSiblingIndex(0);
        // A copy of the scene's launch image keeps its own scale.
        if (source)
            FitToScreen(*background);
    }
    // Done after the background went to index 0, so the black node ends at 0 and the background at
    // 1. The other order would swap them.
    if (Engine::Transform* black = mBgBlack.Node())
        black->SetSiblingIndex(0);
    mBgBlack.SetActive(true);
    LoadLogo();
}

void LoadingPage::LoadLogo() {
    if (mLanuchImageLoader->IsLoadLogo())
        PlaceLogo(nullptr);
    else
        LoadTemplate(BigPicturePath("i18nlogo_1"), [this](const auto& source) { PlaceLogo(source); });
}

void LoadingPage::PlaceLogo(const Ref<GameObject>& source) {
    if (source && mGameLogo.Valid()) {
        Engine::RectTransform& logo =
            Utils::Instantiate("logo", *source, mGameLogo.gameObject.Get(), false)->EnsureRectNode();
        logo.LocalScale = Engine::Vector3(1);
        logo.AnchorMin = logo.AnchorMax = {0, 1};
        logo.AnchoredPosition = Vector2(0);
        mGameLogo.SetActive(false);
    }

    // The splash is dismissed only here, once background and logo have been dealt with, whether or
    // not they loaded.
    GameContext& ctx = Context();
    if (ctx.GetShowSceneSplash())
        ctx.HideSplash2Bg();
    else
        ctx.OnHideSplash();
    // Listeners must be added before this point: with none present, no call is scheduled for the
    // next frame.
    if (!InitCompleted.Empty())
        ctx.InvokeNextFrame(WhileAlive([this] { InitCompleted.Invoke(); }));
    StartModelsAndTips();
}

void LoadingPage::StartModelsAndTips() {
    // Without models to show there is no rotation of tips either, and the second line keeps its
    // fixed text.
    if (!CSVersion::loadAllRes || CSVersion::loadingModelCount <= 0 || !Valid())
        return SetLabel(mMsg2, CnRes::COUNSEL_1);

    for (int i = 1; i <= CSVersion::loadingModelCount; ++i) {
        const std::string name = LanuchImageLoader::ModelName(i);
        const GameObject* original = FindInScene(name);
        // Skipped models leave no gap, so a list index is not a model number: if 2 of 3 is
        // missing, model 3 sits at index 1.
        if (!original || LacksPicture(*original))
            continue;
        const Ref<GameObject> model = Utils::Instantiate(name, *original, gameObject.Get(), false);
        mModelImageList.emplace_back(&model->GetOrAddComponent<UIFadeInOut>());
        model->SetActive(false);
    }
    if (!mModelImageList.empty()) {
        // The lower limit of 1 keeps the random range from being empty when there is one model.
        // ChangeModel then moves on from this index before it shows anything.
        mCurShowModelIndex = Support::RandomBelow(std::max<std::size_t>(mModelImageList.size() - 1, 1));
        ChangeModel();
    }
    ChangeTip();
}

}  // namespace Game
