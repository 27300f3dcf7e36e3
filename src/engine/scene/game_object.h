#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Engine {

class RectTransform;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kInterfaceLayer = 5;

// A named thing in a scene: a node in the scene's tree, and components. One that is in no scene is a
// template: it is never active, and exists to be copied (see templates.h).
class GameObject final : public Object {
    ENGINE_OBJECT(GameObject, Object);

    // A new, active object at the root of the scene.
    static Ref<GameObject> Create(std::string name = "New Game Object");
    // The first active object of that name, at any depth; "a/b" is the child b of such an a.
    static GameObject* Find(std::string_view path);

    int Layer = kDefaultLayer;  // 0 to 31
    std::string Tag = "Untagged";
    // A hidden root is left out of Scenes::Roots and survives scene loads: it lives for the whole process.
    bool Hidden = false;

    // Whether its layer is one of those whose bits are set.
    bool IsInLayers(int mask) const { return (static_cast<unsigned>(mask) >> (Layer & 31) & 1) != 0; }

    Transform& Node() const { return *mNode; }
    RectTransform* RectNode() const;
    // Replaces a plain node by a rectangle node in the same place. Handles on the old node go dead.
    RectTransform& EnsureRectNode();

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    // Spares it when another scene is loaded, as long as it is a root.
    void KeepAcrossScenes() { mKept = true; }

    // On an active object the component is woken before this returns. Throws ArgumentError for a type
    // that cannot be made.
    Component& AddComponent(const TypeInfo& type);
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(T::StaticType()));
    }
    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    // The node first, then in the order added. Copy it before calling anything that may change it.
    const std::vector<Component*>& Components() const { return mComponents; }

    // The lookups give the first match, derived classes included, or null.
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(std::string_view typeName) const;
    // These three start with the object itself. Children are searched depth first.
    Component* GetComponentInParent(const TypeInfo& type) const;
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
    std::vector<Component*> GetComponentsInChildren(const TypeInfo& type, bool includeInactive = false) const;

    // T may also be an interface that is no Object.
    template <class T>
    T* GetComponent() const {
        for (Component* component : mComponents) {
            if (T* match = dynamic_cast<T*>(component))
                return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return Matching<T>(mComponents);
    }
    template <class T>
    T* GetComponentInParent() const {
        return static_cast<T*>(GetComponentInParent(T::StaticType()));
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return Matching<T>(GetComponentsInChildren(Component::StaticType(), includeInactive));
    }

    // Offers the message to each behaviour of an active object. False when none has the method.
    bool SendMessage(std::string_view method, const std::string& text);

private:
    friend class Component;
    friend class Scenes;
    friend class Transform;
    friend class TreeBuilder;

    explicit GameObject(std::string name);

    template <class T>
    static std::vector<T*> Matching(const std::vector<Component*>& components) {
        std::vector<T*> matches;
        for (Component* component : components) {
            if (T* match = dynamic_cast<T*>(component))
                matches.push_back(match);
        }
        return matches;
    }

    void TearDown() override;
    bool IsKeptByHandles() const override;

    void SetSceneRoot(bool sceneRoot);
    bool IsInScene() const;
    void RefreshActive();
    void RefreshActiveFlags(std::vector<Component*>& affected);
    static void SyncComponents(const std::vector<Component*>& components);

    Transform* mNode;
    std::vector<Component*> mComponents;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mSceneRoot = false;
    bool mKept = false;
};

}  // namespace Engine
