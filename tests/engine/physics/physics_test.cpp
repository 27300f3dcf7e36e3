/*
 * Places box colliders in a test engine and checks what rays, lines and trigger contacts report
 * about them. The ray tests query the scene directly after placing the boxes, while the contact
 * test moves a box and then steps the engine, since the handlers are told during a step. Expected
 * distances run from the ray's origin to the near face of a box, not to its middle.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/support/test_engine.h"

namespace Engine {
namespace {

// Boxes are unit cubes unless a size is given, so their faces lie half a unit from the position.
// The returned reference is valid only while the box's object lives.
struct PhysicsTest : testing::Test {
    BoxCollider& Box(Vector3 position, Vector3 size = Vector3(1)) {
        GameObject& object = *GameObject::Create("box");
        object.Node().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.Size = size;
        return box;
    }

    Testing::TestEngine engine;
};

TEST_F(PhysicsTest, RaysMeetTheTurnedAndScaledBoxAndNotFromInside) {
    BoxCollider& box = Box({0, 0, 5}, {2, 1, 1});
    box.Node().SetLocalEulerAngles({0, 0, 90});  // now 1 wide and 2 high
    box.Node().LocalScale = {1, 2, 1};           // its own y, now along x: 2 wide
    const Vector3 forward{0, 0, 1};
    // The near face is at 5 - 0.5 = 4.5. The box reaches 1 to each side in x and y, so 0.9 hits
    // and 1.1 misses. Were the scale applied after the turn, the box would be 1 wide and 4 high,
    // and the ray at x = 0.9 would miss.
    for (auto [origin, distance] :
         {std::pair{Vector3(0, 0, 0), 4.5f}, {Vector3(0.9f, 0, 0), 4.5f}, {Vector3(0, 0.9f, 0), 4.5f}})
        EXPECT_NEAR(Physics::Raycast({origin, forward})->distance, distance, 1e-4) << origin.x << origin.y;
    EXPECT_FALSE(Physics::Raycast({{1.1f, 0, 0}, forward}));
    EXPECT_FALSE(Physics::Raycast({{0, 1.1f, 0}, forward}));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, forward}, 4.0f)) << "beyond the distance";
    EXPECT_FALSE(Physics::Raycast({{0, 0, 5}, forward})) << "from inside";
    EXPECT_FALSE(Physics::Raycast({{0, 0, 9}, forward})) << "behind";

    box.IsTrigger = true;
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, forward})) << "triggers stop nothing";
}

TEST_F(PhysicsTest, LinesAndLayersFindTheNearestBoxOnTheWay) {
    Box({0, 0, 3});
    BoxCollider& far = Box({0, 0, 6});
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}));
    EXPECT_NEAR(Physics::Linecast({0, 0, 0}, {0, 0, 10})->distance, 2.5f, 1e-4);
    // The nearer box begins at z = 2.5, so a line that ends at 2 falls short of it.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 2}));
    // From the other end the far box comes first, which shows that the nearest is chosen along the
    // line and not by order of creation.
    EXPECT_EQ(Physics::Linecast({0, 0, 10}, {0, 0, 0})->collider.Get(), &far);
    EXPECT_EQ(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}).size(), 2u);

    far.Owner().Layer = 2;  // "Ignore Raycast"
    EXPECT_EQ(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}).size(), 1u);
    far.SetEnabled(false);
    // The layer is put back so that only the disabled collider can explain the single hit.
    far.Owner().Layer = 0;
    EXPECT_EQ(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}).size(), 1u);
}

// Writes each call down in order with the other collider's name, so that one string comparison
// checks the kind, number and order of the calls.
class Toucher : public Behaviour, public ITriggerHandler {
    ENGINE_OBJECT(Toucher, Behaviour);
    void OnTriggerEnter(Collider& other) override { notes += "enter " + other.Name() + ";"; }
    void OnTriggerStay(Collider& other) override { notes += "stay " + other.Name() + ";"; }
    void OnTriggerExit(Collider& other) override { notes += "exit " + other.Name() + ";"; }
    std::string notes;
};

TEST_F(PhysicsTest, TriggersHearOfContactsOnceAFixedStepAndSoDoTheOthers) {
    BoxCollider& trigger = Box({0, 0, 0});
    trigger.IsTrigger = true;
    trigger.Owner().SetName("zone");
    auto& zone = trigger.Owner().AddComponent<Toucher>();
    BoxCollider& visitor = Box({5, 0, 0});
    visitor.Owner().SetName("visitor");
    auto& guest = visitor.Owner().AddComponent<Toucher>();
    engine.Step();
    EXPECT_EQ(zone.notes, "");

    // The middles are 0.9 apart and the half sizes add up to 1, so the boxes overlap by 0.1. The
    // first step gives the enter and the second the stay; no stay comes with the enter.
    visitor.Node().SetPosition({0.9f, 0, 0});
    engine.Step(2);
    EXPECT_EQ(zone.notes, "enter visitor;stay visitor;");
    EXPECT_EQ(guest.notes, "enter zone;stay zone;");

    visitor.Node().SetPosition({3, 0, 0});
    zone.notes.clear();
    engine.Step();
    EXPECT_EQ(zone.notes, "exit visitor;");

    // The contact is made anew and its notes cleared, so that an exit caused by the destruction
    // would be the only thing left in them.
    visitor.Node().SetPosition({0, 0, 0});
    engine.Step();
    zone.notes.clear();
    // From here on visitor and guest refer to destroyed objects and must not be used.
    DestroyNow(&visitor.Owner());
    engine.Step();
    EXPECT_EQ(zone.notes, "") << "nothing is told of a destroyed object";
}

}  // namespace
}  // namespace Engine
