/*
 * Builds the static script class ObjectExtension, a set of helpers on scene objects, nodes,
 * textures and web requests. BindObjectExtension opens one builder and passes it by reference
 * through the helper functions, each of which adds its own group of entries to that same class.
 * Most entries are native functions bound as they are; the child lookups instead work on the Lua
 * stack themselves, to return a success flag with the result, and the node setters are generated
 * from a list of properties. Shared web operations are registered last, from the registry itself.
 */
#include "binding/registry.h"
#include "binding/state.h"
#include "script/utils/object_extension.h"
#include "script/utils/object_extension_media.h"
#include "script/utils/reflection_tools.h"

namespace Game {

// Declared before the unnamed namespace opens. Inside it, the same line would declare a different
// function with internal linkage, and the call at the end would not reach this one.
void BindSharedWebOperations(Binding::Registry& registry);

namespace {

using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;

// The four child lookups as scripts call them: (object, child name, type name or class, deep flag). Each
// returns true and what it found, as its own class, or false and the error's text.
namespace Lua_ObjectExtension_Overload {

// Lookup is a template argument, not a parameter, so each instance is a plain int(lua_State*) with
// nothing to capture. TypeArgument decides how the third argument is read: as text for the lookups
// by name, as a class for those by type.
template <auto Lookup, class TypeArgument>
int FindChild(lua_State* lua) {
    const auto obj = Binding::Read<Ref<Engine::Object>>(lua, 1);
    // A view, not a copy. The arguments stay on the Lua stack until this function returns, so
    // nothing may pop them before Lookup has run.
    const auto childName = Binding::Read<std::string_view>(lua, 2);
    const auto type = Binding::Read<TypeArgument>(lua, 3);
    const bool isDeep = Binding::Read<bool>(lua, 4);
    // Pushes the found object alone; the true or false in front of it is the business of
    // WithSuccessFlag.
    Binding::Push(lua, Lookup(obj, childName, type, isDeep));
    // The number of results left on the stack, as Lua expects of a C function.
    return 1;
}

// The form that is registered. FindChild reads its arguments inside the wrapped call, so an error
// raised there is reported in the same way as one from the lookup itself.
template <auto Lookup, class TypeArgument>
int WithFlag(lua_State* lua) {
    return Binding::WithSuccessFlag(lua, FindChild<Lookup, TypeArgument>);
}

// StaticRawMethod registers functions that read and push on the Lua stack themselves, where
// StaticMethod leaves the conversion of arguments and result to the binding. Two results, the flag
// and the value, are why these four need the raw form.
void Bind(Binding::ClassBuilder<void>& builder) {
    namespace Native = ObjectExtension;
    // Each native function is passed as an auto template argument, which cannot choose from an
    // overload set. The ByName and ByType variants therefore need names of their own.
    builder
        .StaticRawMethod("FindChildComponentByName",
                         WithFlag<&Native::FindChildComponentByName, std::string_view>)
        .Doc(
            "(object, child name, type name, deep): true and the component, or false and the error's text. "
            "It looks below the object's node, inactive children included, as GetChildByName does, and "
            "gives the child's node for an empty type name, else the child's first component whose own "
            "class has that short name.")
        .StaticRawMethod("FindChildComponentByType",
                         WithFlag<&Native::FindChildComponentByType, Binding::Type>)
        .Doc("The same with a class, derived classes and interfaces included; nil gives the child's node.")
        .StaticRawMethod("FindChildObjectByName", WithFlag<&Native::FindChildObjectByName, std::string_view>)
        .Doc(
            "As FindChildComponentByName, except that \"transform\" gives the child's node and "
            "\"gameObject\" its scene object.")
        .StaticRawMethod("FindChildObjectByType", WithFlag<&Native::FindChildObjectByType, Binding::Type>)
        .Doc(
            "As FindChildComponentByType, except that the class of nodes gives the child's node, that of "
            "scene objects its scene object, and nil nothing.");
}

}  // namespace Lua_ObjectExtension_Overload

// Set<Name>(t, components...) and Set<Name>ByIndex(t, val, axisIndex) for one property.
template <const auto& Property>
void BindSetters(Binding::ClassBuilder<void>& builder, std::string_view name) {
    using Node = typename std::remove_cvref_t<decltype(Property)>::NodeType;
    using V = typename std::remove_cvref_t<decltype(Property)>::ValueType;
    // Both script names grow from this one: "Pivot" gives SetPivot and SetPivotByIndex.
    const std::string whole = fmt::format("Set{}", name);
    // The property's value type decides how many numbers the setter takes. Whatever is neither
    // Vector2 nor Vector3 falls to the last branch and is built as a quaternion, so a property of
    // some new type needs a branch of its own.
    if constexpr (std::is_same_v<V, Vector2>) {
        // The lambda uses Property without capturing it, which works because it is a template
        // argument that names an object of static lifetime. Having no captures, the lambda holds
        // nothing that could expire after registration.
        builder.StaticMethod(
            whole, [](const Ref<Node>& t, float x, float y) { ObjectExtension::Set(Property, t, V(x, y)); });
    } else if constexpr (std::is_same_v<V, Vector3>) {
        builder.StaticMethod(whole, [](const Ref<Node>& t, float x, float y, float z) {
            ObjectExtension::Set(Property, t, V(x, y, z));
        });
    } else {
        // Scripts give w last and the constructor takes it first. SetRotation(t, 0, 0, 0, 1)
        // builds V(1, 0, 0, 0), the identity; passing the numbers on in script order would give a
        // half turn instead.
        builder.StaticMethod(whole, [](const Ref<Node>& t, float x, float y, float z, float w) {
            ObjectExtension::Set(Property, t, V(w, x, y, z));
        });
    }
    // The hundreds of axisIndex choose the operation and the rest the component. With x at 2 and
    // val 5, index 0 makes x 5, index 100 makes it 7 and index 200 makes it 10.
    builder.StaticMethod(whole + "ByIndex", [](const Ref<Node>& t, float val, int axisIndex) {
        ObjectExtension::SetByIndex(Property, t, val, axisIndex);
    });
}

// Each line pairs a native property with its script name by hand, and nothing checks that the two
// agree: a mismatched pair compiles and quietly sets the wrong property. A new property needs one
// line here.
void BindNodeSetters(Binding::ClassBuilder<void>& builder) {
    namespace Native = ObjectExtension;
    BindSetters<Native::Position>(builder, "Position");
    BindSetters<Native::LocalPosition>(builder, "LocalPosition");
    BindSetters<Native::Rotation>(builder, "Rotation");
    BindSetters<Native::LocalRotation>(builder, "LocalRotation");
    BindSetters<Native::EulerAngles>(builder, "EulerAngles");
    BindSetters<Native::LocalEulerAngles>(builder, "LocalEulerAngles");
    BindSetters<Native::LocalScale>(builder, "LocalScale");
    BindSetters<Native::AnchoredPosition>(builder, "AnchoredPosition");
    BindSetters<Native::AnchoredPosition3D>(builder, "AnchoredPosition3D");
    BindSetters<Native::SizeDelta>(builder, "SizeDelta");
    BindSetters<Native::Pivot>(builder, "Pivot");
    BindSetters<Native::AnchorMin>(builder, "AnchorMin");
    BindSetters<Native::AnchorMax>(builder, "AnchorMax");
    BindSetters<Native::OffsetMin>(builder, "OffsetMin");
    BindSetters<Native::OffsetMax>(builder, "OffsetMax");
    // These two set a pair of corners in one call, which the one-property template cannot express,
    // so they are bound directly.
    builder.StaticMethod("SetAnchorMinMax", &Native::SetAnchorMinMax)
        .Doc("The lower corner first, then the upper one; SetOffsetMinMax takes the offsets alike.")
        .StaticMethod("SetOffsetMinMax", &Native::SetOffsetMinMax);
}

// Looks a native class up in the registry of the current script state at the moment of the call,
// and gives null when no state is current.
Binding::Type ClassOf(const std::type_info& type) {
    const auto state = Binding::State::Current();
    return state ? state->GetRegistry().Find(type) : nullptr;
}

// Select names one overload by its parameter types, since the address of an overloaded function is
// ambiguous by itself. Defaults applies to the entry added just before it, which is why it is
// repeated after each CompareType.
void BindSceneOperations(Binding::ClassBuilder<void>& builder) {
    namespace Native = ObjectExtension;
    using Engine::Transform;
    // GameObjectType and TransformType are getters, not stored values, so the class is looked up
    // when a script reads it and may be registered after this runs. CompareType needs care: for an
    // object whose own class is C, comparing with the name "C" gives true, with the class C and
    // checkSuper true, but with the class C alone false.
    builder.StaticReadOnly("GameObjectType", [] { return ClassOf(typeid(Engine::GameObject)); })
        .Doc("The class of scene objects, for the lookups by class.")
        .StaticReadOnly("TransformType", [] { return ClassOf(typeid(Transform)); })
        .Doc("The class of nodes.")
        .StaticMethod("GetChildByName", &Native::GetChildByName)
        .Defaults(false, false)
        .Doc(
            "(node, name, includeInactive, deep). Not deep: the node itself for an empty name, else a "
            "direct child of that name or a path \"a/b\", inactive ones included. Deep: that lookup on the "
            "node, then on each child in order, depth first; without includeInactive an inactive object is "
            "neither found nor searched below.")
        .StaticMethod("SetVisible", &Native::SetVisible)
        .Doc(
            "Sets the active flag of a scene object, or of a component's object, when it differs; anything "
            "else is ignored.")
        .StaticMethod("CompareType",
                      Binding::Select<const Binding::Value&, std::string_view, bool>(&Native::CompareType))
        .Defaults(false)
        .StaticMethod("CompareType",
                      Binding::Select<const Binding::Value&, Binding::Type, bool>(&Native::CompareType))
        .Defaults(false)
        .Doc(
            "By name: \"object\" matches anything, \"Object\" only the engine's base class of objects, any "
            "other name a class's short name; with checkSuper each base class is tried too. By class, with "
            "checkSuper only the object's own class matches, and without it only a class derived from the "
            "given one, not that class itself. False for nil, a destroyed object and an empty name.")
        .StaticMethod("Instantiate", &Native::Instantiate)
        .Doc(
            "A copy of a scene object, or of a component's object giving the copy's matching component, "
            "under the parent with its local placement, or at the root without one. Any other object is "
            "an asset, copied with no place and named with \"(Clone)\": a material, texture, sprite, text, "
            "font or sound, sharing the assets it refers to. Nil for an archive or a scene.")
        .StaticMethod("GetQuaternion", Binding::Select<float, float, float>(&Native::GetQuaternion))
        .StaticMethod("GetQuaternion", Binding::Select<Vector3>(&Native::GetQuaternion))
        .Doc("The rotation of Euler angles in degrees.");
    // Uses the same builder, so the four lookups become functions of ObjectExtension and not of a
    // class of their own.
    Lua_ObjectExtension_Overload::Bind(builder);
    BindNodeSetters(builder);
}

// Adds the web request, the making of textures and sprites, and the conversions between cameras.
// The types listed in each Select must match a native overload exactly; when a native signature
// changes, its entry here stops compiling until it follows.
void BindMediaOperations(Binding::ClassBuilder<void>& builder) {
    namespace Native = ObjectExtension;
    using Engine::Camera;
    using Engine::RectTransform;
    using Engine::Transform;
    // The overloads of each conversion take equally many arguments and differ only in the second,
    // a point or a node. That argument alone tells a script's call which one is meant.
    builder.StaticMethod("RequestUrl", &Native::RequestUrl)
        .Doc(
            "(url, success, failure, timeout, kind): a GET with a time-out in seconds, under the client's "
            "certificate rule; kind 1 decodes the body into a texture, 2 into an archive, 3 into a sound, "
            "any other number not at all. When it ends, the success function gets (request, bytes, text, "
            "decoded object or nil), or the failure function (request, error), on the main thread; the "
            "request is released right after, so a function must not keep it. An empty address does "
            "nothing.")
        .StaticMethod("CreateTexture2D", &Native::CreateTexture2D)
        .Defaults(false)
        .Doc(
            "A texture from the bytes of a PNG or JPEG file. Other bytes are logged and give a 1 by 1 "
            "texture; nil gives nil.")
        .StaticMethod("CreateSprite", &Native::CreateSprite)
        .Defaults(false)
        .Doc(
            "A sprite over the whole of such a texture, with the pivot and the pixels per unit; nil when "
            "the texture is nil or the sprite fails.")
        .StaticMethod("WorldPosToWorldPos", Binding::Select<const Ref<Camera>&, Vector3, const Ref<Camera>&>(
                                                &Native::WorldPosToWorldPos))
        .StaticMethod("WorldPosToWorldPos",
                      Binding::Select<const Ref<Camera>&, const Ref<Transform>&, const Ref<Camera>&>(
                          &Native::WorldPosToWorldPos))
        .Doc(
            "Where a point of the scene, or a node, as the scene camera sees it, lies in the world of the "
            "interface camera; nil when a camera or the node is missing.")
        .StaticMethod(
            "WorldPosToRectTransform",
            Binding::Select<const Ref<Camera>&, Vector3, const Ref<Camera>&, const Ref<RectTransform>&>(
                &Native::WorldPosToRectTransform))
        .StaticMethod("WorldPosToRectTransform",
                      Binding::Select<const Ref<Camera>&, const Ref<Transform>&, const Ref<Camera>&,
                                      const Ref<RectTransform>&>(&Native::WorldPosToRectTransform))
        .Doc("The same, in the space of an interface node.");
}

}  // namespace

void BindObjectExtension(Binding::Registry& registry) {
    // One builder serves all the groups below. The helpers take it by reference and add to it, so
    // the order of the calls is only the order in which entries are added.
    auto builder = registry.Static("ObjectExtension");
    builder.Doc(
        "Small operations on scene objects, so that a script finds a child or changes one coordinate in "
        "one call. Every operation that takes an object or node accepts a missing or destroyed one, and "
        "then does nothing and gives nil or false. Each node property has a setter of the whole value, "
        "Set<Name>(node, x, y, ...), with rotations as quaternions (x, y, z, w), and one of a single "
        "component, Set<Name>ByIndex(node, value, axis): axis 0 to 3 sets x, y, z or w, 100 to 103 adds "
        "to it and 200 to 203 multiplies it. An axis that the value does not have raises \"Invalid "
        "Vector2 index!\", \"Invalid Vector3 index!\" or \"Invalid Quaternion index!\". Main thread.");
    BindSceneOperations(builder);
    BindMediaOperations(builder);
    // Lives in ReflectionTools, yet scripts call it as ObjectExtension.InvokeMethod. Failures are
    // logged and come back as nil, so a script must test the result before it reads result.result.
    builder.StaticMethod("InvokeMethod", &ReflectionTools::InvokeMethod)
        .Doc(
            "The reflection gateway: reads or writes a native field or property, or calls a native method, "
            "each named by text, of any declared class, members hidden from scripts included. The table has "
            "\"type\" (a full class name), \"static\", \"field\", \"property\" or \"method\" (\"set\" with "
            "a field or property writes it), \"target\", \"param\" (a list of {value, type}, where a type "
            "is a full class name, a plain type such as \"int\" or \"string\", or \"object\"), \"showLog\" "
            "and \"newLine\". Gives {result = ..., logMsg = ...}, with logMsg \"\" unless showLog; nil for "
            "no table and after a failure, which is logged.");
    // Takes the registry rather than the builder, so what it registers does not depend on the
    // chain above. Binding ObjectExtension brings it in as well.
    BindSharedWebOperations(registry);
}

}  // namespace Game
