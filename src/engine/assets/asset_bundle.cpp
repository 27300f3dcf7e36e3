/*
 * Turns the entries of an archive into engine objects on demand and keeps each in its slot. The
 * loaders describe how to open the archive as an Opening, which runs at once or on the background
 * reader. LoadAsset finds entries by name, Load decodes and makes one, and the making calls back
 * into Resolve, which may call Load again for a reference. Failures in opening or making are
 * logged and come out as null.
 */
#include "engine/assets/asset_bundle.h"

#include "engine/assets/asset_reference.h"
#include "engine/assets/background_reader.h"
#include "engine/assets/object_factory.h"
#include "engine/assets/resources.h"
#include "engine/runtime/engine_log.h"
#include "support/error.h"

namespace Engine {

namespace {

using Reader = std::shared_ptr<const ArchiveReader>;

constexpr int kMaxReferenceDepth = 16;
constexpr const char* kInMemory = "in memory";

// One way to open an archive, for any thread.
struct Opening {
    // Names the archive in the log and becomes the bundle's name.
    std::string source;
    std::function<Reader()> open;
};

Opening FromFile(std::string path, std::uint64_t offset) {
    // The lambda owns its copies, so it can run after the caller has returned.
    return {path, [path, offset] { return std::make_shared<ArchiveReader>(path, offset); }};
}

Opening FromStream(MemoryStream stream) {
    return {kInMemory, [stream = std::move(stream)] {
                return std::make_shared<ArchiveReader>(stream.Buffer, stream.Position);
            }};
}

MemoryStream StreamOf(Support::Bytes bytes) {
    return {std::make_shared<const Support::Bytes>(std::move(bytes))};
}

// Makes the engine object, so a background load calls it only in its completion step, when the
// reader is ready.
Ref<AssetBundle> Open(const Opening& opening) {
    try {
        Ref<AssetBundle> bundle = Create<AssetBundle>(opening.open());
        bundle->SetName(opening.source);
        return bundle;
    } catch (const std::exception& error) {
        LogError(fmt::format("Cannot open the archive {}: {}", opening.source, error.what()));
        return nullptr;
    }
}

std::shared_ptr<AssetBundleCreateRequest> OpenLater(Opening opening) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    BackgroundReader::Run<Reader>(std::move(opening.open),
                                  [request, source = std::move(opening.source)](std::future<Reader>& reader) {
                                      // get() rethrows what went wrong in the background. As it
                                      // runs inside Open's try block, the failure is logged like a
                                      // direct one, and the request completes with a null bundle.
                                      request->Bundle = Open({source, [&] { return reader.get(); }});
                                      request->Complete();
                                  });
    return request;
}

}  // namespace

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::uint64_t offset) {
    return Open(FromFile(path, offset));
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(Support::Bytes bytes) {
    return LoadFromStream(StreamOf(std::move(bytes)));
}

Ref<AssetBundle> AssetBundle::LoadFromStream(const MemoryStream& stream) {
    return Open(FromStream(stream));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path,
                                                                         std::uint64_t offset) {
    return OpenLater(FromFile(std::move(path), offset));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(Support::Bytes bytes) {
    return LoadFromStreamAsync(StreamOf(std::move(bytes)));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromStreamAsync(MemoryStream stream) {
    return OpenLater(FromStream(std::move(stream)));
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<Ref<AssetBundle>> bundles;
    for (Object* object : LiveObjects()) {
        // Bundles that Resources holds are left out, which also spares them from
        // UnloadAllAssetBundles.
        if (auto* bundle = Cast<AssetBundle>(object); bundle && !Resources::Holds(*bundle))
            bundles.emplace_back(bundle);
    }
    return bundles;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
    // The list is complete before the first bundle goes, so nothing is destroyed during the walk
    // over the live objects.
    for (const Ref<AssetBundle>& bundle : GetAllLoadedAssetBundles())
        bundle->Unload(unloadAllLoadedObjects);
}

AssetBundle::AssetBundle(Reader reader) : mReader(std::move(reader)), mSlots(mReader->Entries().size()) {
    for (std::size_t i = 0; i < mSlots.size(); ++i) {
        const ArchiveEntry& entry = mReader->Entries()[i];
        // An unlisted entry has a slot but no name here; only Resolve gets to it.
        if (!entry.listed)
            continue;
        // Several entries may share a name or path. Their indices stay in archive order, in which
        // LoadAsset tries them.
        mByName[entry.name].push_back(i);
        if (!entry.path.empty())
            mByName[entry.path].push_back(i);
    }
}

Ref<Object> AssetBundle::LoadAsset(std::string_view name, const TypeInfo& type) {
    const auto found = mByName.find(name);
    if (found == mByName.end())
        return nullptr;
    // The type is known only from the made object, so entries of the wrong type before the match
    // get loaded too and stay in their slots.
    for (const std::size_t index : found->second) {
        if (Ref<Object> object = Load(index); object && object->Type().IsA(type))
            return object;
    }
    return nullptr;
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets() {
    std::vector<Ref<Object>> objects;
    for (std::size_t i = 0; i < mSlots.size(); ++i) {
        // Entries that fail to load are left out, so the result can be shorter than the list of
        // entries.
        if (Ref<Object> object = mReader->Entries()[i].listed ? Load(i) : nullptr)
            objects.push_back(std::move(object));
    }
    return objects;
}

std::shared_ptr<AssetRequest> AssetBundle::LoadAllAssetsAsync() {
    using Decoded = std::vector<std::shared_ptr<DecodedObject>>;
    // Captures the reader and not the bundle, so the background work touches no engine object.
    const auto decodeAll = [reader = mReader] {
        Decoded decoded(reader->Entries().size());
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            try {
                decoded[i] = DecodeObject(reader->Entries()[i], reader->Read(i));
            } catch (const std::exception&) {
                continue;  // Load tries again, and reports it
            }
        }
        return decoded;
    };

    auto request = std::make_shared<AssetRequest>();
    BackgroundReader::Run<Decoded>(decodeAll,
                                   [request, self = Ref<AssetBundle>(this)](std::future<Decoded>& result) {
                                       // If the bundle is gone by now, the request still
                                       // completes, but without assets.
                                       if (self) {
                                           Decoded decoded = result.get();
                                           for (std::size_t i = 0; i < decoded.size(); ++i) {
                                               // An object loaded in the meantime stays. An entry
                                               // that failed to decode leaves its slot empty, and
                                               // Load reads it afresh.
                                               if (!self->mSlots[i].object)
                                                   self->mSlots[i].decoded = std::move(decoded[i]);
                                           }
                                           request->AllAssets = self->LoadAllAssets();
                                       }
                                       request->Complete();
                                   });
    return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        // The slots belong to the bundle, so their objects are destroyed before it. Without the
        // flag only the bundle goes.
        for (const Slot& slot : mSlots)
            DestroyNow(slot.object);
    }
    DestroyNow(this);
}

Ref<Object> AssetBundle::Load(std::size_t index) {
    // Making an object can call Load for other slots. The reference survives that because mSlots
    // keeps the size it got in the constructor.
    Slot& slot = mSlots[index];
    if (slot.object || slot.beingMade)  // a reference that leads back to its own object stays empty
        return slot.object;

    const ArchiveEntry& entry = mReader->Entries()[index];
    slot.beingMade = true;
    try {
        const auto decoded =
            slot.decoded ? std::move(slot.decoded) : DecodeObject(entry, mReader->Read(index));
        slot.object = MakeObject(entry, std::move(*decoded), std::bind_front(&AssetBundle::Resolve, this));
    } catch (const std::exception& error) {
        LogError(fmt::format("Cannot load \"{}\" from the archive {}: {}", entry.name, Name(), error.what()));
    }
    // Reached after a failure too, so that a later call can try again.
    slot.beingMade = false;
    return slot.object;
}

Ref<Object> AssetBundle::Resolve(std::string_view reference, const TypeInfo& wanted) {
    // Limits nested calls to 16, so a long chain of references cannot exhaust the stack. The check
    // precedes the increment, and `leave` undoes that on every way out, exceptions included.
    if (mReferenceDepth == kMaxReferenceDepth)
        throw Support::FormatError("its references nest too deep");
    ++mReferenceDepth;
    const Support::ScopeExit leave([this] { --mReferenceDepth; });

    // A text that is no direct reference is looked up in Resources instead of this archive.
    const auto direct = AssetReference::Parse(reference);
    if (!direct)
        return Resources::Load(reference, wanted);
    // Runs from the last entry to the first, so of several matches the last one that loads with
    // the wanted type wins. Testing before decrementing lets the unsigned index reach 0: three
    // slots are visited as 2, 1, 0.
    for (std::size_t i = mSlots.size(); i-- > 0;) {
        const ArchiveEntry& entry = mReader->Entries()[i];
        if (entry.path != direct->path || !direct->Selects(entry))
            continue;
        if (Ref<Object> object = Load(i); object && object->Type().IsA(wanted))
            return object;
    }
    return nullptr;
}

}  // namespace Engine
