#include "binding/registry.h"
#include "patch/manifest/version_asset.h"

namespace Game {

void BindVersionAsset(Binding::Registry& registry) {
    registry.Class<VersionAsset>("Game.Logic.VersionAsset")
        .Doc(
            "One file of a version manifest: where it lives, how big it is, which patch brought it, and the "
            "digest that a download or the MD5 check must match.")
        .Constructor<>()
        .Constructor<std::string, std::string, std::string, std::string>()
        .Doc("Path, patch version, size and MD5, in that order, each as text.")
        .ReadOnly("Path", &VersionAsset::path)
        .Doc("The physical path: the archive name that the asset system uses, relative to the resource root.")
        .ReadOnly("Size", &VersionAsset::size)
        .Doc("In bytes, as decimal text.")
        .ReadOnly("PatchVersion", &VersionAsset::patchVersion)
        .Doc(
            "The resource version whose patch folder on the content server holds the file; \"0\" is the base "
            "release.")
        .ReadOnly("Md5", &VersionAsset::md5)
        .Doc("The MD5 of the file's bytes in upper-case hexadecimal, compared as text.");
}

}  // namespace Game
