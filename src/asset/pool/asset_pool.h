#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asset/asset_manager.h"
#include "support/text.h"

namespace Engine {
class AssetBundle;
}

namespace Game {

// One archive in the pool. Times are seconds since start-up, as AssetLoader::curFrameTime gives them.
struct Asset {
    std::string physicalPath;
    Engine::Ref<Engine::AssetBundle> assetBundle;  // none for an archive that could not be opened
    std::vector<std::string> objKeyList;           // in the order in which the objects were loaded
    std::optional<ObjectList> objList;             // built on first request
    bool loadingAssets = false;
    bool loadAssetsDone = false;

    int holdTime = 0;        // how long it is kept without a reference
    double releaseTime = 0;  // an ordinary sweep leaves it until then
    int referenceCount = 0;
    Support::TextMap<int> referencePaths;  // the references, counted by the logical path that holds them

    void AddReferencePath(const std::string& path);
    // Changes nothing when that path holds no reference.
    void DelReferencePath(const std::string& path);
};

// Every open archive and every object loaded from one. Archives without a reference wait in the
// zero-reference set for a sweep, whose cost depends on that set alone. Main thread only.
class AssetPool {
public:
    // ---- Entering archives. Without `objs` the objects are read later, through FillAssetObjs.

    static void ParseBundle(const std::string& physicalPath, int holdTime, Engine::AssetBundle& bundle,
                            const ObjectList* objs);
    // Reads missing objects at once. Throws ArgumentError when the archive is pooled already.
    static void ParseShaderBundle(const std::string& physicalPath, int holdTime, Engine::AssetBundle& bundle,
                                  const ObjectList* objs);
    static void FillAssetObjs(Asset& asset, const ObjectList& objs, bool useNameKey);
    // Stands for an archive that could not be opened, so that its requests complete.
    static void AddEmptyAsset(const std::string& physicalPath);

    // ---- Lookups

    static bool HasAsset(std::string_view physicalPath) { return sAssetDict.contains(physicalPath); }
    static std::shared_ptr<Asset> GetAsset(std::string_view physicalPath);  // null when it is not pooled

    static bool HasObject(std::string_view objKey) { return sObjectDict.contains(objKey); }
    // Logs a miss. A material record is turned into its material on the first fetch.
    static ObjectRef GetObject(const std::string& objKey);
    // The last object of the last archive. Throws RangeError for an empty list.
    static ObjectRef GetMainObject(const std::vector<std::string>& physicalPaths);
    // The first object of an archive that is not pooled.
    static ObjectRef GetMainObject(Engine::AssetBundle& bundle);
    // Throws KeyError when the archive is not pooled. Good until the pool changes.
    static const ObjectList& GetObjectListByPhysicalPath(const std::string& physicalPath);

    static Engine::Ref<Engine::Shader> GetShader(const std::string& shaderName);
    // First takes a shader that is not pooled yet from the shader archive.
    static Engine::Ref<Engine::Shader> GetShader(const std::string& fileName, const std::string& shaderName);

    // ---- References and release. An archive that is not pooled is skipped.

    static void IncreaseReferenceCount(const std::string& path);
    static void IncreaseReferenceCountByPhysicalPath(const std::string& physicalPath,
                                                     const std::string& parentPath);
    // `immediately` sweeps an archive as soon as it has lost its last reference.
    static void DecreaseReferenceCount(const std::string& path, bool immediately);
    static void DecreaseReferenceCountByPhysicalPath(const std::string& physicalPath,
                                                     const std::string& parentPath, double releaseTime,
                                                     bool immediately);
    // After a request: starts the hold time of its archives, and lists those that nobody referenced.
    static void CheckZeroReferencedPhysicalPaths(const std::vector<std::string>& physicalPaths);

    // The sweep. Forced, it ignores release times. It always leaves permanent archives, the shader archive
    // and those that a request waits for.
    static void DeleteZeroReferencedAsset(bool isForce);
    static bool DeleteAsset(const std::string& physicalPath, bool isForce);

    // ---- Views, by physical path

    static std::map<std::string, std::vector<std::string>> GetAssetDict();
    static const Support::TextSet& GetZeroReferenceAssetSet() { return sZeroReferencedPhysicalPathSet; }
    static std::map<std::string, int> GetAssetReferenceCountDict();

    // Forgets everything and unloads nothing.
    static void Dispose();

private:
    static Asset* Find(std::string_view physicalPath);
    static Asset& Require(std::string_view physicalPath);
    static Asset& Enter(const std::string& physicalPath, int holdTime, Engine::AssetBundle* bundle);
    static double ReleaseTimeOf(const std::vector<std::string>& physicalPaths);
    static bool MayDelete(const Asset& asset, bool isForce);

    static inline Support::TextMap<ObjectRef> sObjectDict;
    static inline Support::TextMap<std::shared_ptr<Asset>> sAssetDict;
    static inline Support::TextSet sZeroReferencedPhysicalPathSet;
    static inline Engine::Ref<Engine::AssetBundle> sShaderBundle;
};

}  // namespace Game
