#pragma once

#include <memory>
#include <vector>

#include "engine/assets/archive.h"
#include "engine/runtime/routine.h"
#include "engine/scene/object.h"
#include "support/text.h"

namespace Engine {

class AssetBundle;
struct DecodedObject;

// Bytes in memory that are read in place, from `Position` on.
struct MemoryStream {
    std::shared_ptr<const Support::Bytes> Buffer;
    std::size_t Position = 0;
};

struct AssetBundleCreateRequest : AsyncOperation {
    Ref<AssetBundle> Bundle;  // once done; none when the opening failed
};

struct AssetRequest : AsyncOperation {
    std::vector<Ref<Object>> AllAssets;  // once done

    Ref<Object> Asset() const { return AllAssets.empty() ? nullptr : AllAssets.front(); }
};

// An open archive. Each of its objects is made when it is first asked for, and again after it was destroyed.
// It stays open until it is unloaded, whether or not a Ref holds it.
//
// The awaited forms read and decode on another thread, and are done in a later frame.
class AssetBundle final : public Object {
    ENGINE_OBJECT(AssetBundle, Object);

    // An archive that is missing, damaged or cut gives none, and one error line.
    static Ref<AssetBundle> LoadFromFile(const std::string& path, std::uint64_t offset = 0);
    static Ref<AssetBundle> LoadFromMemory(Support::Bytes bytes);  // for tests
    static Ref<AssetBundle> LoadFromStream(const MemoryStream& stream);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string path,
                                                                       std::uint64_t offset = 0);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(Support::Bytes bytes);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromStreamAsync(MemoryStream stream);

    static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

    explicit AssetBundle(std::shared_ptr<const ArchiveReader> reader);

    // `name` is an object's name or its source path. An object that cannot be made is logged and left out.
    bool Contains(std::string_view name) const { return mByName.contains(name); }
    Ref<Object> LoadAsset(std::string_view name, const TypeInfo& type = Object::StaticType());
    template <class T>
    Ref<T> LoadAsset(std::string_view name) {
        return Cast<T>(LoadAsset(name, T::StaticType()));
    }
    std::vector<Ref<Object>> LoadAllAssets();  // in the archive's order
    std::shared_ptr<AssetRequest> LoadAllAssetsAsync();

    // Destroys the archive at once and, if asked to, every object that was made from it.
    void Unload(bool unloadAllLoadedObjects);

private:
    struct Slot {
        Ref<Object> object;
        std::shared_ptr<DecodedObject> decoded;  // ahead of time, by an awaited load
        bool beingMade = false;
    };

    bool IsKeptByHandles() const override { return false; }

    Ref<Object> Load(std::size_t index);
    Ref<Object> Resolve(std::string_view reference, const TypeInfo& wanted);

    std::shared_ptr<const ArchiveReader> mReader;
    std::vector<Slot> mSlots;
    Support::TextMap<std::vector<std::size_t>> mByName;  // listed entries, by name and by path
    int mReferenceDepth = 0;
};

}  // namespace Engine
