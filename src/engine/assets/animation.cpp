/*
 * Looks clips up by name and remembers the playing one; Describe names the fields that refer to
 * assets.
 */
#include "engine/assets/animation.h"

#include "engine/scene/fields.h"

namespace Engine {

Ref<AnimationClip> Animation::GetClip(const std::string& name) const {
    // An added clip hides a default clip of the same name. Neither found gives null, on which Play
    // keeps the current clip.
    if (const auto found = mClips.find(name); found != mClips.end())
        return found->second;
    return DefaultClip && DefaultClip->Name() == name ? DefaultClip : nullptr;
}

bool Animation::Play(const std::string& name) {
    const Ref<AnimationClip> clip = GetClip(name);
    if (clip)
        mPlaying = clip;
    return static_cast<bool>(clip);
}

void Animation::Describe(Fields& fields) {
    fields("clip", DefaultClip);
}

void Animator::Describe(Fields& fields) {
    fields("avatar", UsedAvatar);
    fields("runtimeAnimatorController", Controller);
}

}  // namespace Engine
