/*
 * Reads a packaged scene by opening its archive as an asset bundle, taking out the objects and
 * unloading the bundle again.
 */
#include "engine/assets/scene_asset.h"

#include "engine/assets/asset_bundle.h"
#include "engine/runtime/runtime.h"
#include "support/error.h"
#include "support/paths.h"

namespace Engine {

std::vector<Ref<GameObject>> ReadPackagedScene(const std::string& name) {
    const std::string file =
        Support::JoinChecked(Runtime::Get().Options.PackageFolder + "/scenes", name + ".archive");
    if (const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(file)) {
        const std::vector<Ref<Object>> objects = bundle->LoadAllAssets();
        bundle->Unload(false);
        // Only the first object is looked at. Its list is moved out, which leaves the Scene itself
        // empty.
        if (const Ref<Scene> scene = objects.empty() ? nullptr : Cast<Scene>(objects.front()))
            return std::move(scene->Objects);
    }
    // Reached when the bundle does not load, is empty or does not begin with a Scene.
    throw Support::FileError("cannot read the scene {}", file);
}

}  // namespace Engine
