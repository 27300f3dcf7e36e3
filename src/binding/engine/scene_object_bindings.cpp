/*
 * Makes the scene's object model usable from scripts: the common Object base, scene objects,
 * components and behaviours. BindLookups is written once as a template and adds the same lookups
 * to GameObject and Component; OwnerOf reduces either to its scene object. Lookups by script class
 * fetch components from the engine and pass them through OfClass, which filters by the registry's
 * idea of inheritance, while others go straight to the engine with its own TypeInfo. Missing
 * results come back as nil, whereas a missing class or a bad layer raises an error.
 */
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

// One layer for each bit of a 32-bit mask, such as a camera's cullingMask; valid layers are thus 0
// to 31.
constexpr int kLayerCount = 32;

// With the overload below, lets BindLookups treat both kinds alike. The compiler picks by type: a
// scene object is its own owner, a component leads to the object that it sits on.
GameObject& OwnerOf(GameObject& object) {
    return object;
}

GameObject& OwnerOf(Component& component) {
    return component.Owner();
}

// By the script's class, which may also be an interface.
std::vector<Component*> OfClass(std::vector<Component*> components, Type type) {
    // Must come first, as the type is dereferenced below; a script that passes nil gets a readable
    // error instead.
    if (!type)
        throw Support::ArgumentError("a class is needed");
    // The class knows the registry that it belongs to, so callers need not pass one in.
    Registry& registry = Registry::Of(*type);
    // Asks for the class registered for the object itself, not for the static Component type, so
    // derived classes and interfaces match. The list is the function's own copy, and erase_if
    // keeps the order of what remains, on which GetComponent relies for "first": from X, A, B,
    // where A and B are of the class, A and B are left, in that order.
    std::erase_if(components, [&](const Object* found) { return !registry.ClassOf(*found)->IsA(*type); });
    return components;
}

// A scene object and its components offer the same lookups.
template <class T>
ClassBuilder<T> BindLookups(ClassBuilder<T> builder) {
    // The builder is returned so that the caller can go on adding members of its own class. On a
    // scene object, gameObject is the object itself.
    return builder.ReadOnly("gameObject", [](T& self) { return &OwnerOf(self); })
        .ReadOnly("transform", [](T& self) { return &self.Node(); })
        .Doc("The node: its place in the tree and in space. A RectTransform on an interface element.")
        .Property(
            "tag", [](T& self) { return OwnerOf(self).Tag; },
            [](T& self, std::string tag) { OwnerOf(self).Tag = std::move(tag); })
        .Method("GetComponent",
                [](T& self, Type type) {
                    // Builds the full filtered list even though one entry is wanted, so that it
                    // matches classes exactly as GetComponents does, interfaces included. The
                    // overload by name skips this filter and leaves the match to the engine.
                    const auto found = OfClass(OwnerOf(self).Components(), type);
                    // front() on an empty vector is undefined, hence the test; the null pointer
                    // becomes nil for the script.
                    return found.empty() ? nullptr : found.front();
                })
        .Method("GetComponent",
                [](T& self, std::string_view name) { return OwnerOf(self).GetComponent(name); })
        .Doc(
            "The object's first component of the class, derived classes included, given as a class table or "
            "as the class's own name without its tables: \"Text\" finds an Engine.UI.Text, while "
            "\"Engine.UI.Text\" finds nothing. Nil when there is none; raises an error without a class.")
        .Method("GetComponents", [](T& self, Type type) { return OfClass(OwnerOf(self).Components(), type); })
        .Doc("All of the object's components of the class, in the order added.")
        .Method("GetComponentInParent",
                [](T& self, const TypeInfo& type) { return OwnerOf(self).GetComponentInParent(type); })
        .Doc("The first of the class on the object or above it; nil when there is none.")
        .Method("GetComponentInChildren",
                [](T& self, const TypeInfo& type, bool includeInactive) {
                    // Takes the engine's TypeInfo, as GetComponentInParent does, so the engine
                    // does the matching and OfClass is not involved.
                    return OwnerOf(self).GetComponentInChildren(type, includeInactive);
                })
        .Defaults(false)
        .Doc(
            "The first of the class on the object or below it, depth first; inactive objects only with true.")
        .Method("GetComponentsInChildren",
                [](T& self, Type type, bool includeInactive) {
                    // Component is the base of all components, so the engine returns everything in
                    // the subtree, with inactive objects already left out or let in. OfClass then
                    // narrows it by script class, and the depth-first order survives.
                    return OfClass(
                        OwnerOf(self).GetComponentsInChildren(Component::StaticType(), includeInactive),
                        type);
                })
        .Defaults(false)
        .Doc("All of the class on the object and below it, depth first; inactive objects only with true.")
        .Method("SendMessage",
                [](T& self, std::string_view method, const std::string& text) {
                    return OwnerOf(self).SendMessage(method, text);
                })
        .Defaults("")
        .Doc(
            "Offers the method, with the text, to each behaviour of an active object, at once, disabled ones "
            "too. Only the client's components that take the host's messages, such as AndroidSdk, Webcam "
            "and Speech, have methods to offer, those messages; the script class behind a LuaBehaviourBase "
            "never hears one. False when none has the method, and always on an inactive object; an error of "
            "one is logged, and it counts as having the method.");
}

void BindObject(Registry& registry) {
    // IsNull takes a Ref instead of an Object&, so that nil and a destroyed object can reach the
    // test without raising the error that other uses do; called with no argument it gives true.
    // DontDestroyOnLoad takes a scene object, not a component. Instantiate's default stands for
    // its parent, so a copy made without one lands at the root.
    registry.Class<Object>("Engine.Object")
        .Doc(
            "The base of every engine object: scene objects, components and assets. A destroyed object "
            "raises an error when it is used; IsNull asks.")
        .Property("name", &Object::Name, &Object::SetName)
        .Method("GetInstanceID", &Object::InstanceId)
        .Method("GetType", &Object::Type)
        .Doc("The class table of the object's class.")
        .StaticMethod("IsNull", [](const Ref<Object>& object) { return !object; })
        .Defaults(nullptr)
        .Doc("Whether the value is nil or a destroyed object.")
        .StaticMethod("Destroy", &Engine::Destroy)
        .Doc(
            "Takes effect at the end of the frame. A scene object takes its components and children with it. "
            "Nil and a destroyed object are ignored.")
        .StaticMethod("DestroyImmediate", &Engine::DestroyNow)
        .Doc("The same at once.")
        .StaticMethod("DontDestroyOnLoad", [](GameObject& object) { object.KeepAcrossScenes(); })
        .Doc("Spares the object when another scene is loaded, as long as it is a root.")
        .StaticMethod("Instantiate", &Engine::Instantiate)
        .Defaults(nullptr)
        .Doc(
            "A copy of a template or a scene object, with its local placement, under the parent node or at "
            "the root. References within the tree lead to the copies; the copy is whole before any of it is "
            "woken.");
}

// The setter behind "layer". It checks before it writes, so a refused value leaves the object on
// its old layer: 31 is accepted, while -1 and 32 raise the error.
void SetLayer(GameObject& object, int layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw Support::RangeError("there is no layer {}", layer);
    object.Layer = layer;
}

}  // namespace

void BindSceneObjects(Registry& registry) {
    BindObject(registry);
    // The class's own Doc is given inside the call, before the lookups are added; placed after it,
    // the text would go to SendMessage, the last of them. The chain then continues on the returned
    // builder with what is special to scene objects.
    BindLookups(registry.Class<GameObject>("Engine.GameObject")
                    .Doc("A named thing in a scene: a node in the tree, and components. One that is in no "
                         "scene is a template, never active, that exists to be copied."))
        .Constructor(&GameObject::Create)
        .Defaults("New Game Object")
        .Doc("A new, active object at the root of the scene.")
        .StaticMethod("Find", &GameObject::Find)
        .Doc(
            "The first active object of that name, at any depth, roots first; \"a/b\" is the child b of such "
            "an a, and a leading \"/\" looks only at roots. Nil when there is none.")
        .Property("layer", &GameObject::Layer, &SetLayer)
        .Doc("0 to 31; 5 is the interface. Raises an error for any other.")
        .ReadOnly("activeSelf", &GameObject::ActiveSelf)
        .ReadOnly("activeInHierarchy", &GameObject::ActiveInHierarchy)
        .Doc("Whether it and all above it are active.")
        .Method("SetActive", &GameObject::SetActive)
        .Method("AddComponent",
                [](GameObject& object, const TypeInfo& type) { return &object.AddComponent(type); })
        .Doc(
            "Adds a component of the class; on an active object it is woken before this returns. Raises an "
            "error for a class that cannot be made.");
    // Gets the same lookups, but through its owner: GetComponent on a component searches its
    // siblings on the same object and can find the component itself. isActiveAndEnabled can be
    // false while enabled is true, when the object or one above it is inactive.
    BindLookups(registry.Class<Component>("Engine.Component")
                    .Doc("A part of a scene object that gives it data or behaviour."))
        .Property("enabled", &Component::Enabled, &Component::SetEnabled)
        .ReadOnly("isActiveAndEnabled", &Component::IsRunning)
        .Doc("Whether it is enabled and its object active in the hierarchy.");
    // Adds no members; registering it gives scripts the class to name, for example in a lookup for
    // behaviours of whatever kind.
    registry.Class<Engine::Behaviour>("Engine.Behaviour")
        .Doc(
            "A component that the engine calls at creation, every frame, every fixed step and at "
            "destruction.");
}

}  // namespace Binding
