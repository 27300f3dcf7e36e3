/*
 * Checks launcher widgets from both ends: C++ sends pointer input, host messages and frames, while
 * Lua chunks build the widgets and record what reaches their listeners. The words gather in the
 * Lua global heard, and Heard() joins and empties them, so an expected string holds just what
 * happened since the last reading, in order. A word that is absent, such as a click after a hold,
 * matters as much as one that is there. Holds are timed by engine.Advance and engine.Step, not by
 * waiting.
 */
#include <gtest/gtest.h>

#include "engine/assets/renderers.h"
#include "launcher_ui/component_types.h"
#include "launcher_ui/widgets/cs_sound_manager.h"
#include "launcher_ui/widgets/fix_screen_manager.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_canvas.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using Engine::PointerButton;

// Scripts build a widget of 100 x 100 in the middle of the screen and write down what they hear of it.
struct WidgetTest : testing::Test {
    WidgetTest() {
        // The types have to be registered before any chunk names them, since classes such as
        // CustomButton are looked up as Lua globals.
        RegisterLauncherTypes();
        Run(R"(
            heard = {}
            function hear(word) heard[#heard + 1] = word end
            function listen(widget, ...)
                for _, name in ipairs({...}) do widget[name]:AddListener(function() hear(name) end) end
            end
            function make(class, parent)
                local object = Engine.GameObject("widget")
                object.transform:SetParent(parent or Engine.GameObject.Find("Canvas").transform, false)
                object:AddComponent(Engine.UI.Image)
                return object:AddComponent(class)
            end
        )");
    }
    // The sound manager is a shared instance that outlives a test, so its state would reach the
    // next one. This body runs before the members are destroyed, while the engine and the scripts
    // still exist.
    ~WidgetTest() override { CSSoundManager::GetInstance()->Dispose(); }

    void Run(std::string_view chunk) const { EXPECT_TRUE(lua.Passes(chunk)); }
    std::string Heard() const {
        auto heard = lua.Eval<std::string>("table.concat(heard, ' ')");
        Run("heard = {}");
        return heard;
    }
    // The point (100, 100) is the centre of the 200 x 200 canvas, where a widget from make()
    // covers 50 to 150 on both axes.
    void Hold(double seconds) {
        canvas.Press(100, 100);
        engine.Advance(seconds);
        canvas.Release(100, 100);
    }

    Testing::TestEngine engine;
    Testing::TestCanvas canvas{engine, 200, 200};
    Testing::TestScripts lua;
};

// The hold time lies between 0.5 and 0.7 seconds. The extra second after the first release shows
// that a released press raises no late onHold, and the 0.1 second press shows that a past hold
// does not swallow the next click. With the right button a release is still heard, but no press,
// hold or click.
TEST_F(WidgetTest, AHoldTakesThePlaceOfTheClickEvenWhenNotInteractable) {
    Run(R"(button = make(CustomButton)
           button.interactable = false
           listen(button, "onDown", "onUp", "onHold", "onClick"))");
    Hold(0.5);
    engine.Advance(1);
    EXPECT_EQ(Heard(), "onDown onUp onClick");
    Hold(0.7);
    EXPECT_EQ(Heard(), "onDown onHold onUp");
    Hold(0.1);
    EXPECT_EQ(Heard(), "onDown onUp onClick");

    canvas.Press(100, 100, PointerButton::Right);
    engine.Advance(1);
    canvas.Release(100, 100, PointerButton::Right);
    EXPECT_EQ(Heard(), "onUp");
}

TEST_F(WidgetTest, OnlyTheLatestPressBecomesAHold) {
    Run(R"(listen(make(CustomButton), "onHold"))");
    Hold(0.26);
    canvas.Press(100, 100);
    engine.Advance(0.58);
    EXPECT_EQ(Heard(), "");
    engine.Step();
    EXPECT_EQ(Heard(), "onHold");
}

TEST_F(WidgetTest, EnterAndExitCountTheChildrenAsInside) {
    // The child is shifted by 40, so it covers 90 to 190 while the button ends at 150. At x = 180
    // the pointer is over the child alone, yet the button has not been left. Its press goes to the
    // button too, and the release at x = 10 gives onUp without onClick because it falls outside.
    Run(R"(local button = make(CustomEnterExsitButton)
           listen(button, "onEnter", "onExsit", "onDown", "onUp", "onClick")
           make(Engine.UI.CanvasScaler, button.transform).transform.anchoredPosition = Engine.Vector2(40, 0))");
    canvas.Move(10, 100);
    canvas.Move(60, 100);
    canvas.Move(180, 100);
    EXPECT_EQ(Heard(), "onEnter");
    canvas.Press(180, 100);
    canvas.Move(10, 100);
    canvas.Release(10, 100);
    EXPECT_EQ(Heard(), "onDown onExsit onUp");
}

TEST_F(WidgetTest, ADragButtonRaisesItsOwnClickAndDragsPastTheThreshold) {
    Run(R"(listen(make(CustomDragButton), "onClick", "onClickCustom", "onBeginDrag", "onDrag", "onEndDrag"))");
    // Moving 5 units stays under the drag threshold, so the release is still a click, but it
    // arrives as onClickCustom and onClick stays silent.
    canvas.Press(100, 100);
    canvas.Release(105, 100);
    EXPECT_EQ(Heard(), "onClickCustom");

    canvas.Press(100, 100);
    canvas.Move(120, 100);
    // Frames without movement add no onDrag: the two that are heard belong to the moves to 120 and
    // 190.
    engine.Step(3);
    canvas.Move(190, 100);
    canvas.Release(190, 100);
    EXPECT_EQ(Heard(), "onBeginDrag onDrag onDrag onEndDrag");
}

// With the row active, the row takes the press, so the list raises no onDownEvent. Once the drag
// starts, the row gets its onUp before the first onDrag and loses its click. With the row hidden,
// the list owns both press and drag, so its onUpEvent waits for the release.
TEST_F(WidgetTest, RelaysPassOnADragWhichTakesTheClickFromAButtonInside) {
    Run(R"(local list = make(UIDragBehaviour)
           list.onBeginDrag = function(event) first = event; hear("from " .. event.pressPosition.x) end
           list.onDrag = function(event) hear("by " .. event.delta.x) end
           listen(list.gameObject:AddComponent(PageTabbedController), "onDownEvent", "onUpEvent", "onEndDragEvent")
           row = make(CustomButton, list.transform)
           listen(row, "onUp", "onClick"))");
    const auto drag = [&] {
        canvas.Press(100, 100);
        canvas.Move(120, 100);
        canvas.Release(120, 100);
        return Heard();
    };
    EXPECT_EQ(drag(), "from 100 onUp by 20 onEndDragEvent");
    Run("row.gameObject:SetActive(false)");
    EXPECT_EQ(drag(), "onDownEvent from 100 by 20 onUpEvent onEndDragEvent");
    // An event that a script keeps must not follow the pointer: it still reads 120 after the
    // pointer has gone to 0.
    canvas.Move(0, 0);
    Run("equal(first.position.x, 120)");
}

TEST_F(WidgetTest, ATransitionShrinksAndFindsTheSoundManagerWhenItAppears) {
    Run(R"(button = make(TransitionButton)
           node = button.transform
           node.localScale = Engine.Vector3(2, 2, 1))");
    engine.Step();
    // No SoundManager exists in Lua yet, so the press writes a debug line instead of failing, and
    // the release restores the scale of 2.
    Hold(0);
    EXPECT_TRUE(engine.Log.Has("[Debug] The scripts have no SoundManager.Instance:PlayClick"));
    Run(R"(equal(node.localScale, Engine.Vector3(2, 2, 1))
           SoundManager = {Instance = {name = "sound", PlayClick = function(self, id) hear(self.name .. id) end}})");
    // The global is looked up at the press, so a SoundManager defined after the button is found.
    // The pressed scale is relative to the node's own: 2 becomes 1.8, not 0.9.
    canvas.Press(100, 100);
    EXPECT_EQ(Heard(), "sound214");
    // Switching the button off and on during the press has to restore the full scale, as no
    // release has come yet.
    Run(R"(equal(node.localScale, Engine.Vector3(1.8, 1.8, 1))
           button.enabled = false
           button.enabled = true
           equal(node.localScale, Engine.Vector3(2, 2, 1)))");
}

TEST_F(WidgetTest, InvisibleTargetsDrawNothingButTakeThePointer) {
    for (const char* type : {"UIEventGraphic", "DummyImage"}) {
        Engine::GameObject& target = canvas.Add(
            fmt::format(R"({{"name": "T", "components": [{{"type": "{}"}}, {{"type": "Button"}}]}})", type));
        Run(R"(listen(Engine.GameObject.Find("T"):GetComponent(Engine.UI.Button), "onClick"))");
        Hold(0);
        EXPECT_EQ(Heard(), "onClick") << type;
        EXPECT_EQ(canvas.Draw().Cells(1, 1), ".") << type;
        // Destroyed at once, so that Find("T") in the next round cannot return the old target.
        DestroyNow(&target);
    }
}

TEST_F(WidgetTest, SortingOrderIsGivenOnceToActiveRenderers) {
    canvas.Add(R"({"name": "Fx", "components": [{"type": "SortingOrderCtrl", "order": 7}], "children": [
        {"name": "on", "components": [{"type": "MeshRenderer"}]},
        {"name": "off", "active": false, "components": [{"type": "MeshRenderer"}]}]})");
    // A changed order followed by a second Awake must have no effect, so the active renderer keeps
    // 7 rather than 9.
    Run(R"(local fx = Engine.GameObject.Find("Fx")
           local ctrl = fx:GetComponent(SortingOrderCtrl)
           ctrl.order = 9
           ctrl:Awake())");
    // Passing true includes inactive objects, which makes "off" the second entry. It keeps 0
    // because it was inactive when the order was given out.
    const auto renderers = canvas.Root->GetComponentsInChildren<Engine::Renderer>(true);
    EXPECT_EQ(std::pair(renderers.at(0)->SortingOrder, renderers.at(1)->SortingOrder), std::pair(7, 0));
}

TEST_F(WidgetTest, TheHostsScreenMessageArrivesAsSentOrIsDropped) {
    const Testing::RecordingHost host;
    Engine::GameObject::Create("FixScreenMgrObj")->AddComponent<FixScreenManager>();
    // No Lua FixScreenManager exists at this point, so the message is dropped. Were it queued,
    // "early" would show up in Heard() below.
    host.Send("FixScreenMgrObj", "OnScreenDpChanged", "early");
    engine.Step(2);

    Run("FixScreenManager = {Instance = {OnScreenDpChanged = function(self, text) hear(text) end}}");
    // Quotes, closing brackets, a newline and a Lua call would break or run if the text were
    // pasted into a chunk. It has to reach the script as a plain string value.
    const std::string text = "\"]]')\nerror('run') --";
    host.Send("FixScreenMgrObj", "OnScreenDpChanged", text);
    engine.Step(2);
    EXPECT_EQ(Heard(), text);
}

// Values are read back after being set, so alpha 1.5 is seen clamped to 1 and the enum members as
// 4 and 3. The text has zero scale to keep it out of the picture, yet its completion event must
// still report two lines for "a\nb".
TEST_F(WidgetTest, ScriptsDriveTheEffectsAndTheAdditions) {
    Run(R"(local gradient = make(UIFadeColor)
           local from, to = UIFadeColor.FadeInfo(0.3), UIFadeColor.FadeInfo(0.7)
           from.color = Engine.Color32(255, 0, 0)
           to.color = Engine.Color32(255, 0, 0, 255)
           gradient:SetFadeInfoList(90, {from, to})
           gradient.gameObject:AddComponent(Game.Logic.OutlineEx):ChangeOutlineColor(Engine.Color(0, 0, 1), 30)

           image = gradient:GetComponent(Engine.UI.Image)
           image.type = Engine.UI.Image.Type.Mirror
           image.rotation = Engine.UI.Image.Rotation.Rotation270
           image.alpha = 1.5
           equal({image.type, image.rotation, image.alpha}, {4, 3, 1})

           text = make(Engine.UI.Text, image.transform)
           text.GraphicUpdateCompletedCall = Engine.UI.TextUpdateCompleteEvent()
           text.GraphicUpdateCompletedCall:AddListener(function() hear(text.VisibleLines .. " lines") end)
           text.text, text.enbaleBestFit = "a\nb", true
           text.transform.localScale = Engine.Vector3.zero

           listen(image.gameObject:AddComponent(Engine.UI.Button), "onClick")
           image.canvas:GetComponent(Engine.UI.GraphicRaycaster).customProcess = function(event, camera)
               if event.position.x < 10 and camera == nil then return {image} end
           end)");
    // Red is the image in the centre cell, and the blue outline reaches the four cells beside it
    // but not the corners.
    EXPECT_EQ(canvas.Draw().Cells(3, 3), ".b./brb/.b.");
    EXPECT_EQ(Heard(), "2 lines");
    // The customProcess function decides what is hit. It returns nothing for the centre, so this
    // press finds no target, while x = 5 clicks the image although it lies outside it. Two presses
    // therefore give one onClick.
    Hold(0);
    canvas.Press(5, 5);
    canvas.Release(5, 5);
    EXPECT_EQ(Heard(), "onClick");
}

}  // namespace
}  // namespace Game
