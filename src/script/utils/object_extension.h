#pragma once

// Small operations on scene objects that scripts call, so that a script can find a child or change one
// coordinate in one call. Main thread.
//
// Every operation that takes an object or node accepts a missing or destroyed one: it then does nothing and
// gives nothing. Only a bad axis code is an error.

#include <string_view>

#include "binding/fwd.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Game::ObjectExtension {

// What a per-axis setter does with one component: 0 to 3 set x, y, z or w, 100 to 103 add to it, 200 to
// 203 multiply it. A 2-vector takes x and y, a 3-vector also z, a rotation all four.
enum class TransformAxis : int {
    X = 0,
    Y = 1,
    Z = 2,
    W = 3,
    XAdd = 100,
    YAdd = 101,
    ZAdd = 102,
    WAdd = 103,
    XMul = 200,
    YMul = 201,
    ZMul = 202,
    WMul = 203,
};

// Child lookup and visibility.

// Not deep: the node itself for an empty name, else a direct child of that name or a path "a/b", inactive
// ones included. Deep: that lookup on the node, then on each child in order, depth first; without
// includeInactive an inactive object is neither found nor searched below.
Engine::Transform* GetChildByName(const Engine::Ref<Engine::Transform>& trs, std::string_view childName,
                                  bool includeInactive = false, bool isDeep = false);

// For a scene object or a component (its object); anything else is ignored. Changes the object's own active
// flag only when it differs.
void SetVisible(const Engine::Ref<Engine::Object>& obj, bool visible);

// The node of a node, of a component or of a scene object; null for anything else.
Engine::Transform* NodeOf(const Engine::Ref<Engine::Object>& obj);

// Below the node of obj (inactive children included): the child's node for an empty type name, else its
// first component whose own class has that short name.
Engine::Component* FindChildComponentByName(const Engine::Ref<Engine::Object>& obj,
                                            std::string_view childName, std::string_view typeName,
                                            bool isDeep = false);
// The same with a script's class, derived classes and interfaces included; no class gives the child's node.
Engine::Component* FindChildComponentByType(const Engine::Ref<Engine::Object>& obj,
                                            std::string_view childName, Binding::Type compType,
                                            bool isDeep = false);
// As the component lookups, except that "transform" (or the class of nodes) gives the child's node and
// "gameObject" (or the class of scene objects) its scene object. By class, no class gives nothing.
Engine::Object* FindChildObjectByName(const Engine::Ref<Engine::Object>& obj, std::string_view childName,
                                      std::string_view typeName, bool isDeep = false);
Engine::Object* FindChildObjectByType(const Engine::Ref<Engine::Object>& obj, std::string_view childName,
                                      Binding::Type compType, bool isDeep = false);

// Classes and copies.

// By name: "object" matches anything, "Object" only the engine's base class of objects, any other name a
// class's short name; checkSuper also tries each base class. False for nil, a destroyed object and an empty
// name.
bool CompareType(const Binding::Value& obj, std::string_view typeName, bool checkSuper);
// By class, in its own sense: with checkSuper only the object's class itself matches, without it only a
// class derived from compType (not compType itself). Scripts have no class for the universal type, so no
// class matches every object.
bool CompareType(const Binding::Value& obj, Binding::Type compType, bool checkSuper);

// A copy of a scene object, or of a component's object (giving the copy's matching component), under the
// parent with its local placement, or at the root. Any other object is an asset, copied as
// Engine::CopyAsset does, with no place: a material or a texture, say.
Engine::Ref<Engine::Object> Instantiate(const Engine::Ref<Engine::Object>& obj,
                                        const Engine::Ref<Engine::Transform>& parent);

// Euler angles in degrees.
Engine::Quaternion GetQuaternion(float x, float y, float z);
Engine::Quaternion GetQuaternion(Engine::Vector3 angles);

// Changes one component by an axis code. Throws RangeError "Invalid Vector2 index!" (Vector3, Quaternion)
// for a code that the kind does not take, leaving the value as it was.
Engine::Vector2 ChangeAxis(Engine::Vector2 v, float val, int axisIndex);
Engine::Vector3 ChangeAxis(Engine::Vector3 v, float val, int axisIndex);
Engine::Quaternion ChangeAxis(Engine::Quaternion q, float val, int axisIndex);

// Node setters. Each property has a setter of the whole value, Set<Name>(t, x, y, ...), and a per-axis one,
// Set<Name>ByIndex(t, val, axisIndex), which reads the property, changes one component and writes it back.

template <class Node, class V>
struct NodeProperty {
    using NodeType = Node;
    using ValueType = V;

    V (*get)(const Node&);
    void (*set)(Node&, V);
};

// The name of each is that of its setters; the rotations are quaternions (x, y, z, w).
extern const NodeProperty<Engine::Transform, Engine::Vector3> Position, LocalPosition, EulerAngles,
    LocalEulerAngles, LocalScale;
extern const NodeProperty<Engine::Transform, Engine::Quaternion> Rotation, LocalRotation;
extern const NodeProperty<Engine::RectTransform, Engine::Vector2> AnchoredPosition, SizeDelta, Pivot,
    AnchorMin, AnchorMax, OffsetMin, OffsetMax;
extern const NodeProperty<Engine::RectTransform, Engine::Vector3> AnchoredPosition3D;

template <class Node, class V>
void Set(const NodeProperty<Node, V>& property, const Engine::Ref<Node>& t, V value) {
    if (t)
        property.set(*t, value);
}

template <class Node, class V>
void SetByIndex(const NodeProperty<Node, V>& property, const Engine::Ref<Node>& t, float val, int axisIndex) {
    if (t)
        property.set(*t, ChangeAxis(property.get(*t), val, axisIndex));
}

// The lower corner first, then the upper one.
void SetAnchorMinMax(const Engine::Ref<Engine::RectTransform>& t, float xMin, float yMin, float xMax,
                     float yMax);
void SetOffsetMinMax(const Engine::Ref<Engine::RectTransform>& t, float xMin, float yMin, float xMax,
                     float yMax);

}  // namespace Game::ObjectExtension
