/*
 * Finds built-in resources by name in the package folder. Load opens a resource's archive and
 * keeps the bundle in a runtime service, where Holds later looks for it; LoadAsync calls Load from
 * a callback. ReadText goes past that service and opens the archive for itself. All three ways of
 * reading start from ExistingFile, which gives no path when there is no runtime.
 */
#include "engine/assets/resources.h"

#include <algorithm>

#include "engine/assets/background_reader.h"
#include "engine/assets/text_asset.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "support/files.h"
#include "support/paths.h"

namespace Engine::Resources {

namespace {

struct OpenResources {
    Support::TextMap<Ref<AssetBundle>> byName;
};

std::optional<std::string> ExistingFile(std::string_view name) {
    const Runtime* runtime = Runtime::TryGet();
    if (!runtime || !Support::IsSafeRelativePath(name))
        return std::nullopt;
    std::string file = runtime->Options.PackageFolder + "/" + FileOf(name);
    return Support::FileExists(file) ? std::optional(std::move(file)) : std::nullopt;
}

}  // namespace

std::string FileOf(std::string_view name) {
    return fmt::format("resources/{}.archive", name);
}

Ref<Object> Load(std::string_view name, const TypeInfo& type) {
    const auto file = ExistingFile(name);
    if (!file)
        return nullptr;
    // The reference points into the map, so the bundle loaded below is stored at once. A failed
    // load leaves an empty entry, and the next call tries again.
    Ref<AssetBundle>& bundle = Runtime::Get().Service<OpenResources>().byName[std::string(name)];
    if (!bundle)
        bundle = AssetBundle::LoadFromFile(*file);
    if (!bundle)
        return nullptr;
    for (const Ref<Object>& object : bundle->LoadAllAssets()) {
        if (object->Type().IsA(type))
            return object;
    }
    return nullptr;
}

// The callback keeps `type` by reference, so the TypeInfo must live until the request has had its
// turn.
std::shared_ptr<AssetRequest> LoadAsync(std::string name, const TypeInfo& type) {
    auto request = std::make_shared<AssetRequest>();
    // Built-in resources are small and are read on the main thread: this only waits its turn.
    BackgroundReader::Run<void>([] {},
                                [request, name = std::move(name), &type](std::future<void>&) {
                                    if (Ref<Object> asset = Load(name, type))
                                        request->AllAssets.push_back(std::move(asset));
                                    // Also reached when nothing was found: the request then
                                    // completes with AllAssets empty.
                                    request->Complete();
                                });
    return request;
}

std::optional<std::string> ReadText(std::string_view name) {
    std::optional<std::string> text;
    if (const auto file = ExistingFile(name)) {
        Guarded([&] {
            const ArchiveReader reader(*file, 0);
            // Only the first entry counts, and its type name is compared before its data is read.
            if (!reader.Entries().empty() && reader.Entries().front().type == TextAsset::StaticType().Name)
                text = Support::WithoutByteOrderMark(Support::AsText(reader.Read(0)));
        });
    }
    return text;
}

bool Holds(const AssetBundle& bundle) {
    Runtime* runtime = Runtime::TryGet();
    const OpenResources* open = runtime ? runtime->FindService<OpenResources>() : nullptr;
    // The empty entry of a failed load holds null and so cannot equal the address of a bundle.
    return open && std::ranges::any_of(open->byName,
                                       [&](const auto& entry) { return entry.second.Get() == &bundle; });
}

}  // namespace Engine::Resources
