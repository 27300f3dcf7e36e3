/*
 * Publishes AssetManager to scripts under the name Game.Asset.AssetManager, with the help text
 * that script authors read. Nearly all entries bind the C++ member itself, so a script call runs
 * the same code as a native one, and a switch set by a script is the very static that the native
 * side reads. A script typically requests an asset, takes a reference in the callback, looks
 * objects up in the pool and later gives the reference back. The path functions are added by a
 * separate call at the end.
 */
#include "asset/asset_manager.h"
#include "binding/registry.h"
#include "engine/assets/material.h"
#include "engine/scene/game_object.h"

namespace Game {

using Binding::Select;
using Text = const std::string&;

// Declared by hand, not through a header, so the name, namespace and parameter must match the
// definition exactly. A changed parameter type would still compile here, as a declaration of
// another overload, and fail only when the program is linked.
void BindAssetPaths(Binding::Registry& registry);

// Doc, Defaults and Hidden apply to the entry just before them, so move an entry together with its
// modifiers. Some texts also depend on their neighbours: "the four lookups that follow" counts
// GetObjectListByPhysicalPath, GetSubObject with its two forms as one, GetSubObjectByPhysicalPath
// and GetSubObjectNames, so a lookup added among them makes the text wrong. GetSubObject and
// GetShader are overloaded, and Select picks the form by its parameter types, without which the
// address would be ambiguous. The GetShader form with a file name is not bound, but
// GetAssemblyShader performs the same lookup.
void BindAssetManager(Binding::Registry& registry) {
    // Defaults fills the trailing priority: a script's Load(path, 30, callback) arrives as
    // Load(path, 30, callback, 5), 5 being MEDIUM. Dispose is the one Method, as it is not static
    // and needs the object from GetInstance. The two tables go through InPlace so that scripts
    // work on the maps themselves; with a copy, an entry written by a script would never reach
    // GetLoadAssetObject or the loader. Assigning UseCoroutineLoadAB directly changes the flag
    // without the loader's check, which is why its text points to SetUseCoroutineLoadAB.
    // ChangeSprite and GetSoundObject are lambdas because AssetManager has no such members; their
    // empty reference reaches scripts as nil.
    registry.Class<AssetManager>("Game.Asset.AssetManager")
        .Doc(
            "Loads the game's packed assets by logical path, such as \"Unit/Npc/Prefab/71006.prefab\", keeps "
            "them in a pool with reference counts, and unloads what nobody references once its hold time has "
            "passed. Loading takes no reference: keep an asset with IncreaseReferenceCount or a releaser.")
        .StaticMethod("GetInstance", &AssetManager::GetInstance)
        .Doc("Made on first use, with the loader that works for it.")
        .Method("Dispose", &AssetManager::Dispose)
        .Doc(
            "Called by the soft restart. Empties the local-file set, RetryLoadCount and LocalAtlasDict, and "
            "drops the instance, so that the next GetInstance makes another; the dependency record and the "
            "switches stay.")
        .StaticMethod("GetAssetRecord", &AssetManager::GetAssetRecord)
        .Doc(
            "Loads the dependency records \"_resources.asset\" and then \"_resources_act.asset\", and then "
            "calls back on the main thread, also when neither could be read.")
        .StaticMethod("SetUseCoroutineLoadAB", &AssetManager::SetUseCoroutineLoadAB)
        .Doc(
            "Sets UseCoroutineLoadAB and starts or stops the loader's routine that reads the objects of "
            "opened archives.")
        .StaticMethod("ChangeDeleteAssetInterval", &AssetManager::ChangeDeleteAssetInterval)
        .Doc("Stores an interval that nothing reads: the pool is swept every 10th frame.")
        .StaticMethod("DontDestroy", &AssetManager::DontDestroy)
        .Doc("Keeps the archives of these logical paths for good: no sweep unloads them.")

        .StaticMethod("Load", &AssetManager::Load)
        .Defaults(AssetPriority::MEDIUM)
        .Hidden()
        .StaticMethod("GetObject", &AssetManager::GetObject)
        .Defaults(AssetPriority::MEDIUM)
        .Doc(
            "Loads the asset with its dependencies and calls back on a later frame with its main object, or "
            "nil when it could not be loaded. A path that names no asset gets nil, and raises no error: one "
            "that HasAsset refuses at once, with a warning that names the call and the path; one whose "
            "archive the local manifest does not list on a later frame, and without a word. The hold time is "
            "in seconds: how long the archives stay after the request when nothing references them. The "
            "priority is taken and ignored: requests are served first in, first out.")
        .StaticMethod("GetAsset", &AssetManager::GetAsset)
        .Defaults(AssetPriority::MEDIUM)
        .Doc(
            "As GetObject, but calls back with the logical path, whatever became of the request; take the "
            "objects with GetSubObject.")
        .StaticMethod("GetGameObject", &AssetManager::GetGameObject)
        .Defaults(AssetPriority::MEDIUM)
        .Doc(
            "As GetObject, for a template: calls back with a copy of it in the scene, which holds a "
            "reference on the asset's archives for as long as it lives, or with nil when it could not be "
            "loaded. When the asset is no template, the error \"资源不是GameObject, 路径:\" goes to the log "
            "and the callback does not run.")
        .StaticMethod("AddAssetAutoReleaser", &AssetManager::AddAssetAutoReleaser)
        .Doc(
            "Adds an AssetAutoReleaser to the object that holds one reference on each of the path's archives "
            "until the object is destroyed.")

        .StaticMethod("HasAsset", &AssetManager::HasAsset)
        .Doc(
            "Whether the path may be requested: false only for a path that the dependency record does not "
            "list and whose lower-case form contains \"prefabs/ui\".")
        .StaticMethod("GetDependentPhysicalPaths", &AssetManager::GetDependentPhysicalPaths)
        .Doc(
            "The archives that the asset needs, such as \"unit$npc$prefab$71006.prefab.single\": its "
            "dependencies first, its own archive last.")
        .StaticMethod("PoolHasAssetByLogicPath", &AssetManager::PoolHasAssetByLogicPath)
        .Doc("Whether the asset's own archive is loaded. Ask this before the lookups below.")
        .StaticMethod("PoolHasAssetByPhysicalPath", &AssetManager::PoolHasAssetByPhysicalPath)
        .StaticMethod("GetObjectListByLogicPath", &AssetManager::GetObjectListByLogicPath)
        .Doc(
            "The objects of the asset's own archive. This and the four lookups that follow raise an error "
            "when the archive is not loaded.")
        .StaticMethod("GetObjectListByPhysicalPath", &AssetManager::GetObjectListByPhysicalPath)
        .StaticMethod("GetSubObject", Select<Text, Text>(&AssetManager::GetSubObject))
        .StaticMethod("GetSubObject",
                      Select<const Engine::TypeInfo&, Text, Text>(&AssetManager::GetSubObject))
        .Doc(
            "The first object of that name in the asset's own archive, or nil. Given a class first, such as "
            "Engine.Sprite, only an object of exactly that class, and then an empty name matches any.")
        .StaticMethod("GetSubObjectByPhysicalPath", &AssetManager::GetSubObjectByPhysicalPath)
        .StaticMethod("GetSubObjectNames", &AssetManager::GetSubObjectNames)
        .Doc("The names of the objects of the asset's own archive, in the pool's order.")
        .StaticMethod("GetLoadAssetObject", &AssetManager::GetLoadAssetObject)
        .Doc("The object of that name among those that scripts put in LocalAtlasDict under the path, or nil.")
        .StaticMethod("GetUIAssemblyObject", &AssetManager::GetUIAssemblyObject)
        .Doc(
            "The loaded object of that object key, or nil and an error line when it is not loaded. It starts "
            "no load.")
        .StaticMethod("GetAssemblyObject", &AssetManager::GetAssemblyObject)
        .Hidden()
        .StaticMethod("GetShader", Select<Text>(&AssetManager::GetShader))
        .Doc("The loaded shader of that name, or nil.")
        .StaticMethod("GetAssemblyShader", &AssetManager::GetAssemblyShader)
        .Hidden()
        .StaticMethod("GetAssetDict", &AssetManager::GetAssetDict)
        .Doc("The loaded archives, by physical path, with the object keys of each.")
        .StaticMethod("GetZeroReferenceAssetSet", &AssetManager::GetZeroReferenceAssetSet)
        .Doc(
            "The loaded archives that nobody references: the next sweeps unload them when their hold time is "
            "over.")
        .StaticMethod("GetAssetReferenceCountDict", &AssetManager::GetAssetReferenceCountDict)
        .Doc("The reference count of each loaded archive, by physical path.")

        .StaticMethod("IncreaseReferenceCount", &AssetManager::IncreaseReferenceCount)
        .Doc("One reference more on each loaded archive of the logical path.")
        .StaticMethod("DecreaseReferenceCount", &AssetManager::DecreaseReferenceCount)
        .Doc(
            "One reference less on each loaded archive of the logical path. An archive left with none is "
            "unloaded by a later sweep, once its hold time is over. A path that holds no reference on an "
            "archive takes none from it: only an error line, and that not on a phone.")
        .StaticMethod("Release", &AssetManager::Release)
        .Doc("The same as DecreaseReferenceCount.")
        .StaticMethod("ReleaseByPhysicalPath", &AssetManager::ReleaseByPhysicalPath)
        .Doc("Gives back the reference that the logical path (second) holds on one archive (first).")
        .StaticMethod("UnloadUnusedAssets", &AssetManager::UnloadUnusedAssets)
        .Doc(
            "Unloads every archive that nobody references now, hold times ignored; with true, the engine "
            "then frees the resources that nothing uses.")

        // Scripts may call these two, and get nothing.
        .StaticMethod("ChangeSprite", [](const ObjectRef& /*sprite*/, Text /*name*/) { return ObjectRef(); })
        .Doc("Does nothing and returns nil.")
        .StaticMethod("GetSoundObject", [](Text /*dicName*/, Text /*name*/) { return ObjectRef(); })
        .Doc("Does nothing and returns nil.")

        .Constant("ASSET_RECORD_NAME", AssetManager::ASSET_RECORD_NAME)
        .StaticField("ASSET_ROOT_PATH", &AssetManager::ASSET_ROOT_PATH)
        .Doc("Nothing reads it.")
        .StaticField("unloadAllLoadedObjects", &AssetManager::unloadAllLoadedObjects)
        .Doc("Whether an unloaded archive takes the objects loaded from it along; true at start.")
        .StaticProperty("Editor", &AssetManager::Editor)
        .Doc("Development mode: archives come from EditorResPath.")
        .StaticProperty("UseEditorLua", &AssetManager::UseEditorLua)
        .Doc("Development mode for scripts: they come from the development folder.")
        .StaticProperty("UseLocalRes", &AssetManager::UseLocalRes)
        .Doc(
            "A copy of the context's switch for local resources, for scripts to read; nothing else reads it.")
        .StaticProperty("UseCoroutineLoadAB", &AssetManager::UseCoroutineLoadAB)
        .Doc(
            "Whether a routine of the loader reads an opened archive's objects over frames (true, at start), "
            "rather than the worker that opened it. Set it with SetUseCoroutineLoadAB.")
        .StaticProperty("LocalResPath", &AssetManager::LocalResPath)
        .Doc("The local resource folder, under the persistent data folder.")
        .StaticProperty("EditorResPath", &AssetManager::EditorResPath)
        .Doc("The development folder, read in place of LocalResPath while Editor is on.")
        .StaticProperty("RetryLoadCount", Binding::InPlace(&AssetManager::RetryLoadCount))
        .Doc(
            "The map itself of the physical paths of the archives that had to be fetched again from the "
            "server, each with 1. RetryLoadCount[path] is 1 or nil, and an entry written or taken out (nil) "
            "is the loader's own. Assigning a table replaces all entries. #RetryLoadCount counts them, and "
            "`for path, count in AssetManager.RetryLoadCount() do` walks them; pairs and ipairs do not.")
        .StaticProperty("LocalAtlasDict", Binding::InPlace(&AssetManager::LocalAtlasDict))
        .Doc(
            "The map itself of objects by logical path, which GetLoadAssetObject reads; only scripts fill "
            "it. LocalAtlasDict[path] = {objects} registers them, nil takes the path out, and assigning a "
            "table replaces all entries. An entry read is a copy of its list: assign the list again to "
            "change it. #LocalAtlasDict counts the paths, and `for path, objects in "
            "AssetManager.LocalAtlasDict() do` walks them; pairs and ipairs do not.");
    // A statement of its own after the chain, working on the same registry. One call of
    // BindAssetManager thus covers both sets of entries, and whoever calls it should not call
    // BindAssetPaths as well, which would register those entries a second time.
    BindAssetPaths(registry);
}

}  // namespace Game
