/*
 * Checks how object trees are built from JSON, copied and swapped in as scenes. ReadTemplate makes
 * a sleeping tree, Instantiate makes a live copy of it, and Scenes reads whole sets of roots
 * through its Source function. Links in the JSON are either paths that start with "#" or names
 * passed to a resolver. LiveObjects() is used at the end to show that nothing was left behind.
 */
#include "engine/scene/templates.h"

#include "engine/scene/scenes.h"
#include "probe.h"
#include "support/error.h"
#include "support/json.h"

namespace Engine {
namespace {

using Support::ParseJson;
using Templates = ProbeTest;

class Picture : public Object {
    ENGINE_OBJECT(Picture, Object);
};

// The template itself wakes nothing, so Notes() is empty after a frame. In the copy, "#c" has to
// lead to the copy's own child, while the picture lies outside the tree and stays shared.
TEST_F(Templates, ACopyIsWholeBeforeItWakesAndItsLinksLeadToItself) {
    Ref<Object> picture = Create<Picture>();
    Ref<GameObject> original = ReadTemplate(ParseJson(R"({
        "name": "t", "components": [{"type": "Probe", "number": 7, "links": ["#c", "picture", null]}],
        "children": [{"name": "c", "rect": {"size": [30, 40], "position": [1, 2]}}]})"),
                                            [&](std::string_view, const TypeInfo&) { return picture; });
    Step();
    EXPECT_EQ(Notes(), "");

    int numberAtAwake = 0;
    // The hook reads Number during Awake, which shows that members are filled in before the
    // callback.
    Probe::sHooks["t(Clone).Awake"] = [&](Probe& probe) { numberAtAwake = probe.Number; };
    const Ref<GameObject> copy = Instantiate(*original);
    EXPECT_EQ(numberAtAwake, 7);
    const GameObject* child = GameObject::Find("t(Clone)/c");
    ASSERT_TRUE(child);
    const auto& links = copy->GetComponent<Probe>()->Links;
    EXPECT_TRUE(links.size() == 3 && links[0].Get() == child && links[1] == picture && !links[2]);
    // The rectangle is centred on its position, so its lower left corner is (1 - 15, 2 - 20).
    EXPECT_EQ(child->RectNode()->OffsetMin(), Vector2(-14, -18));

    // What nothing holds goes by itself; what the scene holds stays.
    original = nullptr;
    picture = nullptr;
    Step();
    // The copy's link is the last thing that holds the picture. The reference links points into
    // the copy's probe, so it must not be read once the copy is destroyed.
    EXPECT_TRUE(links[1]);
    Destroy(copy);
    Step();
    EXPECT_THAT(LiveObjects(), testing::IsEmpty());
}

TEST_F(Templates, AMalformedTreeIsRefusedWithItsPlaceAndLeavesNothingBehind) {
    // Each message has to name the place of the mistake. 1e30 is valid JSON but does not fit an
    // int, and in the last case "#" is accepted as the root while "#x" finds nothing.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "not an object"},
        {R"({"children": {}})", "\"children\""},
        {R"({"position": [1, 2]})", "\"position\": expected 3 numbers"},
        {R"({"name": "n", "components": [{"type": "Probe", "number": 1e30}]})", "Probe of 'n': \"number\""},
        {R"({"components": [{"type": "Probe", "links": ["#", "#x"]}]})", "no Object at \"#x\""},
    };
    for (const auto& [tree, message] : cases) {
        EXPECT_THAT([text = tree] { ReadTemplate(ParseJson(text)); },
                    testing::ThrowsMessage<Support::FormatError>(testing::HasSubstr(message)));
        Step();
        EXPECT_THAT(LiveObjects(), testing::IsEmpty()) << tree;
    }

    // Unknown types and members are logged and skipped, not refused, so the tree is still
    // returned.
    EXPECT_TRUE(
        ReadTemplate(ParseJson(R"({"components": [{"type": "Newer"}, {"type": "Probe", "nubmer": 1}]})")));
    EXPECT_TRUE(Log.Has("no component type \"Newer\""));
    EXPECT_TRUE(Log.Has("no member \"nubmer\""));
}

TEST_F(Templates, ASceneLoadSparesKeptAndHiddenRootsAndABadOneChangesNothing) {
    Scenes& scene = Runtime.Scene();
    // Every name but "Main" yields an empty object, which ReadSceneObjects rejects. In "Main",
    // "#/b" points from one root to another that comes later in the list, so all roots must exist
    // before a's Awake runs.
    scene.Source = [](const std::string& name) {
        return ReadSceneObjects(ParseJson(name != "Main" ? "{}" : R"({"objects": [
            {"name": "a", "components": [{"type": "Probe", "links": ["#/b"]}]}, {"name": "b"}]})"));
    };
    const Ref<Probe> plain = Make("plain"), kept = Make("kept"), hidden = Make("hidden");
    kept->Owner().KeepAcrossScenes();
    hidden->Owner().Hidden = true;

    scene.Load("Broken");
    Step();
    EXPECT_TRUE(plain);
    EXPECT_TRUE(Log.Has("a scene needs"));

    bool linked = false;
    Probe::sHooks["a.Awake"] = [&](Probe& a) { linked = a.Links[0].Get() == GameObject::Find("b"); };
    // Load takes effect during the next step, so plain is still alive right after the call.
    scene.Load("Main");
    EXPECT_TRUE(plain);
    Step();
    EXPECT_TRUE(!plain && kept && hidden && linked);
    // Since kept, hidden, a and b are all alive, a count of three shows that Roots() does not list
    // every live root.
    EXPECT_EQ(scene.Roots().size(), 3u);
    EXPECT_EQ(scene.ActiveName(), "Main");
}

}  // namespace
}  // namespace Engine
