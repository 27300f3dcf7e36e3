#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asset/naming/asset_bundle_parser.h"
#include "support/text.h"

namespace Game {

// The names, without folders, of the files in the local resource folder. Any thread.
class LocalFileSet {
public:
    bool Add(std::string name);  // false when it was there already
    bool Remove(std::string_view name);
    bool Contains(std::string_view name) const;
    std::size_t Count() const;
    std::vector<std::string> Names() const;  // sorted
    void Clear();

private:
    mutable std::mutex mLock;
    Support::TextSet mNames;
};

// The half of AssetManager that knows where a file lies. A real path is the root folder, "/" and the
// stored name, or the stored name alone for a file without a root folder.
class AssetPaths {
public:
    // ---- Any thread

    // The sum of the characters; each one outside ASCII counts 63.
    static int GetPathAsciiCount(std::string_view text);

    // Empty for a path that holds "business" or no "$".
    static std::string GetAssetRealPathRoot(std::string_view path, AssetBundleRootMode rootMode,
                                            const EncryptKeys& keys);
    static std::string GetAssetRealName(std::string_view path, Md5Text md5, AssetBundleNameMode nameMode,
                                        const EncryptKeys& keys);
    static std::string GetAssetRealPath(std::string_view path, Md5Text md5, AssetBundleNameMode nameMode,
                                        AssetBundleRootMode rootMode, const EncryptKeys& keys = {});

    // With the modes and keys that the settings give; the path itself when they give none.
    static std::string GetAssetRealName(std::string_view path, Md5Text md5, AssetBundleAssetType assetType,
                                        AssetBundleLocationType locationType);
    static std::string GetAssetRealPath(std::string_view path, Md5Text md5, AssetBundleAssetType assetType,
                                        AssetBundleLocationType locationType);

    // Records a file just written to the local folder, under the MD5 that it was stored with.
    static void AddLocalAsset(std::string_view physicalPath, std::string_view md5);

    static inline LocalFileSet LocalAssetDict;
    static inline std::atomic<bool> IsInitLocalAssetDict{false};  // the start-up scan has filled the set

    // ---- Main thread: these read the context's manifests or the roots below

    static std::string GetAssetLocalFullPath(std::string_view physicalPath, Md5Text md5);
    // From the local manifest if there is one, else from the packaged one.
    static std::optional<std::string> GetAssetMd5(std::string_view physicalPath, bool ignoreLocal = false,
                                                  bool ignoreOpen = false);
    // An MD5 left out is the local manifest's.
    static bool ExistLocalAsset(std::string_view physicalPath, Md5Text md5 = {});
    static void AddLocalAsset(std::string_view physicalPath);

    static inline bool Editor = false;  // development mode: archives come from EditorResPath
    static inline std::string LocalResPath;
    static inline std::string EditorResPath;
};

}  // namespace Game
