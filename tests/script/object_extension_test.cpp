/*
 * Pins down how the general helper functions for objects behave when called from scripts: setters
 * for single components, child lookups, type comparison, visibility and copying. The checks are
 * Lua chunks run through Passes, which use the helpers equal, near and fails, and C++ adds only
 * the fixture and a look at the log. Tests that need a hierarchy run kTree first; it leaves its
 * objects in script globals, among them handles to an object that is already destroyed. Those
 * handles serve the rule that recurs throughout: a destroyed object yields nil, false or no
 * effect, never an error.
 */
#include "tests/support/test_engine.h"
#include "tests/support/test_scripts.h"

namespace {

class ObjectExtensionTest : public testing::Test {
protected:
    // Every test gets a new engine and new scripts, so neither objects nor script globals carry
    // over. The scripts are destroyed first, while the engine they refer to still exists.
    Testing::TestEngine engine;
    Testing::TestScripts lua;
};

// A tree for the lookups: Root/A/B, Root/Hidden (inactive)/Deep, Root/C/Hidden2 (inactive), and an interface
// element Root/A/Panel with an image.
constexpr std::string_view kTree = R"lua(
    local function child(name, parent)
        local go = Engine.GameObject(name)
        go.transform:SetParent(parent.transform, false)
        return go
    end
    root = Engine.GameObject("Root")
    a = child("A", root)
    b = child("B", a)
    hidden = child("Hidden", root)
    deep = child("Deep", hidden)
    c = child("C", root)
    hidden2 = child("Hidden2", c)
    panel = child("Panel", a)
    image = panel:AddComponent(Engine.UI.Image)
    hidden:SetActive(false)
    hidden2:SetActive(false)
    gone = Engine.GameObject("Gone")
    goneNode = gone.transform
    goneImage = gone:AddComponent(Engine.UI.Image)
    goneRect = gone.transform
    Engine.Object.DestroyImmediate(gone)
)lua";

// A code joins an operation and a component: 0 to 2 set x, y or z, 100 and up add to the
// component, and 200 and up multiply it. From (1, 2, 3), the value 2 with code 101 makes y 2 + 2 =
// 4, 3 with 202 makes z 3 * 3 = 9, and -1 with 100 makes x 1 - 1 = 0. The values are reset before
// each case, so no case builds on the last.
TEST_F(ObjectExtensionTest, PerAxisSettersChangeOnlyTheComponentThatTheCodeNames) {
    // Rotations take a fourth component, w, as number 3. From (0.5, 0.25, 0.125, 4), code 3 sets w
    // to 2, code 100 adds 1 to x for 1.5, and code 201 multiplies y by 10 for 2.5. Normalising in
    // between would change all four and spoil these sums. For two components the same scheme
    // applies: 3 with code 201 turns the anchored y from 6 into 18.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        local t = Engine.GameObject().transform
        local function vec(v) return {v.x, v.y, v.z} end
        for _, case in ipairs{
            {"SetPositionByIndex", 2, 101, "position", {1, 4, 3}},
            {"SetPositionByIndex", 7, 0, "position", {7, 2, 3}},
            {"SetPositionByIndex", 3, 202, "position", {1, 2, 9}},
            {"SetLocalPositionByIndex", -1, 100, "localPosition", {0, 2, 3}},
            {"SetLocalScaleByIndex", 0.5, 202, "localScale", {1, 2, 1.5}},
            {"SetEulerAnglesByIndex", 90, 1, "eulerAngles", {0, 90, 0}},
            {"SetLocalEulerAnglesByIndex", 30, 2, "localEulerAngles", {0, 0, 30}},
        } do
            local name, val, code, property, expected = unpack(case)
            t.position, t.localScale, t.eulerAngles = Engine.Vector3(1, 2, 3), Engine.Vector3(1, 2, 3), Engine.Vector3.zero
            E[name](t, val, code)
            local got = vec(t[property])
            for i = 1, 3 do near(got[i], expected[i]) end
        end

        -- Rotations change component by component, w included, without normalising.
        E.SetLocalRotation(t, 0.5, 0.25, 0.125, 4)
        local q = t.localRotation
        equal({q.x, q.y, q.z, q.w}, {0.5, 0.25, 0.125, 4})
        E.SetLocalRotationByIndex(t, 2, 3)
        E.SetLocalRotationByIndex(t, 1, 100)
        E.SetLocalRotationByIndex(t, 10, 201)
        q = t.localRotation
        for i, v in ipairs{1.5, 2.5, 0.125, 2} do near(({q.x, q.y, q.z, q.w})[i], v) end

        local rect = Engine.GameObject():AddComponent(Engine.UI.Image).transform
        E.SetAnchoredPosition(rect, 5, 6)
        E.SetAnchoredPositionByIndex(rect, 3, 201)
        equal({rect.anchoredPosition.x, rect.anchoredPosition.y}, {5, 18})
        E.SetAnchorMinMax(rect, 0.1, 0.2, 0.8, 0.9)
        near(rect.anchorMin.y, 0.2) near(rect.anchorMax.x, 0.8)
        E.SetSizeDeltaByIndex(rect, 40, 0)
        E.SetPivotByIndex(rect, 0, 1)
        equal({rect.sizeDelta.x, rect.pivot.y}, {40, 0})
        E.SetOffsetMinMax(rect, -1, -2, 3, 4)
        equal({rect.offsetMin.x, rect.offsetMin.y, rect.offsetMax.x, rect.offsetMax.y}, {-1, -2, 3, 4})
        E.SetAnchoredPosition3DByIndex(rect, 9, 2)
        equal(rect.anchoredPosition3D.z, 9)
    )lua"));
}

// Which codes are valid depends on the number of components: the last digits run to 1 for Vector2,
// to 2 for Vector3 and to 3 for rotations. So 3 is refused for a position although a rotation
// takes it, and 2 is refused for an anchored position although a position takes it.
TEST_F(ObjectExtensionTest, ACodeThatTheKindDoesNotTakeRaisesAndWritesNothing) {
    // The codes sit just past the end of each group, between groups (99 and 150), below zero and
    // beyond the last operation (300 and 303). The values are compared after all the refused
    // calls, which shows that an error leaves no partial write behind.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        local t = Engine.GameObject().transform
        local rect = Engine.GameObject():AddComponent(Engine.UI.Image).transform
        t.localPosition = Engine.Vector3(1, 2, 3)
        for _, code in ipairs{3, 103, 203, 300, -1, 99, 150} do
            fails("Invalid Vector3 index!", E.SetLocalPositionByIndex, t, 5, code)
        end
        for _, code in ipairs{2, 102, 202} do
            fails("Invalid Vector2 index!", E.SetAnchoredPositionByIndex, rect, 5, code)
        end
        for _, code in ipairs{4, 104, 204, 303} do
            fails("Invalid Quaternion index!", E.SetRotationByIndex, t, 5, code)
        end
        equal({t.localPosition.x, t.localPosition.y, t.localPosition.z}, {1, 2, 3})
        equal(t.localRotation.w, 1)
    )lua"));
}

TEST_F(ObjectExtensionTest, ChildLookupsHonourEmptyNamesPathsDepthAndInactiveObjects) {
    // The tree has to be built in each test that uses it, since its globals live in that test's
    // own script state.
    ASSERT_TRUE(lua.Passes(kTree));
    // The third argument admits inactive objects and the fourth searches deep. Without the deep
    // search the name is a path from the start, so "A/B" is found but "B" alone is not. The deep
    // search takes a bare name at any level. Hidden2 is inactive itself, while Deep is active
    // below an inactive parent; both stay out of reach until inactive objects are admitted.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        local r = root.transform
        equal(E.GetChildByName(r, ""), r)
        equal(E.GetChildByName(r, "A/B"), b.transform)
        equal(E.GetChildByName(r, "B"), nil)
        -- Not deep: inactive direct children count.
        equal(E.GetChildByName(r, "Hidden"), hidden.transform)
        equal(E.GetChildByName(r, "B", false, true), b.transform)
        -- Deep without inactive: neither an inactive match nor anything below an inactive child.
        equal(E.GetChildByName(r, "Hidden", false, true), nil)
        equal(E.GetChildByName(r, "Deep", false, true), nil)
        equal(E.GetChildByName(r, "Hidden2", false, true), nil)
        equal(E.GetChildByName(r, "Deep", true, true), deep.transform)
        equal(E.GetChildByName(r, "Hidden2", true, true), hidden2.transform)
        equal(E.GetChildByName(nil, "A"), nil)
    )lua"));
}

// The leading flag says that the arguments were accepted, not that something was found: a child
// that does not exist gives true and nil. False comes only with a text about a wrong argument,
// returned as a second value instead of raised, so callers have to look at the flag.
TEST_F(ObjectExtensionTest, TheScriptFormsOfTheFindsLeadWithAFlagAndGiveTheObjectAsItsOwnClass) {
    ASSERT_TRUE(lua.Passes(kTree));
    // By name only the exact class counts: "Graphic" does not find the Image, and "Transform" does
    // not find the panel's RectTransform. By class, derived ones count too, so Engine.UI.Graphic
    // does find the Image. The start may be a game object, a transform or another component, but a
    // number such as 42 is refused, as is a call that leaves out the final boolean.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        equal({E.FindChildObjectByName(root, "Panel", "gameObject", true)}, {true, panel})
        equal({E.FindChildObjectByName(root, "A/Panel", "", false)}, {true, panel.transform})
        equal({E.FindChildObjectByName(a, "Panel", "transform", false)}, {true, panel.transform})
        equal({E.FindChildObjectByName(a.transform, "Panel", "Image", false)}, {true, image})
        equal({E.FindChildObjectByName(a, "Panel", "Graphic", false)}, {true, nil})
        equal({E.FindChildObjectByName(a, "Nothing", "gameObject", true)}, {true, nil})
        -- Inactive children are searched.
        equal({E.FindChildComponentByName(root, "Deep", "", true)}, {true, deep.transform})
        local ok, found = E.FindChildComponentByName(image, "", "Image", false)
        assert(ok and found == image and found.color ~= nil)
        equal({E.FindChildComponentByName(root, "A/Panel", "Transform", false)}, {true, nil})
        equal({E.FindChildComponentByName(root, "A/Panel", "RectTransform", false)}, {true, panel.transform})

        -- By class, derived classes included.
        equal({E.FindChildComponentByType(a, "Panel", Engine.UI.Graphic, false)}, {true, image})
        equal({E.FindChildComponentByType(a, "Panel", nil, false)}, {true, panel.transform})
        equal({E.FindChildObjectByType(a, "Panel", E.GameObjectType, false)}, {true, panel})
        equal({E.FindChildObjectByType(a, "Panel", E.TransformType, false)}, {true, panel.transform})
        equal({E.FindChildObjectByType(a, "Panel", Engine.UI.Image, false)}, {true, image})
        equal({E.FindChildObjectByType(a, "Panel", nil, false)}, {true, nil})
        equal(E.GameObjectType, Engine.GameObject)
        equal(E.TransformType, Engine.Transform)

        -- A wrong argument is the flag false and a text.
        local flag, text = E.FindChildObjectByName(root, "A", {}, false)
        assert(flag == false and type(text) == "string", tostring(text))
        flag, text = E.FindChildComponentByType(42, "A", Engine.UI.Image, false)
        assert(flag == false and type(text) == "string", tostring(text))
        flag, text = E.FindChildObjectByName(root, "A", "gameObject")
        assert(flag == false and text:find("boolean expected"), tostring(text))
    )lua"));
}

// Beware that the flag works in opposite ways for names and classes. For the Image, the name
// "Graphic" with true matches, as the bases are walked, but the class Graphic with true does not,
// as only the class itself counts. Replacing a name by a class in a call therefore means
// rethinking the flag as well.
TEST_F(ObjectExtensionTest, CompareTypeByNameWalksBasesOnlyWhenAskedAndByClassAsItsRuleSays) {
    ASSERT_TRUE(lua.Passes(kTree));
    // Lower-case "object" matches any living value without walking bases, even the number 42,
    // while "Object" is the engine's class and needs the walk. Nil and destroyed objects match
    // nothing. Bases are followed, but not neighbours: an Image is no Transform, although its
    // object has one.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        for _, case in ipairs{
            {image, "Image", false, true},
            {image, "Graphic", false, false},
            {image, "Graphic", true, true},
            {image, "Component", true, true},
            {image, "Object", false, false},
            {image, "Object", true, true},
            {image, "object", false, true},
            {42, "object", false, true},
            {image, "", true, false},
            {nil, "object", true, false},
            {goneImage, "Image", true, false},
            {image, "Transform", true, false},
        } do
            local obj, name, checkSuper, expected = case[1], case[2], case[3], case[4]
            assert(E.CompareType(obj, name, checkSuper) == expected, name .. tostring(checkSuper))
        end
        -- With checkSuper the class itself only; without it a class derived from the type, not the type.
        equal(E.CompareType(image, Engine.UI.Image, true), true)
        equal(E.CompareType(image, Engine.UI.Graphic, true), false)
        equal(E.CompareType(image, Engine.UI.Image, false), false)
        equal(E.CompareType(image, Engine.UI.Graphic, false), true)
        equal(E.CompareType(image, Engine.Object, false), true)
        equal(E.CompareType(image, nil, false), false)
        equal(E.CompareType(goneImage, Engine.UI.Graphic, false), false)
    )lua"));
}

TEST_F(ObjectExtensionTest, SetVisibleTakesAnObjectOrAComponentAndIgnoresOtherAssets) {
    ASSERT_TRUE(lua.Passes(kTree));
    // A component stands for its game object, so hiding the image switches off the whole panel.
    // activeSelf is the object's own switch and does not depend on its parents. A texture belongs
    // to no object, so that call, like the one with nil, only has to pass without an error.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        E.SetVisible(image, false)
        equal(panel.activeSelf, false)
        E.SetVisible(panel, true)
        equal(panel.activeSelf, true)
        E.SetVisible(b.transform, false)
        equal(b.activeSelf, false)
        E.SetVisible(Engine.Texture2D(2, 2), false)
        E.SetVisible(nil, true)
    )lua"));
}

// Copying a component copies the object it sits on and gives back the matching component of the
// copy, so the caller receives the kind of thing that was passed in. Without a parent the copy
// ends up at the top of the scene.
TEST_F(ObjectExtensionTest, CopiesKeepTheirLocalPlacementUnderTheParent) {
    ASSERT_TRUE(lua.Passes(kTree));
    // The original sits at local (1, 2, 3), and the new parent at x = 10. Keeping the local
    // position puts the copy at world x = 10 + 1 = 11; keeping the world position would not. For
    // the rotations, a turn of 90 degrees about y has half angle 45, so y and w are both
    // sqrt(0.5), and 180 about z gives z = sin(90°) = 1.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        b.transform.localPosition = Engine.Vector3(1, 2, 3)
        c.transform.position = Engine.Vector3(10, 0, 0)
        local copy = E.Instantiate(b, c.transform)
        equal(copy.transform.parent, c.transform)
        equal(copy.transform.position.x, 11)
        local top = E.Instantiate(b, nil)
        equal(top.transform.parent, nil)
        local copiedImage = E.Instantiate(image, nil)
        assert(copiedImage ~= image and E.CompareType(copiedImage, "Image", false))
        equal(E.Instantiate(gone, nil), nil)
        local q = E.GetQuaternion(0, 90, 0)
        near(q.y, math.sqrt(0.5)) near(q.w, math.sqrt(0.5))
        near(E.GetQuaternion(Engine.Vector3(0, 0, 180)).z, 1)
    )lua"));
}

// Only scene objects and components were copied; any other object came back as nothing.
TEST_F(ObjectExtensionTest, AnAssetIsCopiedAsItsOwnAndSharesTheAssetsItRefersTo) {
    // Assets have no place in the scene, so the parent passed in has no effect on them. The copy
    // owns its data: painting the copied texture black leaves the original red, and recolouring
    // the copied material leaves the original's alpha at 0.5. Textures that a material or sprite
    // refers to are shared, which rawequal proves by identity. The sealed texture takes its size
    // from the loaded picture, so it is 2 wide, not 1, and its copy is unreadable too.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        local red, black = Engine.Color(1, 0, 0, 1), Engine.Color(0, 0, 0, 1)
        local texture = Engine.Texture2D(2, 3)
        texture:SetPixel(1, 2, red)
        local material = Engine.Material(nil)
        material.color = Engine.Color(0, 1, 0, 0.5)
        material.mainTexture = texture
        local sprite = Engine.Sprite.Create(texture, Engine.Rect(0, 1, 2, 2), Engine.Vector2(0, 0), 50)
        local sealed = Engine.Texture2D(1, 1)
        sealed:LoadImage(texture:EncodeToPNG(), true)
        local copies = {}
        for _, original in ipairs{texture, material, sprite, sealed, Engine.RenderTexture(4, 2, 16)} do
            original.name = "kept"
            local copy = E.Instantiate(original, Engine.GameObject("place").transform)
            assert(copy and not rawequal(copy, original), tostring(original))
            equal({copy.name, copy:GetType()}, {"kept(Clone)", original:GetType()})
            copies[#copies + 1] = copy
        end
        local copiedTexture, copiedMaterial, copiedSprite, copiedSealed, copiedTarget = unpack(copies)

        equal({copiedTexture.width, copiedTexture.height, copiedTexture:GetPixel(1, 2)}, {2, 3, red})
        copiedTexture:SetPixel(1, 2, black)
        equal(texture:GetPixel(1, 2), red)
        near(copiedMaterial.color.a, 0.5)
        assert(rawequal(copiedMaterial.mainTexture, texture))
        copiedMaterial.color = black
        near(material.color.a, 0.5)
        assert(rawequal(copiedSprite.texture, texture))
        equal({copiedSprite.rect.y, copiedSprite.rect.height, copiedSprite.pixelsPerUnit}, {1, 2, 50})
        equal({copiedSealed.isReadable, copiedSealed.width}, {false, 2})
        equal({copiedTarget.width, copiedTarget.height, copiedTarget.depth}, {4, 2, 16})
    )lua"));
}

// The script variables outlive the engine object, so every function can be handed a handle with
// nothing behind it. Each one has to test for that before anything else, including its other
// arguments.
TEST_F(ObjectExtensionTest, EveryOperationOnADestroyedObjectDoesNothing) {
    // The tree takes goneNode before the image is added and goneRect after it, so the plain
    // setters and those for interface elements each get a fitting handle.
    ASSERT_TRUE(lua.Passes(kTree));
    // On a living object, code 999 would raise an error; here it must not. The root still has its
    // three children A, Hidden and C at the end, so the refused copy left nothing behind. The
    // finds still answer with the flag true, because a destroyed object is an accepted argument
    // that merely has no result.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        for _, name in ipairs{"Position", "LocalPosition", "EulerAngles", "LocalEulerAngles", "LocalScale"} do
            E["Set" .. name](goneNode, 1, 2, 3)
            E["Set" .. name .. "ByIndex"](goneNode, 1, 0)
            E["Set" .. name .. "ByIndex"](goneNode, 1, 999)  -- not even checked
        end
        for _, name in ipairs{"Rotation", "LocalRotation"} do
            E["Set" .. name](goneNode, 0, 0, 0, 1)
            E["Set" .. name .. "ByIndex"](goneNode, 1, 3)
        end
        for _, name in ipairs{"AnchoredPosition", "SizeDelta", "Pivot", "AnchorMin", "AnchorMax", "OffsetMin",
                              "OffsetMax"} do
            E["Set" .. name](goneRect, 1, 2)
            E["Set" .. name .. "ByIndex"](goneRect, 1, 1)
        end
        E.SetAnchoredPosition3D(goneRect, 1, 2, 3)
        E.SetAnchoredPosition3DByIndex(goneRect, 1, 2)
        E.SetAnchorMinMax(goneRect, 0, 0, 1, 1)
        E.SetOffsetMinMax(goneRect, 0, 0, 1, 1)
        E.SetVisible(gone, true)
        E.SetVisible(goneImage, true)
        equal(E.GetChildByName(goneNode, ""), nil)
        equal(E.GetChildByName(goneNode, "A", true, true), nil)
        for _, find in ipairs{"FindChildComponentByName", "FindChildObjectByName"} do
            equal({E[find](gone, "", "gameObject", true)}, {true, nil})
            equal({E[find](goneImage, "", "", false)}, {true, nil})
        end
        for _, find in ipairs{"FindChildComponentByType", "FindChildObjectByType"} do
            equal({E[find](goneNode, "", Engine.GameObject, true)}, {true, nil})
        end
        equal(E.Instantiate(goneImage, root.transform), nil)
        equal(root.transform.childCount, 3)
        equal(E.CompareType(gone, "object", true), false)
    )lua"));
    // Passing without an error is not enough, as a caught exception could still have been logged.
    // The empty log shows that the calls were skipped quietly.
    EXPECT_EQ(engine.Log.Text(), "");
}

}  // namespace
