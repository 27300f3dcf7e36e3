#pragma once

// The built-in resources: assets that come with the installation and are found by name. The resource
// "a/b" is the package's archive resources/a/b.archive. What was loaded stays until the runtime ends.

#include <optional>

#include "engine/assets/asset_bundle.h"

namespace Engine::Resources {

// Below the package's folder.
std::string FileOf(std::string_view name);

// The resource's first object of that type. None, and nothing logged, when there is no such resource.
Ref<Object> Load(std::string_view name, const TypeInfo& type = Object::StaticType());
template <class T>
Ref<T> Load(std::string_view name) {
    return Cast<T>(Load(name, T::StaticType()));
}
// Done in a later frame, with no asset or with one.
std::shared_ptr<AssetRequest> LoadAsync(std::string name, const TypeInfo& type = Object::StaticType());

// The text of a text resource. It makes no object, so it may be used from any thread.
std::optional<std::string> ReadText(std::string_view name);

// Frees an asset at once. Its archive, if still open, makes a new one when it is asked again.
inline void UnloadAsset(const Ref<Object>& asset) {
    DestroyNow(asset);
}

// Whether this archive is that of a built-in resource, which is never unloaded with the game's.
bool Holds(const AssetBundle& bundle);

}  // namespace Engine::Resources
