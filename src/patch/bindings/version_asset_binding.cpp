#include "binding/registry.h"
#include "patch/manifest/version_asset.h"

namespace Game {

void BindVersionAsset(Binding::Registry& registry) {
    registry.Class<VersionAsset>("Game.Logic.VersionAsset")
        .Constructor<>()
        .Constructor<std::string, std::string, std::string, std::string>()
        .ReadOnly("Path", &VersionAsset::path)
        .ReadOnly("Size", &VersionAsset::size)
        .ReadOnly("PatchVersion", &VersionAsset::patchVersion)
        .ReadOnly("Md5", &VersionAsset::md5);
}

}  // namespace Game
