#include "binding/registry.h"
#include "binding/state.h"
#include "script/utils/object_extension.h"
#include "script/utils/object_extension_media.h"
#include "script/utils/reflection_tools.h"

namespace Game {

void BindSharedWebOperations(Binding::Registry& registry);

namespace {

using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;

// The four child lookups as scripts call them: (object, child name, type name or class, deep flag). Each
// returns true and what it found, as its own class, or false and the error's text.
namespace Lua_ObjectExtension_Overload {

template <auto Lookup, class TypeArgument>
int FindChild(lua_State* lua) {
    const auto obj = Binding::Read<Ref<Engine::Object>>(lua, 1);
    const auto childName = Binding::Read<std::string_view>(lua, 2);
    const auto type = Binding::Read<TypeArgument>(lua, 3);
    const bool isDeep = Binding::Read<bool>(lua, 4);
    Binding::Push(lua, Lookup(obj, childName, type, isDeep));
    return 1;
}

template <auto Lookup, class TypeArgument>
int WithFlag(lua_State* lua) {
    return Binding::WithSuccessFlag(lua, FindChild<Lookup, TypeArgument>);
}

void Bind(Binding::ClassBuilder<void>& builder) {
    namespace Native = ObjectExtension;
    builder
        .StaticRawMethod("FindChildComponentByName",
                         WithFlag<&Native::FindChildComponentByName, std::string_view>)
        .StaticRawMethod("FindChildComponentByType",
                         WithFlag<&Native::FindChildComponentByType, Binding::Type>)
        .StaticRawMethod("FindChildObjectByName", WithFlag<&Native::FindChildObjectByName, std::string_view>)
        .StaticRawMethod("FindChildObjectByType", WithFlag<&Native::FindChildObjectByType, Binding::Type>);
}

}  // namespace Lua_ObjectExtension_Overload

// Set<Name>(t, components...) and Set<Name>ByIndex(t, val, axisIndex) for one property.
template <const auto& Property>
void BindSetters(Binding::ClassBuilder<void>& builder, std::string_view name) {
    using Node = typename std::remove_cvref_t<decltype(Property)>::NodeType;
    using V = typename std::remove_cvref_t<decltype(Property)>::ValueType;
    const std::string whole = fmt::format("Set{}", name);
    if constexpr (std::is_same_v<V, Vector2>) {
        builder.StaticMethod(
            whole, [](const Ref<Node>& t, float x, float y) { ObjectExtension::Set(Property, t, V(x, y)); });
    } else if constexpr (std::is_same_v<V, Vector3>) {
        builder.StaticMethod(whole, [](const Ref<Node>& t, float x, float y, float z) {
            ObjectExtension::Set(Property, t, V(x, y, z));
        });
    } else {
        builder.StaticMethod(whole, [](const Ref<Node>& t, float x, float y, float z, float w) {
            ObjectExtension::Set(Property, t, V(w, x, y, z));
        });
    }
    builder.StaticMethod(whole + "ByIndex", [](const Ref<Node>& t, float val, int axisIndex) {
        ObjectExtension::SetByIndex(Property, t, val, axisIndex);
    });
}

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
    builder.StaticMethod("SetAnchorMinMax", &Native::SetAnchorMinMax)
        .StaticMethod("SetOffsetMinMax", &Native::SetOffsetMinMax);
}

Binding::Type ClassOf(const std::type_info& type) {
    const auto state = Binding::State::Current();
    return state ? state->GetRegistry().Find(type) : nullptr;
}

void BindSceneOperations(Binding::ClassBuilder<void>& builder) {
    namespace Native = ObjectExtension;
    using Engine::Transform;
    builder.StaticReadOnly("GameObjectType", [] { return ClassOf(typeid(Engine::GameObject)); })
        .StaticReadOnly("TransformType", [] { return ClassOf(typeid(Transform)); })
        .StaticMethod("GetChildByName", &Native::GetChildByName)
        .Defaults(false, false)
        .StaticMethod("SetVisible", &Native::SetVisible)
        .StaticMethod("CompareType",
                      Binding::Select<const Binding::Value&, std::string_view, bool>(&Native::CompareType))
        .Defaults(false)
        .StaticMethod("CompareType",
                      Binding::Select<const Binding::Value&, Binding::Type, bool>(&Native::CompareType))
        .Defaults(false)
        .StaticMethod("Instantiate", &Native::Instantiate)
        .StaticMethod("GetQuaternion", Binding::Select<float, float, float>(&Native::GetQuaternion))
        .StaticMethod("GetQuaternion", Binding::Select<Vector3>(&Native::GetQuaternion));
    Lua_ObjectExtension_Overload::Bind(builder);
    BindNodeSetters(builder);
}

void BindMediaOperations(Binding::ClassBuilder<void>& builder) {
    namespace Native = ObjectExtension;
    using Engine::Camera;
    using Engine::RectTransform;
    using Engine::Transform;
    builder.StaticMethod("RequestUrl", &Native::RequestUrl)
        .StaticMethod("CreateTexture2D", &Native::CreateTexture2D)
        .Defaults(false)
        .StaticMethod("CreateSprite", &Native::CreateSprite)
        .Defaults(false)
        .StaticMethod("WorldPosToWorldPos", Binding::Select<const Ref<Camera>&, Vector3, const Ref<Camera>&>(
                                                &Native::WorldPosToWorldPos))
        .StaticMethod("WorldPosToWorldPos",
                      Binding::Select<const Ref<Camera>&, const Ref<Transform>&, const Ref<Camera>&>(
                          &Native::WorldPosToWorldPos))
        .StaticMethod(
            "WorldPosToRectTransform",
            Binding::Select<const Ref<Camera>&, Vector3, const Ref<Camera>&, const Ref<RectTransform>&>(
                &Native::WorldPosToRectTransform))
        .StaticMethod("WorldPosToRectTransform",
                      Binding::Select<const Ref<Camera>&, const Ref<Transform>&, const Ref<Camera>&,
                                      const Ref<RectTransform>&>(&Native::WorldPosToRectTransform));
}

}  // namespace

void BindObjectExtension(Binding::Registry& registry) {
    auto builder = registry.Static("ObjectExtension");
    BindSceneOperations(builder);
    BindMediaOperations(builder);
    builder.StaticMethod("InvokeMethod", &ReflectionTools::InvokeMethod);
    BindSharedWebOperations(registry);
}

}  // namespace Game
