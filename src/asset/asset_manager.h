#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "asset/naming/asset_paths.h"
#include "engine/scene/object.h"
#include "support/event.h"
#include "support/text.h"

namespace Engine {
class GameObject;
class Shader;
}  // namespace Engine

namespace Game {

class AssetRecordScriptableObject;

using ObjectRef = Engine::Ref<Engine::Object>;
using ObjectList = std::vector<ObjectRef>;
using ObjectCallback = std::function<void(ObjectRef)>;

// Lets content name the asset system's components and records. Once, before the first scene.
void RegisterAssetTypes();

// Requests take one of these, but are served first in, first out.
struct AssetPriority {
    static constexpr int LOW = 0;
    static constexpr int MEDIUM = 5;
    static constexpr int HIGH = 10;
};

// The one door to the asset system; asset/pool/asset_names.h explains its terms. Main thread only, apart
// from what AssetPaths says.
//
// Loading takes no reference. What nobody references is unloaded `holdTime` seconds after its request
// completed, so keep an asset with IncreaseReferenceCount or a releaser.
class AssetManager : public AssetPaths {
public:
    static constexpr const char* ASSET_RECORD_NAME = "_resources.asset";
    static constexpr const char* ASSET_RECORD_NAME_ACT = "_resources_act.asset";

    // Starts the loader on first use.
    static std::shared_ptr<AssetManager> GetInstance();
    // The dependency record and the switches below stay.
    void Dispose();

    // Has templates and interface components take their assets from the pool.
    static void InstallLookups();

    // Loads both record files. The callback runs even if neither can be read.
    static void GetAssetRecord(Support::Action callback);
    static void OnAssetRecordLoaded(const AssetRecordScriptableObject* record,
                                    const Support::Action& callback);

    static void SetUseCoroutineLoadAB(bool use);
    static void ChangeDeleteAssetInterval(int interval);
    // The archives of these assets are never swept.
    static void DontDestroy(const std::vector<std::string>& paths);

    // ---- Requests. A callback may be empty. It runs in a later frame, with nothing when the asset could
    // not be loaded; for a path that fails HasAsset it runs at once, and a warning names the call.

    static void Load(const std::string& path, int holdTime, ObjectCallback callback,
                     int priority = AssetPriority::MEDIUM);
    static void GetObject(const std::string& path, int holdTime, ObjectCallback callback,
                          int priority = AssetPriority::MEDIUM);
    // Answers with the path, whatever became of the request; look the objects up below.
    static void GetAsset(const std::string& path, int holdTime,
                         std::function<void(const std::string&)> callback,
                         int priority = AssetPriority::MEDIUM);
    // Answers with a copy of the template, which holds the archives for as long as it lives. An asset that
    // is no template is logged and gets no answer.
    static void GetGameObject(const std::string& path, int holdTime,
                              std::function<void(Engine::Ref<Engine::GameObject>)> callback,
                              int priority = AssetPriority::MEDIUM);
    static void AddAssetAutoReleaser(Engine::GameObject& go, const std::string& path);

    // ---- Queries. None starts a load.

    static bool HasAsset(const std::string& path);
    // Whether a record file has reported yet, with a record or without. It stays so across restarts, as the
    // record does.
    static bool IsAssetRecordLoaded();
    // Dependencies first, the asset's own archive last.
    static std::vector<std::string> GetDependentPhysicalPaths(const std::string& path);
    static bool PoolHasAssetByLogicPath(const std::string& path);
    static bool PoolHasAssetByPhysicalPath(const std::string& physicalPath);

    // These throw KeyError unless the archive is in the pool.
    static ObjectList GetObjectListByLogicPath(const std::string& path);
    static ObjectList GetObjectListByPhysicalPath(const std::string& physicalPath);
    static ObjectRef GetSubObject(const std::string& path, const std::string& name);
    // Of exactly that type; an empty name matches any.
    static ObjectRef GetSubObject(const Engine::TypeInfo& type, const std::string& path,
                                  const std::string& name);
    static ObjectRef GetSubObjectByPhysicalPath(const std::string& physicalPath, const std::string& name);
    static std::vector<std::string> GetSubObjectNames(const std::string& path);

    // From LocalAtlasDict.
    static ObjectRef GetLoadAssetObject(const std::string& path, const std::string& name);
    // By object key. A miss is logged.
    static ObjectRef GetUIAssemblyObject(const std::string& key);
    static ObjectRef GetAssemblyObject(const std::string& key);
    static Engine::Ref<Engine::Shader> GetShader(const std::string& shaderName);
    static Engine::Ref<Engine::Shader> GetShader(const std::string& fileName, const std::string& shaderName);
    static Engine::Ref<Engine::Shader> GetAssemblyShader(const std::string& fileName,
                                                         const std::string& shaderName);

    // By physical path.
    static std::map<std::string, std::vector<std::string>> GetAssetDict();
    static const Support::TextSet& GetZeroReferenceAssetSet();
    static std::map<std::string, int> GetAssetReferenceCountDict();

    // ---- References, one on each archive of the asset

    static void IncreaseReferenceCount(const std::string& path);
    static void DecreaseReferenceCount(const std::string& path);
    static void Release(const std::string& path) { DecreaseReferenceCount(path); }
    static void ReleaseByPhysicalPath(const std::string& physicalPath, const std::string& parentPath);
    // Unloads what has no reference now, without waiting for hold times.
    static void UnloadUnusedAssets(bool callResourcesUnload);

    // ---- Switches and tables

    static inline std::string ASSET_ROOT_PATH;         // nothing reads it
    static inline bool unloadAllLoadedObjects = true;  // an unloaded archive takes its objects with it
    static inline bool UseEditorLua = false;           // scripts come from the development folder
    static inline bool UseLocalRes = false;            // the context's switch, for scripts to read
    // Whether a routine of its own reads an archive's objects, rather than the worker that opened it.
    static inline bool UseCoroutineLoadAB = true;
    static inline Support::TextMap<int> RetryLoadCount;         // archives that had to be fetched again
    static inline Support::TextMap<ObjectList> LocalAtlasDict;  // by logical path; only scripts fill it
};

}  // namespace Game
