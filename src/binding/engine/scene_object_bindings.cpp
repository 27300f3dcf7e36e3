#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"

namespace Binding {
namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using Engine::Transform;
using Engine::TypeInfo;

constexpr int kLayerCount = 32;

GameObject& OwnerOf(GameObject& object) {
    return object;
}

GameObject& OwnerOf(Component& component) {
    return component.Owner();
}

// By the script's class, which may also be an interface.
std::vector<Component*> OfClass(std::vector<Component*> components, Type type) {
    if (!type)
        throw Support::ArgumentError("a class is needed");
    Registry& registry = Registry::Of(*type);
    std::erase_if(components, [&](const Object* found) { return !registry.ClassOf(*found)->IsA(*type); });
    return components;
}

// A scene object and its components offer the same lookups.
template <class T>
ClassBuilder<T> BindLookups(ClassBuilder<T> builder) {
    return builder.ReadOnly("gameObject", [](T& self) { return &OwnerOf(self); })
        .ReadOnly("transform", [](T& self) { return &self.Node(); })
        .Property(
            "tag", [](T& self) { return OwnerOf(self).Tag; },
            [](T& self, std::string tag) { OwnerOf(self).Tag = std::move(tag); })
        .Method("GetComponent",
                [](T& self, Type type) {
                    const auto found = OfClass(OwnerOf(self).Components(), type);
                    return found.empty() ? nullptr : found.front();
                })
        .Method("GetComponent",
                [](T& self, std::string_view name) { return OwnerOf(self).GetComponent(name); })
        .Method("GetComponents", [](T& self, Type type) { return OfClass(OwnerOf(self).Components(), type); })
        .Method("GetComponentInParent",
                [](T& self, const TypeInfo& type) { return OwnerOf(self).GetComponentInParent(type); })
        .Method("GetComponentInChildren",
                [](T& self, const TypeInfo& type, bool includeInactive) {
                    return OwnerOf(self).GetComponentInChildren(type, includeInactive);
                })
        .Defaults(false)
        .Method("GetComponentsInChildren",
                [](T& self, Type type, bool includeInactive) {
                    return OfClass(
                        OwnerOf(self).GetComponentsInChildren(Component::StaticType(), includeInactive),
                        type);
                })
        .Defaults(false)
        .Method("SendMessage",
                [](T& self, std::string_view method, const std::string& text) {
                    return OwnerOf(self).SendMessage(method, text);
                })
        .Defaults("");
}

void BindObject(Registry& registry) {
    registry.Class<Object>("Engine.Object")
        .Property("name", &Object::Name, &Object::SetName)
        .Method("GetInstanceID", &Object::InstanceId)
        .Method("GetType", &Object::Type)
        .StaticMethod("IsNull", [](const Ref<Object>& object) { return !object; })
        .Defaults(nullptr)
        .StaticMethod("Destroy", &Engine::Destroy)
        .StaticMethod("DestroyImmediate", &Engine::DestroyNow)
        .StaticMethod("DontDestroyOnLoad", [](GameObject& object) { object.KeepAcrossScenes(); })
        .StaticMethod("Instantiate", &Engine::Instantiate)
        .Defaults(nullptr);
}

void SetLayer(GameObject& object, int layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw Support::RangeError("there is no layer {}", layer);
    object.Layer = layer;
}

}  // namespace

void BindSceneObjects(Registry& registry) {
    BindObject(registry);
    BindLookups(registry.Class<GameObject>("Engine.GameObject"))
        .Constructor(&GameObject::Create)
        .Defaults("New Game Object")
        .StaticMethod("Find", &GameObject::Find)
        .Property("layer", &GameObject::Layer, &SetLayer)
        .ReadOnly("activeSelf", &GameObject::ActiveSelf)
        .ReadOnly("activeInHierarchy", &GameObject::ActiveInHierarchy)
        .Method("SetActive", &GameObject::SetActive)
        .Method("AddComponent",
                [](GameObject& object, const TypeInfo& type) { return &object.AddComponent(type); });
    BindLookups(registry.Class<Component>("Engine.Component"))
        .Property("enabled", &Component::Enabled, &Component::SetEnabled)
        .ReadOnly("isActiveAndEnabled", &Component::IsRunning);
    registry.Class<Engine::Behaviour>("Engine.Behaviour");
}

}  // namespace Binding
