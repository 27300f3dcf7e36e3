/*
 * Gives callers one set of static functions over the loader, the pool and the dependency record. A
 * request goes through Request, which asks the record about the path and then hands the loader the
 * path, its archive list, the hold time and the callback. The result comes back through that
 * callback, wrapped where the caller wants a path or a scene copy instead of the main object.
 * Lookups by logical path start no load: the record names the asset's own archive, and the pool's
 * list for it is searched. GetAssetRecord feeds the record that both ways depend on.
 */
#include "asset/asset_manager.h"

#include <algorithm>

#include "asset/assembly/component_assembler.h"
#include "asset/loader/asset_loader.h"
#include "asset/pool/asset_pool.h"
#include "asset/pool/asset_record.h"
#include "asset/release/auto_releasers.h"
#include "engine/assets/material.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/error.h"

namespace Game {

using Engine::GameObject;
using Engine::Ref;
using Engine::Shader;

namespace {

// Callers of GetInstance share ownership, so an instance can outlive its place here after Dispose.
std::shared_ptr<AssetManager> sInstance;
bool sAssetRecordLoaded = false;  // main thread

// Null for an asset without archives.
const std::string* OwnArchiveOf(const std::string& path) {
    // Dependencies come first, so for the list {shared, atlas, own} back() is "own". The result
    // points into the record's list and is not a copy.
    const PhysicalPaths physicalPaths = AssetRecord::Instance().GetDependentPhysicalPaths(path);
    return physicalPaths->empty() ? nullptr : &physicalPaths->back();  // the record keeps the list
}

// A path that the record refuses gets nil at once; the log line names the script's call.
void Request(std::string_view call, const std::string& path, int holdTime, ObjectCallback callback) {
    if (!AssetRecord::Instance().HasAsset(path)) {
        Engine::LogWarning(
            fmt::format("{} refused \"{}\": the dependency record has no such asset", call, path));
        // The callback runs before the request function returns, so a caller has to set up what
        // its callback uses before it makes the request.
        Support::RunOnce(callback, nullptr);
        return;
    }
    AssetLoader::GetInstance().Load(path, AssetRecord::Instance().GetDependentPhysicalPaths(path), holdTime,
                                    std::move(callback));
}

// Hands out the pool's list by reference, so finish with it before anything changes the pool. An
// asset without archives throws here; an archive that is not loaded throws in the pool's lookup.
const ObjectList& ObjectsOf(const std::string& path) {
    const std::string* physicalPath = OwnArchiveOf(path);
    if (!physicalPath)
        throw Support::KeyError("the asset \"{}\" has no archive", path);
    return AssetPool::GetObjectListByPhysicalPath(*physicalPath);
}

// The first match in list order wins. Null entries are passed over before the test runs, so a test
// may use its object unchecked: in {null, "a", "b", "b"} a search for "b" gives the third entry.
template <class Match>
ObjectRef FirstThat(const ObjectList& objects, Match matches) {
    const auto found =
        std::ranges::find_if(objects, [&](const ObjectRef& object) { return object && matches(*object); });
    return found == objects.end() ? nullptr : *found;
}

ObjectRef FirstNamed(const ObjectList& objects, const std::string& name) {
    return FirstThat(objects, [&](const Engine::Object& object) { return object.Name() == name; });
}

}  // namespace

std::shared_ptr<AssetManager> AssetManager::GetInstance() {
    if (!sInstance) {
        sInstance = std::make_shared<AssetManager>();
        // Called for its side effect, which is to create the loader. The instance is stored first,
        // so a nested GetInstance would find it.
        AssetLoader::GetInstance();
    }
    return sInstance;
}

// The tables are static, so disposing of an older instance empties them for the current one too.
void AssetManager::Dispose() {
    LocalAssetDict.Clear();
    RetryLoadCount.clear();
    LocalAtlasDict.clear();
    // An older instance must not drop its successor. This step comes last because the reset may
    // destroy the object that is running it.
    if (sInstance.get() == this)
        sInstance.reset();
}

// The hooks are statics, so one call serves each image, text and bridge, and a second call stores
// the same functions again.
void AssetManager::InstallLookups() {
    AssetBridge::Parse = ComponentAssembler::Parse;
    Engine::Image::GetMaterial = GetUIAssemblyObject;
    Engine::Image::GetSprite = GetUIAssemblyObject;
    Engine::Text::GetFont = GetUIAssemblyObject;
}

void AssetManager::GetAssetRecord(Support::Action callback) {
    using Record = const AssetRecordScriptableObject*;
    // Holds the caller's callback by value, because this function has returned long before the
    // second record arrives.
    const auto onSecond = [callback = std::move(callback)](Record record) {
        OnAssetRecordLoaded(record, callback);
    };
    // The first record reports with an empty callback and the second load starts only then.
    // IsAssetRecordLoaded is therefore already true while the second file is still on its way;
    // wait for the callback when both are needed.
    AssetLoader::GetInstance().LoadAssetRecord(ASSET_RECORD_NAME, [onSecond](Record record) {
        OnAssetRecordLoaded(record, {});
        AssetLoader::GetInstance().LoadAssetRecord(ASSET_RECORD_NAME_ACT, onSecond);
    });
}

void AssetManager::OnAssetRecordLoaded(const AssetRecordScriptableObject* record,
                                       const Support::Action& callback) {
    sAssetRecordLoaded = true;
    // Comes before the callback, so that the callback can already resolve paths with this record.
    AssetRecord::Initialize(record);
    if (callback)
        callback();
}

void AssetManager::SetUseCoroutineLoadAB(bool use) {
    // Stored before the loader is told, since its check goes by the switch. Writing the field
    // directly leaves the loader's routine as it was.
    UseCoroutineLoadAB = use;
    AssetLoader::GetInstance().CheckStartLoadAllAssets();
}

void AssetManager::ChangeDeleteAssetInterval(int interval) {
    AssetLoader::DELETE_ASSET_INTERVAL = interval;
}

void AssetManager::DontDestroy(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        AssetRecord::Instance().ChangeMemoryStrategy(path, AssetMemoryMode::PERMANENT);
}

// Differs from GetObject only in the name that a refusal's warning carries. The priority has no
// parameter name because it is not passed on.
void AssetManager::Load(const std::string& path, int holdTime, ObjectCallback callback, int /*priority*/) {
    Request("Load", path, holdTime, std::move(callback));
}

void AssetManager::GetObject(const std::string& path, int holdTime, ObjectCallback callback,
                             int /*priority*/) {
    Request("GetObject", path, holdTime, std::move(callback));
}

void AssetManager::GetAsset(const std::string& path, int holdTime,
                            std::function<void(const std::string&)> callback, int /*priority*/) {
    // Request receives this wrapper, which is never empty, so an empty callback has to be caught
    // inside it. The path is copied because the answer may come frames later.
    auto answer = [path, callback = std::move(callback)](const ObjectRef&) {
        if (callback)
            callback(path);
    };
    Request("GetAsset", path, holdTime, std::move(answer));
}

void AssetManager::GetGameObject(const std::string& path, int holdTime,
                                 std::function<void(Ref<GameObject>)> callback, int /*priority*/) {
    // Three outcomes: a template gives a copy, a null object gives the callback a null reference,
    // and an object of another kind ends in the log without a callback.
    auto answer = [path, callback = std::move(callback)](const ObjectRef& main) {
        Ref<GameObject> copy;
        if (const auto original = Engine::Cast<GameObject>(main)) {
            copy = Engine::Instantiate(*original);
            // The releaser goes on before the caller sees the copy. Loading takes no reference, so
            // without it the archives could be unloaded under a living copy once the hold time is
            // over.
            AddAssetAutoReleaser(*copy, path);
        } else if (main) {
            Engine::LogError("资源不是GameObject, 路径:" + path + ", obj名字:" + main->Name());
            return;
        }
        if (callback)
            callback(copy);
    };
    Request("GetGameObject", path, holdTime, std::move(answer));
}

void AssetManager::AddAssetAutoReleaser(GameObject& go, const std::string& path) {
    go.AddComponent<AssetAutoReleaser>().Add(path);
}

bool AssetManager::HasAsset(const std::string& path) {
    return AssetRecord::Instance().HasAsset(path);
}

bool AssetManager::IsAssetRecordLoaded() {
    return sAssetRecordLoaded;
}

std::vector<std::string> AssetManager::GetDependentPhysicalPaths(const std::string& path) {
    return *AssetRecord::Instance().GetDependentPhysicalPaths(path);
}

// An asset without archives counts as not loaded, where ObjectsOf would throw, so this can be
// asked before a lookup.
bool AssetManager::PoolHasAssetByLogicPath(const std::string& path) {
    const std::string* physicalPath = OwnArchiveOf(path);
    return physicalPath && AssetPool::HasAsset(*physicalPath);
}

bool AssetManager::PoolHasAssetByPhysicalPath(const std::string& physicalPath) {
    return AssetPool::HasAsset(physicalPath);
}

// Returns a copy of the list, which later changes in the pool do not alter.
ObjectList AssetManager::GetObjectListByLogicPath(const std::string& path) {
    return ObjectsOf(path);
}

ObjectList AssetManager::GetObjectListByPhysicalPath(const std::string& physicalPath) {
    return AssetPool::GetObjectListByPhysicalPath(physicalPath);
}

ObjectRef AssetManager::GetSubObject(const std::string& path, const std::string& name) {
    return FirstNamed(ObjectsOf(path), name);
}

ObjectRef AssetManager::GetSubObject(const Engine::TypeInfo& type, const std::string& path,
                                     const std::string& name) {
    // Types are compared by address, so an object of a derived class does not match. If a texture
    // and a sprite are both named "icon", asking for the sprite type skips the texture, while the
    // lookup by name alone takes whichever comes first.
    return FirstThat(ObjectsOf(path), [&](const Engine::Object& object) {
        return &object.Type() == &type && (name.empty() || object.Name() == name);
    });
}

ObjectRef AssetManager::GetSubObjectByPhysicalPath(const std::string& physicalPath, const std::string& name) {
    return FirstNamed(AssetPool::GetObjectListByPhysicalPath(physicalPath), name);
}

std::vector<std::string> AssetManager::GetSubObjectNames(const std::string& path) {
    std::vector<std::string> names;
    for (const ObjectRef& object : ObjectsOf(path)) {
        // Skipped nulls shift the positions: {"a", null, "b"} gives two names, so an index here
        // need not fit the object list.
        if (object)
            names.push_back(object->Name());
    }
    return names;
}

// Unlike the pool lookups, an unknown path gives null and does not throw.
ObjectRef AssetManager::GetLoadAssetObject(const std::string& path, const std::string& name) {
    const auto atlas = LocalAtlasDict.find(path);
    return atlas == LocalAtlasDict.end() ? nullptr : FirstNamed(atlas->second, name);
}

ObjectRef AssetManager::GetUIAssemblyObject(const std::string& key) {
    return AssetPool::GetObject(key);
}

// The same lookup as GetUIAssemblyObject; Tokens::Object comes through here.
ObjectRef AssetManager::GetAssemblyObject(const std::string& key) {
    return AssetPool::GetObject(key);
}

Ref<Shader> AssetManager::GetShader(const std::string& shaderName) {
    return AssetPool::GetShader(shaderName);
}

Ref<Shader> AssetManager::GetShader(const std::string& fileName, const std::string& shaderName) {
    return AssetPool::GetShader(fileName, shaderName);
}

Ref<Shader> AssetManager::GetAssemblyShader(const std::string& fileName, const std::string& shaderName) {
    return AssetPool::GetShader(fileName, shaderName);
}

std::map<std::string, std::vector<std::string>> AssetManager::GetAssetDict() {
    return AssetPool::GetAssetDict();
}

// A reference to the pool's own set, unlike the two maps beside it, which are copies. Copy it
// before releasing or unloading inside a loop over it.
const Support::TextSet& AssetManager::GetZeroReferenceAssetSet() {
    return AssetPool::GetZeroReferenceAssetSet();
}

std::map<std::string, int> AssetManager::GetAssetReferenceCountDict() {
    return AssetPool::GetAssetReferenceCountDict();
}

void AssetManager::IncreaseReferenceCount(const std::string& path) {
    AssetPool::IncreaseReferenceCount(path);
}

void AssetManager::DecreaseReferenceCount(const std::string& path) {
    AssetPool::DecreaseReferenceCount(path, false);
}

void AssetManager::ReleaseByPhysicalPath(const std::string& physicalPath, const std::string& parentPath) {
    AssetPool::DecreaseReferenceCountByPhysicalPath(physicalPath, parentPath, 0, false);
}

void AssetManager::UnloadUnusedAssets(bool callResourcesUnload) {
    // The pool lets go of its archives first, so that the engine's pass can also free what they
    // held.
    AssetPool::DeleteZeroReferencedAsset(true);
    if (callResourcesUnload)
        Engine::Runtime::Get().UnloadUnusedAssets();
}

}  // namespace Game
