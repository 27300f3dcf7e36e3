#pragma once

// Releasers tie pool references to the life of a scene object. A copy of one carries its paths but holds no
// references until OnClone is called; it gives them back all the same when it is destroyed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Game {

// What a releaser must give back. It is shared with AutoReleaseManager, which may need it after the
// component is gone.
struct HeldAssets {
    std::vector<std::string> paths;  // logical paths, one reference each
    bool isDestroy = false;

    // Only the first call does anything.
    void GiveBack();
};

class IAutoReleaser : public Engine::Component {
    ENGINE_OBJECT(IAutoReleaser, Component);

    bool awaked = false;

    // Takes a reference for each path.
    virtual void OnClone();
    // Forgets one occurrence of the path, without giving its reference back. False when there is none.
    virtual bool RemovePath(const std::string& path);
    // The engine calls it only for a component that was woken.
    void OnDestroy() override { mHeld->GiveBack(); }

    const std::shared_ptr<HeldAssets>& Held() const { return mHeld; }

protected:
    IAutoReleaser() = default;

    void Awake() override { awaked = true; }
    // Has AutoReleaseManager stand in for the engine, should this component never be woken.
    virtual void Register();

    // For the releasers of a single path.
    std::optional<std::string> OnlyPath() const;
    void SetOnlyPath(std::optional<std::string> path);
    void DescribeOnlyPath(Engine::Fields& fields);

private:
    std::shared_ptr<HeldAssets> mHeld = std::make_shared<HeldAssets>();
};

// Holds any number of assets.
class AssetAutoReleaser final : public IAutoReleaser {
    ENGINE_OBJECT(AssetAutoReleaser, IAutoReleaser);

    // Takes a reference, also for a path that it holds already.
    void Add(const std::string& path);

    void Describe(Engine::Fields& fields) override;
};

// Takes over one reference that its user took.
class IconAutoReleaser final : public IAutoReleaser {
    ENGINE_OBJECT(IconAutoReleaser, IAutoReleaser);

    std::optional<std::string> Path() const { return OnlyPath(); }
    // Neither takes the new reference nor gives the old one back.
    void SetPath(std::optional<std::string> path);
    // Clears the path when it is the one held, through SetPath.
    bool RemovePath(const std::string& path) override;

    void Describe(Engine::Fields& fields) override { DescribeOnlyPath(fields); }
};

// The same, unwatched: destroyed without having been woken it gives nothing back, and each run of its
// destruction handler drops a reference.
class SimpleAutoReleaser final : public IAutoReleaser {
    ENGINE_OBJECT(SimpleAutoReleaser, IAutoReleaser);

    std::optional<std::string> Path() const { return OnlyPath(); }
    void SetPath(std::optional<std::string> path) { SetOnlyPath(std::move(path)); }

    void OnDestroy() override;
    void Describe(Engine::Fields& fields) override { DescribeOnlyPath(fields); }

private:
    void Awake() override {}
    void Register() override {}
};

// Lets scripts note a path on a scene object.
class SimpleAssetRecorder final : public Engine::Component {
    ENGINE_OBJECT(SimpleAssetRecorder, Component);

    std::string path;

    void Describe(Engine::Fields& fields) override;
};

}  // namespace Game
