/*
 * Gives scripts the asset path functions and the set of local file names, all under the class name
 * Game.Asset.AssetManager. Lambdas adapt calls to the script's argument list, in several cases by
 * packing two optional keys into one argument, and work out no path themselves. Reads and writes
 * of LocalAssetDict go through the accessor below, which acts on the set itself and not on a copy,
 * so a script's write shows in what ExistLocalAsset answers next.
 */
#include "asset/naming/asset_paths.h"
#include "binding/registry.h"

// Scripts see the local-file set as a map of its names to true, and reach it under its lock.
template <>
struct Binding::InPlaceAccess<Game::LocalFileSet> {
    using Key = std::string;
    using Entry = bool;

    // The result is true or empty and never false, so a script reads an absent name as nil. With
    // only "a" in the set, Get for "a" gives true and Get for "b" gives an empty optional.
    static std::optional<bool> Get(const Game::LocalFileSet& set, const std::string& name) {
        return set.Contains(name) ? std::optional(true) : std::nullopt;
    }
    // A set holds no false: false takes the name out, as nil does.
    static void Set(Game::LocalFileSet& set, std::string name, std::optional<bool> present) {
        // An empty optional becomes false here, so nil and false take the same branch. The name is
        // moved only when it is added; Remove still reads it whole.
        if (present.value_or(false))
            set.Add(std::move(name));
        else
            set.Remove(name);
    }
    // Keys returns a vector of its own, so a list already taken does not change when a name is
    // added or removed later.
    static std::size_t Count(const Game::LocalFileSet& set) { return set.Count(); }
    static std::vector<std::string> Keys(const Game::LocalFileSet& set) { return set.Names(); }
};

namespace Game {
namespace {

using Text = std::string_view;
using MaybeText = const std::optional<std::string>&;

}  // namespace

// Adds to the class that the facade's binding has declared.
void BindAssetPaths(Binding::Registry& registry) {
    // The name must match the one that the facade's binding uses, or these methods would land on
    // another class. Each Doc belongs to the member registered just before it; where two overloads
    // share a name, the one Doc after the second speaks for both.
    registry.Static("Game.Asset.AssetManager")
        .StaticMethod("GetPathAsciiCount", &AssetPaths::GetPathAsciiCount)
        .Doc(
            "The sum of the character codes of the text; a character outside ASCII counts 63. The root "
            "folder of a real path is made from it.")
        .StaticMethod("GetAssetRealPathRoot",
                      [](Text path, AssetBundleRootMode rootMode, MaybeText key1, MaybeText key2) {
                          // The braces build the key pair in the order key1, key2. Both have the
                          // same type, so swapping them would still compile and would silently
                          // name another folder. A key that the script leaves out arrives as an
                          // empty optional.
                          return AssetPaths::GetAssetRealPathRoot(path, rootMode, {key1, key2});
                      })
        .Doc(
            "The root folder of the physical path's real path, named by the root mode with the two keys; "
            "empty for a path that contains \"business\" or no \"$\", and for the Empty mode.")
        // Four arguments mean an asset type and a location.
        .StaticMethod(
            "GetAssetRealName",
            [](Text path, MaybeText md5, AssetBundleAssetType type, AssetBundleLocationType location) {
                // Neither a mode nor keys are passed in this form: the C++ overload finds them
                // from the type and location.
                return AssetPaths::GetAssetRealName(path, md5, type, location);
            })
        .StaticMethod(
            "GetAssetRealName",
            [](Text path, MaybeText md5, AssetBundleNameMode nameMode, MaybeText key1, MaybeText key2) {
                // Five parameters set this form apart from the one above, which has four. A new
                // overload must keep the counts distinct for that rule to hold.
                return AssetPaths::GetAssetRealName(path, md5, nameMode, {key1, key2});
            })
        .Doc(
            "The stored file name of the physical path, made from its MD5 with the name mode and keys given, "
            "or with those that the archive settings give for the asset type and location; the path "
            "unchanged when the settings give none.")
        .StaticMethod(
            "GetAssetRealPath",
            [](Text path, MaybeText md5, AssetBundleAssetType type, AssetBundleLocationType location) {
                // Takes the same four arguments as the short form of GetAssetRealName, so a script
                // can ask for the name and the whole path with one argument list.
                return AssetPaths::GetAssetRealPath(path, md5, type, location);
            })
        .StaticMethod("GetAssetRealPath",
                      [](Text path, MaybeText md5, AssetBundleNameMode nameMode, AssetBundleRootMode rootMode,
                         MaybeText key1, MaybeText key2) {
                          // Six parameters here, against four above. The name mode comes before
                          // the root mode, and the one key pair goes along with both.
                          return AssetPaths::GetAssetRealPath(path, md5, nameMode, rootMode, {key1, key2});
                      })
        .Doc(
            "Where the file lies below the root of its location: root folder, \"/\" and stored name, or the "
            "stored name alone when there is no root folder. Modes and keys are given, or taken from the "
            "archive settings for the asset type and location; the path is returned unchanged when the "
            "settings give none.")
        .StaticMethod("GetAssetLocalFullPath",
                      [](Text path, MaybeText md5) { return AssetPaths::GetAssetLocalFullPath(path, md5); })
        .Doc(
            "The full path of the file in the local resource folder, or in EditorResPath in development "
            "mode.")
        .StaticMethod("GetAssetMd5", &AssetPaths::GetAssetMd5)
        .Defaults(false, false)
        .Doc(
            "The MD5 of the physical path in the local manifest, or in the packaged one while there is no "
            "local manifest; nil when that manifest does not list it. With the second flag only the local "
            "manifest answers, and with both nil.")
        .StaticMethod("ExistLocalAsset",
                      [](Text path, MaybeText md5) { return AssetPaths::ExistLocalAsset(path, md5); })
        .Doc(
            "Whether the local resource folder holds the file under its stored name for that MD5, or for the "
            "local manifest's MD5 when none is given. False for an empty path.")
        .StaticMethod("AddLocalAsset", Binding::Select<Text>(&AssetPaths::AddLocalAsset))
        .Doc(
            "Records a file just written to the local resource folder, under the local manifest's MD5, so "
            "that ExistLocalAsset finds it.")
        .StaticReadOnly("LocalAssetDict", Binding::InPlace(&AssetPaths::LocalAssetDict))
        .Doc(
            "The set itself of the stored names of the files that the local resource folder holds, each with "
            "true: LocalAssetDict[name] is true or nil. Writing true adds a name, false or nil takes it out, "
            "and ExistLocalAsset then answers by it. #LocalAssetDict counts the names, and "
            "`for name in AssetManager.LocalAssetDict() do` walks them in order; pairs and ipairs do not.")
        .StaticProperty(
            "IsInitLocalAssetDict", [] { return AssetPaths::IsInitLocalAssetDict.load(); },
            [](bool filled) { AssetPaths::IsInitLocalAssetDict = filled; })
        .Doc("True once the start-up scan of the local resource folder has filled LocalAssetDict.");
}

}  // namespace Game
