#include "asset/settings/asset_bundle_enums.h"
#include "binding/registry.h"

namespace Game {
namespace {

template <class E>
void BindMembers(Binding::Registry& registry, std::string_view name) {
    for (std::size_t number = 0; number < kMemberNames<E>.size(); ++number)
        registry.Enum<E>(name, {{kMemberNames<E>[number], static_cast<E>(number)}});
}

}  // namespace

void BindAssetBundleNameMode(Binding::Registry& registry) {
    BindMembers<AssetBundleNameMode>(registry, "Game.Asset.AssetBundleNameMode");
}

void BindAssetBundleEncryptMode(Binding::Registry& registry) {
    BindMembers<AssetBundleEncryptMode>(registry, "Game.Asset.AssetBundleEncryptMode");
}

void BindAssetBundleRootMode(Binding::Registry& registry) {
    BindMembers<AssetBundleRootMode>(registry, "Game.Asset.AssetBundleRootMode");
}

void BindAssetBundleAssetType(Binding::Registry& registry) {
    BindMembers<AssetBundleAssetType>(registry, "Game.Asset.AssetBundleAssetType");
}

void BindAssetBundleBuildPlatform(Binding::Registry& registry) {
    BindMembers<AssetBundleBuildPlatform>(registry, "Game.Asset.AssetBundleBuildPlatform");
}

void BindAssetBundleLocationType(Binding::Registry& registry) {
    BindMembers<AssetBundleLocationType>(registry, "Game.Asset.AssetBundleLocationType");
}

void BindAssetErrorShowMode(Binding::Registry& registry) {
    BindMembers<AssetErrorShowMode>(registry, "Game.Asset.AssetErrorShowMode");
}

void BindAssetBundleEnumHelper(Binding::Registry& registry) {
    registry.Static("Game.Asset.AssetBundleEnumHelper")
        .StaticMethod("IsStreaming", &AssetBundleEnumHelper::IsStreaming)
        .StaticMethod("IsLocal", &AssetBundleEnumHelper::IsLocal)
        .StaticMethod("IsRemote", &AssetBundleEnumHelper::IsRemote)
        .StaticMethod("GetActivePlatform", &AssetBundleEnumHelper::GetActivePlatform)
        .StaticMethod("GetAbAssetType", &AssetBundleEnumHelper::GetAbAssetType)
        .StaticMethod("GetAbLocationType", &AssetBundleEnumHelper::GetAbLocationType);
}

}  // namespace Game
