#pragma once

#include <memory>
#include <optional>
#include <string>

#include "asset/settings/asset_bundle_enums.h"
#include "engine/runtime/routine.h"
#include "engine/scene/object.h"
#include "support/bytes.h"
#include "support/event.h"

namespace Engine {
class AssetBundle;
struct AssetBundleCreateRequest;
class WebRequest;
}  // namespace Engine

namespace Game {

// Opens one archive in the way that its encryption mode needs. Main thread.
//
//     auto loader = AssetBundleLoader::GetNew(path, md5, url, nullptr, assetType, location);
//     co_await loader->LoadAsync();
//     auto archive = loader->GetAssetBundle();
//     AssetBundleLoader::Collect(std::move(loader));
class AssetBundleLoader {
public:
    using Ptr = std::shared_ptr<AssetBundleLoader>;
    using Data = std::shared_ptr<const Support::Bytes>;  // null: no bytes are given

    struct Archive {
        std::string path;  // physical
        std::string md5;
        std::string url;
        Data datas;
        AssetBundleNameMode nameMode = AssetBundleNameMode::None;
        AssetBundleEncryptMode encryptMode = AssetBundleEncryptMode::None;
        AssetBundleRootMode rootMode = AssetBundleRootMode::None;
        AssetBundleAssetType assetType{};
        AssetBundleLocationType locationType{};  // chooses the keys
    };

    // True reads given bytes where they lie; false reads a copy.
    static inline bool sUseStream = true;

    // From the pool. Plain and offset archives are read from `url` unless it is empty; AES archives from
    // `datas` unless it is null.
    static Ptr GetNew(std::string path, std::string md5, std::string url, Data datas,
                      AssetBundleNameMode nameMode, AssetBundleEncryptMode encryptMode,
                      AssetBundleRootMode rootMode, AssetBundleAssetType assetType,
                      AssetBundleLocationType locationType);
    // With the modes that the settings give; null, and logged, when they give none.
    static Ptr GetNew(std::string path, std::string md5, std::string url, Data datas,
                      AssetBundleAssetType assetType, AssetBundleLocationType locationType);
    // Outside the pool.
    static Ptr Create(Archive archive);
    // Clears the loader and returns it to the pool. Null is ignored.
    static void Collect(Ptr loader);

    // Forgets all but the type and the location; it may then open again.
    void Clear();
    void Dispose() { Clear(); }

    // Three ways to open, of which a loader takes one, once. A failure is logged and leaves no archive.
    // The caller keeps the loader until the routine has ended.
    Engine::Routine LoadAsync();
    void Load();
    // The callback runs when an opening was begun and has ended.
    static void LoadAsync(const Ptr& loader, Support::Action callback);
    // False, and logged, when an opening was started before.
    bool CheckLoad() const;

    Engine::Ref<Engine::AssetBundle> GetAssetBundle() const;
    bool IsDone() const;

    AssetBundleNameMode GetRealNameMode() const { return mArchive.nameMode; }
    AssetBundleEncryptMode GetRealEncryptMode() const { return mArchive.encryptMode; }
    AssetBundleRootMode GetRealRootMode() const { return mArchive.rootMode; }
    AssetBundleAssetType GetRealAssetType() const { return mArchive.assetType; }
    AssetBundleLocationType GetRealLocationType() const { return mArchive.locationType; }

private:
    // Where the archive lies once it is decoded: in `bytes`, or else in `file`.
    struct Source {
        std::string file;
        Data bytes;
        std::size_t offset = 0;
    };

    bool BeginLoad();
    bool NeedsFetch() const;
    std::shared_ptr<Engine::WebRequest> CreateFetch() const;
    bool TakeFetched(const std::shared_ptr<Engine::WebRequest>& request);
    std::optional<Source> PrepareSource();
    void DecryptAndLoadAb();

    Archive mArchive;
    bool mIsLoad = false;
    bool mIsDone = false;  // of the synchronous opening
    std::shared_ptr<Engine::AssetBundleCreateRequest> mAssetRequest;
    Engine::Ref<Engine::AssetBundle> mAssetBundle;
};

}  // namespace Game
