// Reading and copying work alike: first all objects and components are made, outside the scene; then
// their members are filled, so that references may point anywhere in the tree.

#include "engine/scene/templates.h"

#include <algorithm>
#include <unordered_map>

#include "engine/runtime/engine_log.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "support/error.h"
#include "support/json.h"

namespace Engine {

using Support::FindMember;
using Support::FormatError;
using Support::Json;
using Support::MemberOr;

// The reader and the copier go through this class because, as a friend of GameObject, it reaches
// the private constructor and the scene functions.
class TreeBuilder {
public:
    static Ref<GameObject> NewObject(std::string name, Transform* parent) {
        Ref<GameObject> object = new GameObject(std::move(name));
        object->Node().Attach(parent);
        return object;
    }

    // Moves a finished tree from outside the scene into it. A null parent makes it a scene root;
    // any other must be in the scene and not dying, which is checked before the tree is touched.
    static void PutInScene(GameObject& root, Transform* parent) {
        if (parent && (parent->Owner().IsDying() || !parent->Owner().IsInScene()))
            throw Support::ArgumentError("'{}' can only be copied below an object of the scene", root.Name());
        root.Node().CheckDepthBelow(parent);
        root.Node().Attach(parent);
        root.SetSceneRoot(parent == nullptr);
        // Comes last, because whether the tree is active depends on the place it has just been
        // given.
        root.RefreshActive();
    }
};

namespace {

// A missing member counts as an empty list, while one of another kind throws. The empty list is
// static because a reference to it is returned.
const Json& ArrayMember(const Json& object, const char* key) {
    static const Json kEmpty = Json::array();
    const Json* member = FindMember(object, key);
    if (member && !member->is_array())
        Support::ThrowWrongKind(key, *member);
    return member ? *member : kEmpty;
}

// Call it after the members were asked for, since it compares the keys with the names that the
// fields know by then. The source must be a JSON object.
void WarnOfUnknownMembers(const Json& source, const Fields& fields, const Object& object,
                          std::initializer_list<std::string_view> alsoKnown) {
    for (const auto& [key, value] : source.get_ref<const Json::object_t&>()) {
        if (std::ranges::count(fields.Names(), key) == 0 && std::ranges::count(alsoKnown, key) == 0)
            LogWarning(fmt::format("'{}': {} has no member \"{}\"", object.Name(), object.Type().Name, key));
    }
}

// Builds trees in two passes: Add makes the objects and notes each component with its JSON, and
// Finish fills them. The notes point into the trees given to Add, so these must outlive Finish.
class TreeReader final : Fields::Links {
public:
    explicit TreeReader(const AssetResolver& findAsset) : mFindAsset(findAsset) {}

    // After a failure. A tree that refers to its own root would otherwise hold itself.
    ~TreeReader() override {
        for (const Ref<GameObject>& root : mRoots)
            DestroyNow(root);
    }

    void Add(const Json& tree) { mRoots.push_back(MakeObject(tree, nullptr, 1)); }

    std::vector<Ref<GameObject>> Finish() {
        for (const auto& [component, source] : mUnfilled) {
            // A path without a leading slash starts at the root of the tree that this component is
            // in.
            mRoot = &component->Node().Root();
            Fill(*component, *source);
        }
        // Leaves mRoots empty, so the destructor has nothing to destroy after a success.
        return std::exchange(mRoots, {});
    }

private:
    Ref<GameObject> MakeObject(const Json& tree, Transform* parent, int depth) {
        if (!tree.is_object() || depth > Transform::kMaxDepth)
            throw FormatError("a node is not an object, or is nested too deep");
        Ref<GameObject> object = TreeBuilder::NewObject(MemberOr(tree, "name", ""), parent);
        // Set before ReadPlacement reads "layer" on top of it: below a parent on layer 5, a child
        // that names no layer is on 5 too.
        object->Layer = parent ? parent->Owner().Layer : kDefaultLayer;
        // The plain node is replaced before any child hangs on it. Its rectangle members are
        // filled in Finish, like those of a component.
        if (const Json* rect = FindMember(tree, "rect"))
            mUnfilled.emplace_back(&object->EnsureRectNode(), rect);
        for (const Json& source : ArrayMember(tree, "components"))
            MakeComponent(*object, source);
        // Must follow the "rect" step, which decides how the position is read, and precede the
        // children, which take over the layer.
        ReadPlacement(*object, tree);
        for (const Json& child : ArrayMember(tree, "children"))
            MakeObject(child, &object->Node(), depth + 1);
        return object;
    }

    // An unknown type is logged and left out, and the rest of the tree still loads. The object is
    // in no scene yet, so nothing is woken before its members are filled.
    void MakeComponent(GameObject& object, const Json& source) {
        const std::string typeName = MemberOr(source, "type", "");
        if (const TypeInfo* type = FindComponentType(typeName))
            mUnfilled.emplace_back(&object.AddComponent(*type), &source);
        else
            LogError(fmt::format("'{}': there is no component type \"{}\"", object.Name(), typeName));
    }

    void ReadPlacement(GameObject& object, const Json& tree) {
        bool active = true;
        Vector3 position{0}, angles{0};
        Fields fields(tree, *this);
        fields("active", active);
        fields("layer", object.Layer);
        fields("tag", object.Tag);
        fields("position", position);
        fields("rotation", angles);
        fields("scale", object.Node().LocalScale);
        // MakeObject reads the four names listed here itself, so the fields do not know them.
        WarnOfUnknownMembers(tree, fields, object, {"name", "rect", "components", "children"});

        object.SetActive(active);
        object.Node().SetLocalEulerAngles(angles);
        if (RectTransform* rect = object.RectNode())
            rect->SetAnchoredPosition3D(position);
        else
            object.Node().SetLocalPosition(position);
    }

    // Adds the component's type and object name to a FormatError, including one thrown by Load for
    // a bad reference; other errors pass unchanged.
    void Fill(Component& component, const Json& source) {
        try {
            bool enabled = true;
            Fields fields(source, *this);
            fields("enabled", enabled);
            component.SetEnabled(enabled);
            component.Describe(fields);
            WarnOfUnknownMembers(source, fields, component, {"type"});
        } catch (const FormatError& error) {
            throw FormatError("{} of '{}': {}", component.Type().Name, component.Name(), error.what());
        }
    }

    // For "/Menu/Title" the root is "Menu" and the rest "Title"; for "/Menu" the rest is empty.
    // Only roots of this reader are searched, and the first with a matching name decides.
    Transform* FindNode(std::string_view path) const {
        if (!path.starts_with('/'))
            return mRoot->Find(path);
        const std::string_view name = path.substr(1, path.find('/', 1) - 1);
        for (const Ref<GameObject>& root : mRoots) {
            if (root->Name() == name)
                return root->Node().Find(path.substr(std::min(path.size(), name.size() + 2)));
        }
        return nullptr;
    }

    void Save(const Ref<Object>&, Json&) override {}

    // A name with "#" means a node of the trees being read, any other an asset. An empty name, or
    // having no resolver, gives an empty reference, but a node that is not found throws.
    Ref<Object> Load(const Json& value, const TypeInfo& wanted) override {
        if (!value.is_string())
            throw FormatError("expected the name of a node or an asset");
        const std::string_view name = value.get_ref<const std::string&>();
        if (!name.starts_with('#'))
            return mFindAsset && !name.empty() ? mFindAsset(name, wanted) : nullptr;

        const Transform* node = FindNode(name.substr(1));
        // True when a GameObject or plain Object is wanted; otherwise the node's object is
        // searched for a component of the wanted type.
        if (node && GameObject::StaticType().IsA(wanted))
            return &node->Owner();
        if (Component* component = node ? node->Owner().GetComponent(wanted) : nullptr)
            return component;
        throw FormatError("there is no {} at \"{}\"", wanted.Name, name);
    }

    const AssetResolver& mFindAsset;
    std::vector<Ref<GameObject>> mRoots;
    std::vector<std::pair<Component*, const Json*>> mUnfilled;
    Transform* mRoot = nullptr;  // of the component being filled
};

// Copies a tree by letting each component describe itself into JSON and the new one read that
// back. References travel as indexes into mLinked, so they need no name or path.
class TreeCopier final : Fields::Links {
public:
    Ref<GameObject> Copy(const GameObject& original) {
        Ref<GameObject> copy = CopyObjects(original, nullptr);
        // Starts only when the whole tree is copied, since Save must find the copy of whatever
        // object a member refers to.
        for (const auto& [from, to] : mComponents) {
            Json values = Json::object();
            Fields saving(&values, *this);
            from->Describe(saving);
            Fields loading(values, *this);
            to->Describe(loading);
        }
        return copy;
    }

private:
    Ref<GameObject> CopyObjects(const GameObject& original, Transform* parent) {
        Ref<GameObject> copy = TreeBuilder::NewObject(original.Name(), parent);
        copy->Layer = original.Layer;
        copy->Tag = original.Tag;
        copy->SetActive(original.ActiveSelf());
        mCopies[&original] = copy.Get();
        for (Component* component : original.Components()) {
            Component& added = copy->AddComponent(component->Type());
            // Copied by hand, as the enabled state is handled apart from Describe, just as in
            // TreeReader::Fill.
            added.SetEnabled(component->Enabled());
            mCopies[component] = &added;
            mComponents.emplace_back(component, &added);
        }
        for (const Transform* child : original.Node().Children())
            CopyObjects(child->Owner(), &copy->Node());
        return copy;
    }

    // The first reference saved becomes 0, the next 1, and so on across all components. One to
    // something inside the tree is turned to its copy; one to an asset or an outside object stays
    // as it is, and so does an empty one.
    void Save(const Ref<Object>& object, Json& value) override {
        const auto copy = mCopies.find(object.Get());
        value = mLinked.size();
        mLinked.push_back(copy == mCopies.end() ? object : copy->second);
    }

    // The number was written by Save for the same member, so neither the range nor the type is
    // checked.
    Ref<Object> Load(const Json& value, const TypeInfo&) override {
        return mLinked[value.get<std::size_t>()];
    }

    std::unordered_map<const Object*, Object*> mCopies;
    std::vector<std::pair<Component*, Component*>> mComponents;
    std::vector<Ref<Object>> mLinked;
};

}  // namespace

Ref<GameObject> ReadTemplate(const Json& tree, const AssetResolver& findAsset) {
    TreeReader reader(findAsset);
    reader.Add(tree);
    return reader.Finish().front();
}

// Absent "objects" is an error, but an empty list is a valid empty scene. All trees are added
// before Finish, so that a "#/" path can lead from one root to another.
std::vector<Ref<GameObject>> ReadSceneObjects(const Json& scene, const AssetResolver& findAsset) {
    if (!FindMember(scene, "objects"))
        throw FormatError("a scene needs \"objects\"");
    TreeReader reader(findAsset);
    for (const Json& tree : ArrayMember(scene, "objects"))
        reader.Add(tree);
    return reader.Finish();
}

Ref<GameObject> Instantiate(const GameObject& original, Transform* parent) {
    Ref<GameObject> copy = TreeCopier().Copy(original);
    // Renamed before it enters the scene, so that components woken there already see the final
    // name, such as "Enemy(Clone)".
    copy->SetName(original.Name() + "(Clone)");
    TreeBuilder::PutInScene(*copy, parent);
    return copy;
}

}  // namespace Engine
