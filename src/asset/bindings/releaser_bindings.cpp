/*
 * Opens to scripts the components that tie asset references to the life of a scene object.
 * OnClone, OnDestroy and RemovePath are registered once, on the base, and the other bindings add
 * the state of their own kind. None of the path setters counts references, so a script that
 * changes a path must balance them itself. The recorder at the end only carries a path.
 */
#include "asset/release/auto_releasers.h"
#include "binding/registry.h"

namespace Game {

namespace {

// Adds the property to any releaser whose Held() leads to a state with an isDestroy flag. The
// builder is returned so that the caller can go on chaining. The class's own Doc has to be given
// before this call, because a Doc added afterwards would follow the property.
template <class Releaser>
Binding::ClassBuilder<Releaser> WithIsDestroy(Binding::ClassBuilder<Releaser> builder) {
    // Both accessors go through Held() at each call and keep no pointer to the state. Writing true
    // only sets the flag; it does not run the giving back.
    return builder
        .Property(
            "isDestroy", [](Releaser& self) { return self.Held()->isDestroy; },
            [](Releaser& self, bool value) { self.Held()->isDestroy = value; })
        .Doc("True once the references have been given back; set to true, none are given back.");
}

}  // namespace

void BindIAutoReleaser(Binding::Registry& registry) {
    registry.Class<IAutoReleaser>("Game.Asset.IAutoReleaser")
        .Doc(
            "The base of the releasers: components that hold pool references on assets for as long as their "
            "scene object lives, and give them back when it is destroyed.")
        .Field("awaked", &IAutoReleaser::awaked)
        .Doc(
            "Whether the engine has woken the component; one never woken is watched by the releaser manager "
            "instead.")
        .Method("OnClone", &IAutoReleaser::OnClone)
        .Doc(
            "Takes one reference for each path that it holds. A copy of a releaser, made with its object, "
            "carries the paths but holds nothing until this is called.")
        .Method("OnDestroy", &IAutoReleaser::OnDestroy)
        .Doc("Gives the references back; only the first call does anything.")
        .Method("RemovePath", &IAutoReleaser::RemovePath)
        .Doc(
            "Forgets one occurrence of the path without giving its reference back; false when it holds "
            "none.");
}

void BindAssetAutoReleaser(Binding::Registry& registry) {
    WithIsDestroy(registry.Class<AssetAutoReleaser>("Game.Asset.AssetAutoReleaser")
                      .Doc("Holds any number of assets: one reference for each logical path added."))
        .Property(
            "pathList", [](AssetAutoReleaser& self) { return self.Held()->paths; },
            [](AssetAutoReleaser& self, std::vector<std::string> paths) {
                // Swaps the whole list and nothing else. If {a, b} is held and {c} is assigned,
                // the references on a and b stay taken and none is taken on c.
                self.Held()->paths = std::move(paths);
            })
        .Doc(
            "The logical paths that it holds, as a copy: changing the list read changes nothing. Setting it "
            "takes no references and gives none back.")
        .Method("Add", &AssetAutoReleaser::Add)
        .Doc("Takes one reference on the path's archives, also for a path that it holds already.");
}

// Unlike the list above, this holds a single path, and there is no Add: the script takes the
// reference first and then names the path here.
void BindIconAutoReleaser(Binding::Registry& registry) {
    WithIsDestroy(registry.Class<IconAutoReleaser>("Game.Asset.IconAutoReleaser")
                      .Doc("Takes over one reference that its user took on a logical path, such as an "
                           "icon's, and gives it back when its object is destroyed."))
        .Property("path", &IconAutoReleaser::Path, &IconAutoReleaser::SetPath)
        .Doc("Setting it neither takes a reference on the new path nor gives back the one on the old.");
}

// WithIsDestroy is not applied, so scripts see no isDestroy on this class.
void BindSimpleAutoReleaser(Binding::Registry& registry) {
    registry.Class<SimpleAutoReleaser>("Game.Asset.SimpleAutoReleaser")
        .Doc(
            "As IconAutoReleaser, but unwatched: destroyed without having been woken it gives nothing back, "
            "and each run of its destruction handler drops one reference.")
        .Property("path", &SimpleAutoReleaser::Path, &SimpleAutoReleaser::SetPath);
}

void BindSimpleAssetRecorder(Binding::Registry& registry) {
    registry.Class<SimpleAssetRecorder>("SimpleAssetRecorder")
        .Doc("Notes a logical path on a scene object, for scripts to read back; it holds no reference.")
        .Field("path", &SimpleAssetRecorder::path);
}

}  // namespace Game
