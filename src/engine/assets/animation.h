#pragma once

// The components that animate a model. They keep track of what was asked of them; nothing moves.

#include <map>

#include "engine/assets/model.h"
#include "engine/scene/component.h"

namespace Engine {

// Plays one clip at a time.
class Animation final : public Component {
    ENGINE_OBJECT(Animation, Component);

    Ref<AnimationClip> DefaultClip;

    // Replaces the clip of that name.
    void AddClip(AnimationClip& clip, const std::string& name) { mClips[name] = &clip; }
    // The default clip answers to its own name.
    Ref<AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(mClips.size()); }

    // False, and nothing changes, when there is no such clip.
    bool Play() { return DefaultClip && Play(DefaultClip->Name()); }
    bool Play(const std::string& name);
    void Stop() { mPlaying = nullptr; }
    bool IsPlaying() const { return static_cast<bool>(mPlaying); }
    bool IsPlaying(const std::string& name) const { return mPlaying && mPlaying == GetClip(name); }

    void Describe(Fields& fields) override;

private:
    std::map<std::string, Ref<AnimationClip>> mClips;
    Ref<AnimationClip> mPlaying;
};

class Animator final : public Component {
    ENGINE_OBJECT(Animator, Component);

    Ref<Avatar> UsedAvatar;
    Ref<RuntimeAnimatorController> Controller;

    void Describe(Fields& fields) override;
};

}  // namespace Engine
