#include "asset/release/auto_releasers.h"
#include "binding/registry.h"

namespace Game {

namespace {

template <class Releaser>
Binding::ClassBuilder<Releaser> WithIsDestroy(Binding::ClassBuilder<Releaser> builder) {
    return builder.Property(
        "isDestroy", [](Releaser& self) { return self.Held()->isDestroy; },
        [](Releaser& self, bool value) { self.Held()->isDestroy = value; });
}

}  // namespace

void BindIAutoReleaser(Binding::Registry& registry) {
    registry.Class<IAutoReleaser>("Game.Asset.IAutoReleaser")
        .Field("awaked", &IAutoReleaser::awaked)
        .Method("OnClone", &IAutoReleaser::OnClone)
        .Method("OnDestroy", &IAutoReleaser::OnDestroy)
        .Method("RemovePath", &IAutoReleaser::RemovePath);
}

void BindAssetAutoReleaser(Binding::Registry& registry) {
    WithIsDestroy(registry.Class<AssetAutoReleaser>("Game.Asset.AssetAutoReleaser"))
        .Property(
            "pathList", [](AssetAutoReleaser& self) { return self.Held()->paths; },
            [](AssetAutoReleaser& self, std::vector<std::string> paths) {
                self.Held()->paths = std::move(paths);
            })
        .Method("Add", &AssetAutoReleaser::Add);
}

void BindIconAutoReleaser(Binding::Registry& registry) {
    WithIsDestroy(registry.Class<IconAutoReleaser>("Game.Asset.IconAutoReleaser"))
        .Property("path", &IconAutoReleaser::Path, &IconAutoReleaser::SetPath);
}

void BindSimpleAutoReleaser(Binding::Registry& registry) {
    registry.Class<SimpleAutoReleaser>("Game.Asset.SimpleAutoReleaser")
        .Property("path", &SimpleAutoReleaser::Path, &SimpleAutoReleaser::SetPath);
}

void BindSimpleAssetRecorder(Binding::Registry& registry) {
    registry.Class<SimpleAssetRecorder>("SimpleAssetRecorder").Field("path", &SimpleAssetRecorder::path);
}

}  // namespace Game
