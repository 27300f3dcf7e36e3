// Taps on units and on the ground, through the engine's real pointer path, and the own character's contacts.

#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/event_system.h"
#include "script/map/scene_mgr.h"
#include "script/path/path_finder.h"
#include "script/units/unit_controller.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::Vector3;
using Testing::kCell;

// Sets up a scene in which a simulated tap travels through the camera, the raycaster and the event
// system to a unit or the ground, and from there to script handlers that note down what they were
// told. Tests place units with AddUnit, act, and compare the notes. The contact, path and delay
// tests use the same scene without tapping.
class Units : public testing::Test {
protected:
    Units() {
        // Each handler adds one line to a list, so the tests check the order and number of calls
        // as well as their arguments.
        Testing::DefineSceneManagerClass(game, lua, R"lua(
            calls = {}
            function SceneManager:ClickUnitObject(name) calls[#calls + 1] = "ClickUnitObject " .. name end
            function SceneManager:ClickRoleObject(event, object)
                calls[#calls + 1] = "ClickRoleObject " .. tostring(event.position.x > 0) .. " " .. object.name
            end
            function SceneManager:MapClick(x, y) calls[#calls + 1] = string.format("MapClick %.2f %.2f", x, y) end
            function SceneManager:TouchSceneUnit(name) calls[#calls + 1] = "TouchSceneUnit " .. name end
            function SceneManager:TouchSceneUnitExit(name) calls[#calls + 1] = "TouchSceneUnitExit " .. name end
        )lua");
        game->SceneManager = std::make_shared<Game::SceneMgr>();
        game->SceneManager->UseMap(Testing::MakeMap(20, 20));

        // Looks along +z at the map; one world unit is 100 pixels.
        auto cameraObject = GameObject::Create("camera");
        // With a half height of 3.6 around y = 3.6 the view runs from y = 0 to 7.2. Points that
        // are tapped have to lie inside it.
        cameraObject->Node().SetPosition({6.4f, 3.6f, -10});
        auto& camera = cameraObject->AddComponent<Engine::Camera>();
        camera.Orthographic = true;
        camera.OrthographicSize = 3.6f;
        cameraObject->AddComponent<Engine::PhysicsRaycaster>();
        game->MainCamera = &camera;
        GameObject::Create("events")->AddComponent<Engine::EventSystem>();

        ground = GameObject::Create("ground").Get();
        // The ground lies at z = 1 and the units at z = 0, so a ray from the camera at z = -10
        // meets a unit before the ground behind it. The box reaches from -5 to 15 in x and y,
        // under every point tapped here.
        ground->Node().SetPosition({5, 5, 1});
        ground->AddComponent<BoxCollider>().Size = {20, 20, 0.1f};
        clicker = &ground->AddComponent<Game::MapClicker>();
    }

    template <class Unit>
    Unit& AddUnit(const char* name, Vector3 position) {
        GameObject& object = *GameObject::Create(name);
        object.Node().SetPosition(position);
        // A unit at (2, 2) covers 1.75 to 2.25 on both axes, so a tap at (3, 4) misses the units
        // and reaches the ground.
        object.AddComponent<BoxCollider>().Size = {0.5f, 0.5f, 0.5f};
        return object.AddComponent<Unit>();
    }

    // The calls that the scripts heard since the last time.
    std::vector<std::string> Tap(Vector3 world) {
        const Vector3 screen = game->MainCamera->WorldToScreenPoint(world);
        Engine::Input::Get().Tap({screen.x, screen.y});
        // The press and the release are handled as frames are stepped, so the calls are read only
        // afterwards.
        game.Step(3);
        return Heard();
    }

    std::vector<std::string> Heard() {
        auto heard = lua.Eval<std::vector<std::string>>("calls");
        // Emptying the list lets each expectation cover only its own step. Calls that nobody reads
        // turn up in the next one.
        EXPECT_TRUE(lua.Passes("calls = {}"));
        return heard;
    }

    Testing::TestContext game;
    Testing::TestScripts lua;
    GameObject* ground = nullptr;
    Game::MapClicker* clicker = nullptr;
};

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Units, TapsOnUnitsAndOnTheGroundReachTheirScriptHandlers) {
    auto& unit = AddUnit<Game::UnitController>("chest", {2, 2, 0});
    auto& role = AddUnit<Game::RoleController>("merchant", {4, 2, 0});
    game.Step();
    const auto& sm = game->SceneManager;

    EXPECT_THAT(Tap({2, 2, 0}), ElementsAre("ClickUnitObject chest"));
    EXPECT_EQ(sm->CurrentClickObject().Get(), &unit.Owner());
    EXPECT_THAT(Tap({4, 2, 0}), ElementsAre("ClickRoleObject true merchant"));
    EXPECT_EQ(sm->CurrentClickObject().Get(), &unit.Owner()) << "a character leaves the click object";

    EXPECT_THAT(Tap({3, 4, 0}), ElementsAre("MapClick 3.00 4.00"));
    EXPECT_FALSE(sm->CurrentClickObject());
    EXPECT_THAT(Tap({2, 2, 0}), ElementsAre("ClickUnitObject chest"));
    EXPECT_EQ(sm->PrevClickObject().Get(), nullptr) << "clearing leaves the previous one alone";

    // With DontSelect a tap on the unit is one on the ground: the ray from the camera meets the unit first.
    unit.dontSelect = true;
    // Neither unit has a clicker yet, so a tap on one is swallowed: it does not fall through to
    // the ground behind it. Once a clicker is set, the unit passes the tap on, with the tapped
    // point as its position.
    role.dontSelect = true;
    EXPECT_THAT(Tap({2, 2, 0}), IsEmpty()) << "a unit that was given no ground";
    role.mapClicker = clicker;
    EXPECT_THAT(Tap({4, 2, 0}), ElementsAre("MapClick 4.00 2.00"));
    unit.mapClicker = clicker;
    // The lock silences the clicker for both routes, the tap passed on by a unit and the one
    // straight on the ground.
    clicker->islock = true;
    EXPECT_THAT(Tap({2, 2, 0}), IsEmpty());
    EXPECT_THAT(Tap({3, 4, 0}), IsEmpty());

    clicker->islock = false;
    ground->Layer = Engine::kInterfaceLayer;
    // Set by hand because taps no longer select the unit; otherwise there would be nothing to see
    // cleared. On the interface layer the ground reports no click but still drops the click
    // object.
    sm->SetCurrentClickObject(&unit.Owner());
    EXPECT_THAT(Tap({3, 4, 0}), IsEmpty());
    EXPECT_FALSE(sm->CurrentClickObject()) << "cleared all the same";
}

TEST_F(Units, TheOwnCharacterHearsOfUnitsThatTouchItUntilTheScriptsTakeOne) {
    auto& self = AddUnit<Game::SelfController>("hero", {10, 10, 0});
    self.Owner().GetComponent<BoxCollider>()->IsTrigger = true;
    auto& other = AddUnit<Game::UnitController>("goblin", {12, 10, 0});
    GameObject& rock = *GameObject::Create("rock");
    // The rock's centre lies inside the hero's box, which reaches up to y = 10.25, so the two do
    // overlap. The silence comes from the missing unit, not from a missing contact.
    rock.Node().SetPosition({10, 10.2f, 0});
    rock.AddComponent<BoxCollider>();
    game.Step();
    EXPECT_THAT(Heard(), IsEmpty()) << "a collider without a unit is no unit";

    // The goblin's box now starts at x = 10.05 and the hero's ends at 10.25, so they overlap. At x
    // = 12 they were well apart.
    other.Node().SetPosition({10.3f, 10, 0});
    game.Advance(3 * Testing::TestEngine::kFrame);
    EXPECT_THAT(Heard(),
                ElementsAre("TouchSceneUnit goblin", "TouchSceneUnit goblin", "TouchSceneUnit goblin"))
        << "on entering, then once a fixed step";
    // Stands for the scripts taking the unit: while one is set, the lasting contact is no longer
    // reported.
    self.triggerUnit = &other.Owner();
    game.Advance(3 * Testing::TestEngine::kFrame);
    EXPECT_THAT(Heard(), IsEmpty());

    // Leaving is reported even though touching was silenced, and it clears the unit, so that later
    // contacts can be heard again.
    other.Node().SetPosition({14, 10, 0});
    game.Advance(2 * Testing::TestEngine::kFrame);
    EXPECT_THAT(Heard(), ElementsAre("TouchSceneUnitExit goblin"));
    EXPECT_FALSE(self.triggerUnit);
}

TEST_F(Units, AWorldMapClickSoonAfterAPathKeepsTheClickObject) {
    auto& unit = AddUnit<Game::UnitController>("chest", {2 * kCell, 2 * kCell, 0});
    const auto& sm = game->SceneManager;
    Game::PathFinder& finder = *sm->GetPathFinder();
    finder.MoveTo(&unit, 8 * kCell, 8 * kCell, 0);
    sm->SetCurrentClickObject(&unit.Owner());
    game.Advance(0.1);
    finder.MoveToPointByWorldMapClick({1, 1});
    EXPECT_TRUE(sm->CurrentClickObject()) << "0.1 s after the path";
    // Now 0.3 s have passed since the path began, and the same click drops the object. The limit
    // therefore lies between 0.1 and 0.3 s.
    game.Advance(0.2);
    finder.MoveToPointByWorldMapClick({1, 1});
    EXPECT_FALSE(sm->CurrentClickObject());
}

TEST_F(Units, ADelayedCallComesOnceAfterItsDelay) {
    auto& unit = AddUnit<Game::UnitController>("chest", {0, 0, 0});
    int calls = 0;
    unit.StartRoutine(Game::UnitController::InvokeDelay([&] { ++calls; }, 0.5f));
    // The delay is 0.5 s, and the checks fall at 0.4, 0.6 and 1.6 s: not yet, once, and still
    // once.
    game.Advance(0.4);
    EXPECT_EQ(calls, 0);
    game.Advance(0.2);
    EXPECT_EQ(calls, 1);
    game.Advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Units, LineOfSightKeepsTheNodeBeforeEachBlockedLine) {
    // A box between x 3 and 4 of the world, on the plane of the cells.
    GameObject& wall = *GameObject::Create("wall");
    // Centred at 3.5 cells and one cell wide, the box fills x from 3 to 4 cells. In z it reaches
    // from 0.5 to 1.5, so it stands across the nodes, which lie at z = 1.
    wall.Node().SetPosition({3.5f * kCell, 0, 1});
    wall.AddComponent<BoxCollider>().Size = {kCell, 10, 1};
    game.Step();
    std::vector<Game::PathNodePtr> nodes;
    for (int x = 0; x <= 6; ++x)
        nodes.push_back(Game::PathNode::Make(x, 0, 0, Vector3(x * kCell, 0, 1)));
    // Node 0 sees 1, 2 and 3 but not 4 behind the box, so 3 is kept and the two before it drop
    // out. Nothing between 3 and the end is kept, and the last node always closes this path.
    const auto kept = game->SceneManager->GetPathFinder()->LineOfSight(nodes);
    std::vector<int> xs;
    for (const auto& node : kept)
        xs.push_back(node->X);
    EXPECT_THAT(xs, ElementsAre(0, 3, 6));

    // A path of just a start and an end has nothing to leave out, so both come back.
    const auto both = game->SceneManager->GetPathFinder()->LineOfSight({nodes[4], nodes[5]});
    EXPECT_EQ(both.size(), 2u);
}

}  // namespace
