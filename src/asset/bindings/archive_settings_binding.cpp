/*
 * Publishes the archive settings' enums and their helper functions to the script registry. Each
 * enum has a small function that supplies the script name and a summary, while BindMembers takes
 * the member names from the enum's kMemberNames table. The helper class is registered on its own,
 * as a set of static functions. The functions share nothing but the registry passed to them.
 */
#include "asset/settings/asset_bundle_enums.h"
#include "binding/registry.h"

namespace Game {
namespace {

// E needs a kMemberNames table in the order of its values, which start at 0 and have no gaps,
// because a name's position serves as its value.
template <class E>
void BindMembers(Binding::Registry& registry, std::string_view name, std::string_view summary) {
    // Members go in one at a time under the same enum name, each pass setting the same summary
    // again. At number 1 the second name is paired with static_cast<E>(1), so a name inserted in
    // the table without a matching enumerator would shift the ones after it. An empty table would
    // register nothing, not even the summary.
    for (std::size_t number = 0; number < kMemberNames<E>.size(); ++number)
        registry.Enum<E>(name, {{kMemberNames<E>[number], static_cast<E>(number)}}).Doc(summary);
}

}  // namespace

void BindAssetBundleNameMode(Binding::Registry& registry) {
    BindMembers<AssetBundleNameMode>(
        registry, "Game.Asset.AssetBundleNameMode",
        "How a file's stored name is made: its path kept as it is, its MD5, its MD5 scrambled with the "
        "settings' keys (AES, XOR, Confuse), or its path scrambled (the Simple forms). Undefine means the "
        "mode "
        "that the archive settings give.");
}

void BindAssetBundleEncryptMode(Binding::Registry& registry) {
    BindMembers<AssetBundleEncryptMode>(
        registry, "Game.Asset.AssetBundleEncryptMode",
        "How a file's bytes are encoded: not at all, behind an offset prefix, or "
        "with AES. Undefine means the mode that the archive settings give. No call that scripts reach "
        "takes or gives it.");
}

void BindAssetBundleRootMode(Binding::Registry& registry) {
    BindMembers<AssetBundleRootMode>(
        registry, "Game.Asset.AssetBundleRootMode",
        "How the root folder of a file's real path is named: in decimal (None), as two hexadecimal digits, "
        "AES-scrambled, or no folder at all (Empty). Undefine means the mode that the archive settings "
        "give.");
}

void BindAssetBundleAssetType(Binding::Registry& registry) {
    BindMembers<AssetBundleAssetType>(
        registry, "Game.Asset.AssetBundleAssetType",
        "The kinds of file that the archive settings name and encode apart: "
        "archives, grid map data, dependency records, configuration documents and "
        "version manifests.");
}

void BindAssetBundleBuildPlatform(Binding::Registry& registry) {
    BindMembers<AssetBundleBuildPlatform>(
        registry, "Game.Asset.AssetBundleBuildPlatform",
        "The build platforms that the archive settings document keeps apart.");
}

void BindAssetBundleLocationType(Binding::Registry& registry) {
    BindMembers<AssetBundleLocationType>(
        registry, "Game.Asset.AssetBundleLocationType",
        "Where a copy of a file lies: in the installation package (Streaming), "
        "in the local resource folder, or on a content server.");
}

void BindAssetErrorShowMode(Binding::Registry& registry) {
    BindMembers<AssetErrorShowMode>(registry, "Game.Asset.AssetErrorShowMode",
                                    "What a lookup in the archive settings does when it finds nothing: stay "
                                    "silent, log an error, or raise one. No call that scripts reach "
                                    "takes it.");
}

// The first Doc describes the helper itself; each later one describes the function just before it,
// so the order of the chain matters. Function addresses are passed without a cast, so giving one
// of these functions an overload would make its line ambiguous. In the file name rules the special
// names go before the general ones: "map_data_12.json" is a Map although it ends in ".json", and
// "_resources_act.asset" is a Record, not an Asset.
void BindAssetBundleEnumHelper(Binding::Registry& registry) {
    registry.Static("Game.Asset.AssetBundleEnumHelper")
        .Doc(
            "Classifies locations, file names and roots, and names the platform whose archive settings "
            "apply.")
        .StaticMethod("IsStreaming", &AssetBundleEnumHelper::IsStreaming)
        .StaticMethod("IsLocal", &AssetBundleEnumHelper::IsLocal)
        .StaticMethod("IsRemote", &AssetBundleEnumHelper::IsRemote)
        .StaticMethod("GetActivePlatform", &AssetBundleEnumHelper::GetActivePlatform)
        .Doc(
            "Of the platform that the client reports: Android and iOS by name, Mac for the editor, and "
            "Windows for the desktop and any other.")
        .StaticMethod("GetAbAssetType", &AssetBundleEnumHelper::GetAbAssetType)
        .Doc(
            "By the file name alone: \"_resources*.asset\" is a Record, \"map_data_*.json\" a Map, "
            "\"_version.json\" and \"subpackage.json\" a Version, any other \".xml\" or \".json\" file a "
            "Config, and the rest, \"N.map\" files too, an Asset.")
        .StaticMethod("GetAbLocationType", &AssetBundleEnumHelper::GetAbLocationType)
        .Doc(
            "Of a root folder or URL: Remote when it starts with \"http://\" or \"https://\", Local when it "
            "contains the persistent data path, else Streaming.");
}

}  // namespace Game
