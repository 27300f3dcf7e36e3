/*
 * Gives scripts forgiving helpers for finding children, testing types, copying objects and
 * changing transforms. The FindChild functions share one path: ChildOf turns any object into its
 * node through NodeOf, GetChildByName finds the child, and a component is then chosen by name or
 * class. ChangeAxis overloads share ChangeComponents, which decodes the index. The property
 * constants pair a getter with a setter for Set to use. Nothing is cached, so each lookup walks
 * the tree again.
 */
#include "script/utils/object_extension.h"

#include "binding/registry.h"
#include "engine/assets/object_factory.h"
#include "engine/scene/templates.h"
#include "script/bindings/profiler_utility.h"

namespace Game::ObjectExtension {
namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Object;
using Engine::Quaternion;
using Engine::RectTransform;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

// Brackets one child lookup for the profiler.
class Sample {
public:
    explicit Sample(std::string_view name) { ProfilerUtility::BeginSample(name); }
    // A copy would end the same sample twice. Ending it in the destructor covers every return, and
    // nested samples close in reverse order.
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;
    ~Sample() { ProfilerUtility::EndSample(); }
};

// Whatever Find gives at this node wins over matches further down; otherwise the children are
// searched depth first, in order. Without includeInactive an inactive hit does not end the search,
// and an inactive child is skipped with everything below it.
Transform* FindDeep(Transform& node, std::string_view name, bool includeInactive) {
    if (Transform* found = node.Find(name); found && (includeInactive || found->Owner().ActiveSelf()))
        return found;
    // A copy: nothing here changes the tree, but the list may not be held across calls.
    const std::vector<Transform*> children = node.Children();
    for (Transform* child : children) {
        if (!includeInactive && !child->Owner().ActiveSelf())
            continue;
        if (Transform* found = FindDeep(*child, name, includeInactive))
            return found;
    }
    return nullptr;
}

// Inactive children are included. An object without a node gives null, and an empty child name
// gives the object's own node.
Transform* ChildOf(const Ref<Object>& obj, std::string_view childName, bool isDeep) {
    return GetChildByName(NodeOf(obj), childName, true, isDeep);
}

// Matches the exact type name only, so a base class name finds nothing; the first match in
// component order wins.
Component* ComponentNamed(const Transform& child, std::string_view typeName) {
    for (Component* component : child.Owner().Components()) {
        if (component->Type().Name == typeName)
            return component;
    }
    return nullptr;
}

// By the script's class, which may also be an interface.
Component* ComponentOf(const Transform& child, const Binding::ClassInfo& type) {
    Binding::Registry& registry = Binding::Registry::Of(type);
    for (Component* component : child.Owner().Components()) {
        // IsA also accepts derived classes and implementers, unlike ComponentNamed. Components
        // without a class in the registry are passed over.
        if (const Binding::Type found = registry.ClassOf(*component); found && found->IsA(type))
            return component;
    }
    return nullptr;
}

// Looks in the registry that anyClass belongs to, so that the answer can be compared with anyClass
// itself.
Binding::Type ClassOfEngineType(const Binding::ClassInfo& anyClass, const std::type_info& type) {
    return Binding::Registry::Of(anyClass).Find(type);
}

// Nil, or an engine object that has been destroyed.
bool IsMissing(const Binding::Value& obj) {
    if (obj.IsNil())
        return true;
    const Binding::Type type = obj.ClassOf();
    // A destroyed engine object still has its class, but its reference converts to empty. Values
    // whose class has no engineType count as present.
    return type && type->engineType && !obj.To<Ref<Object>>();
}

[[noreturn]] void ThrowBadAxis(std::string_view kind) {
    throw Support::RangeError(fmt::format("Invalid {} index!", kind));
}

// The component that the code names, and whether it adds, multiplies or sets.
template <class Vector>
void ChangeComponents(Vector& v, float val, int axisIndex, int components, std::string_view kind) {
    // The last two digits name the component and the hundreds the operation: 1 sets y, 102 adds to
    // z, 201 multiplies y.
    const int axis = axisIndex % 100;
    const int operation = axisIndex / 100;
    // Tested before v is indexed, so a bad code changes nothing. For a Vector2, 2 and 102 are out
    // of range, and from 300 on there is no operation.
    if (axisIndex < 0 || axis >= components || operation > 2)
        ThrowBadAxis(kind);
    float& component = v[axis];
    component = operation == 0 ? val : operation == 1 ? component + val : component * val;
}

}  // namespace

Transform* GetChildByName(const Ref<Transform>& trs, std::string_view childName, bool includeInactive,
                          bool isDeep) {
    const Sample sample("ObjectExtension.GetChildByName");
    if (!trs)
        return nullptr;
    // An empty name means the node itself.
    if (childName.empty())
        return trs.Get();
    // includeInactive counts only for the deep search; the shallow one returns what Find gives,
    // active or not.
    return isDeep ? FindDeep(*trs, childName, includeInactive) : trs->Find(childName);
}

// Takes a game object or one of its components, and then acts on the owner. SetActive is called
// only on a real change of the object's own flag.
void SetVisible(const Ref<Object>& obj, bool visible) {
    GameObject* object = Engine::Cast<GameObject>(obj.Get());
    if (auto* component = Engine::Cast<Component>(obj.Get()))
        object = &component->Owner();
    if (object && !object->IsDestroyed() && object->ActiveSelf() != visible)
        object->SetActive(visible);
}

// Objects that are neither component nor game object, such as assets, have no node and give null.
Transform* NodeOf(const Ref<Object>& obj) {
    if (!obj)
        return nullptr;
    if (auto* component = Engine::Cast<Component>(obj.Get()))
        return &component->Node();
    if (auto* object = Engine::Cast<GameObject>(obj.Get()))
        return &object->Node();
    return nullptr;
}

Component* FindChildComponentByName(const Ref<Object>& obj, std::string_view childName,
                                    std::string_view typeName, bool isDeep) {
    const Sample sample("ObjectExtension.FindChildComponentByName");
    Transform* child = ChildOf(obj, childName, isDeep);
    // Without a type name the child's Transform is the answer, being a component itself.
    if (!child || typeName.empty())
        return child;
    return ComponentNamed(*child, typeName);
}

Component* FindChildComponentByType(const Ref<Object>& obj, std::string_view childName,
                                    Binding::Type compType, bool isDeep) {
    const Sample sample("ObjectExtension.FindChildComponentByType");
    Transform* child = ChildOf(obj, childName, isDeep);
    // A missing type gives the Transform here, whereas FindChildObjectByType gives null.
    if (!child || !compType)
        return child;
    return ComponentOf(*child, *compType);
}

Object* FindChildObjectByName(const Ref<Object>& obj, std::string_view childName, std::string_view typeName,
                              bool isDeep) {
    const Sample sample("ObjectExtension.FindChildObjectByName");
    Transform* child = ChildOf(obj, childName, isDeep);
    // "transform" and "gameObject" are spelled as script properties and are handled before
    // component type names are compared.
    if (!child || typeName.empty() || typeName == "transform")
        return child;
    if (typeName == "gameObject")
        return &child->Owner();
    return ComponentNamed(*child, typeName);
}

Object* FindChildObjectByType(const Ref<Object>& obj, std::string_view childName, Binding::Type compType,
                              bool isDeep) {
    const Sample sample("ObjectExtension.FindChildObjectByType");
    Transform* child = ChildOf(obj, childName, isDeep);
    if (!child || !compType)
        return nullptr;
    // A game object is not in its own component list, so this class has to be answered before
    // ComponentOf runs.
    if (compType == ClassOfEngineType(*compType, typeid(GameObject)))
        return &child->Owner();
    if (compType == ClassOfEngineType(*compType, typeid(Transform)))
        return child;
    return ComponentOf(*child, *compType);
}

bool CompareType(const Binding::Value& obj, std::string_view typeName, bool checkSuper) {
    if (IsMissing(obj) || typeName.empty())
        return false;
    // Lower case "object" accepts any value that is not missing; "Object" below stands for
    // Engine.Object alone.
    if (typeName == "object")
        return true;
    // Without checkSuper the step sets type to null, so only the value's own class is tested; with
    // it the loop climbs the parents.
    for (Binding::Type type = obj.ClassOf(); type; type = checkSuper ? type->Parent() : nullptr) {
        // Other names are compared with the short name, so a name with its namespace does not
        // match.
        if (typeName == "Object" ? type->name == "Engine.Object" : type->ShortName() == typeName)
            return true;
    }
    return false;
}

bool CompareType(const Binding::Value& obj, Binding::Type compType, bool checkSuper) {
    const Binding::Type type = obj.ClassOf();
    if (IsMissing(obj) || !type || !compType)
        return false;
    return checkSuper ? type == compType : type != compType && type->IsA(*compType);
}

// Game objects are copied under the parent. Assets go through CopyAsset, where the parent plays no
// part. For a component the whole owner is copied and the matching component of the copy is
// returned.
Ref<Object> Instantiate(const Ref<Object>& obj, const Ref<Transform>& parent) {
    if (auto* object = Engine::Cast<GameObject>(obj.Get()))
        return Engine::Instantiate(*object, parent.Get());
    auto* component = Engine::Cast<Component>(obj.Get());
    if (!component)
        return obj ? Engine::CopyAsset(*obj) : nullptr;
    const auto& originals = component->Owner().Components();
    // The position identifies the component even when the object has several of one type: the
    // third original, index 2, maps to index 2 of the copy.
    const auto at = std::ranges::find(originals, component) - originals.begin();
    const Ref<GameObject> copy = Engine::Instantiate(component->Owner(), parent.Get());
    // The bound covers a copy with fewer components than the original, which gives null.
    return copy && at < static_cast<std::ptrdiff_t>(copy->Components().size()) ? copy->Components()[at]
                                                                               : nullptr;
}

Quaternion GetQuaternion(float x, float y, float z) {
    return Engine::FromEuler({x, y, z});
}

Quaternion GetQuaternion(Vector3 angles) {
    return Engine::FromEuler(angles);
}

// Works on a copy, as the other overloads do: the caller has to store the result.
Vector2 ChangeAxis(Vector2 v, float val, int axisIndex) {
    ChangeComponents(v, val, axisIndex, 2, "Vector2");
    return v;
}

Vector3 ChangeAxis(Vector3 v, float val, int axisIndex) {
    ChangeComponents(v, val, axisIndex, 3, "Vector3");
    return v;
}

Quaternion ChangeAxis(Quaternion q, float val, int axisIndex) {
    // Indices 0 to 3 mean x, y, z, w here, while the Quaternion returned below is built with w
    // first.
    Engine::Vector4 components(q.x, q.y, q.z, q.w);
    ChangeComponents(components, val, axisIndex, 4, "Quaternion");
    // Component by component: the rotation is not normalised.
    return {components.w, components.x, components.y, components.z};
}

// Pairs for any node. Those with a setter must go through it, while LocalScale and LocalRotation
// are plain fields and are assigned directly.
const NodeProperty<Transform, Vector3> Position{[](const Transform& t) { return t.Position(); },
                                                [](Transform& t, Vector3 v) { t.SetPosition(v); }};
const NodeProperty<Transform, Vector3> LocalPosition{[](const Transform& t) { return t.LocalPosition(); },
                                                     [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }};
const NodeProperty<Transform, Vector3> EulerAngles{[](const Transform& t) { return t.EulerAngles(); },
                                                   [](Transform& t, Vector3 v) { t.SetEulerAngles(v); }};
const NodeProperty<Transform, Vector3> LocalEulerAngles{
    [](const Transform& t) { return t.LocalEulerAngles(); },
    [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }};
const NodeProperty<Transform, Vector3> LocalScale{[](const Transform& t) { return t.LocalScale; },
                                                  [](Transform& t, Vector3 v) { t.LocalScale = v; }};
const NodeProperty<Transform, Quaternion> Rotation{[](const Transform& t) { return t.Rotation(); },
                                                   [](Transform& t, Quaternion q) { t.SetRotation(q); }};
const NodeProperty<Transform, Quaternion> LocalRotation{
    [](const Transform& t) { return t.LocalRotation; },
    [](Transform& t, Quaternion q) { t.LocalRotation = q; }};

// From here on the pairs are typed for RectTransform, so a plain Transform cannot be passed with
// them.
const NodeProperty<RectTransform, Vector2> AnchoredPosition{
    [](const RectTransform& t) { return t.AnchoredPosition; },
    [](RectTransform& t, Vector2 v) { t.AnchoredPosition = v; }};
const NodeProperty<RectTransform, Vector3> AnchoredPosition3D{
    [](const RectTransform& t) { return t.AnchoredPosition3D(); },
    [](RectTransform& t, Vector3 v) { t.SetAnchoredPosition3D(v); }};
const NodeProperty<RectTransform, Vector2> SizeDelta{[](const RectTransform& t) { return t.SizeDelta; },
                                                     [](RectTransform& t, Vector2 v) { t.SizeDelta = v; }};
const NodeProperty<RectTransform, Vector2> Pivot{[](const RectTransform& t) { return t.Pivot; },
                                                 [](RectTransform& t, Vector2 v) { t.Pivot = v; }};
const NodeProperty<RectTransform, Vector2> AnchorMin{[](const RectTransform& t) { return t.AnchorMin; },
                                                     [](RectTransform& t, Vector2 v) { t.AnchorMin = v; }};
const NodeProperty<RectTransform, Vector2> AnchorMax{[](const RectTransform& t) { return t.AnchorMax; },
                                                     [](RectTransform& t, Vector2 v) { t.AnchorMax = v; }};
// The offsets are read and written through methods, unlike SizeDelta and the anchors, which are
// fields.
const NodeProperty<RectTransform, Vector2> OffsetMin{[](const RectTransform& t) { return t.OffsetMin(); },
                                                     [](RectTransform& t, Vector2 v) { t.SetOffsetMin(v); }};
const NodeProperty<RectTransform, Vector2> OffsetMax{[](const RectTransform& t) { return t.OffsetMax(); },
                                                     [](RectTransform& t, Vector2 v) { t.SetOffsetMax(v); }};

// Takes both corners as plain numbers. Each corner is a separate Set, so a missing t is treated
// just as Set treats it.
void SetAnchorMinMax(const Ref<RectTransform>& t, float xMin, float yMin, float xMax, float yMax) {
    Set(AnchorMin, t, {xMin, yMin});
    Set(AnchorMax, t, {xMax, yMax});
}

// The arguments run as in SetAnchorMinMax: x and y of the minimum, then x and y of the maximum.
void SetOffsetMinMax(const Ref<RectTransform>& t, float xMin, float yMin, float xMax, float yMax) {
    Set(OffsetMin, t, {xMin, yMin});
    Set(OffsetMax, t, {xMax, yMax});
}

}  // namespace Game::ObjectExtension
