#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "support/bytes.h"

namespace Engine {

// Sound as plain data.
struct Sound {
    int channels = 1;
    int frequency = 44100;       // frames a second
    std::vector<float> samples;  // from -1 to 1, the channels of each frame side by side
};

// Reads Ogg Vorbis, on any thread. Throws FormatError, also for more than 64 Mi samples.
Sound DecodeOgg(Support::ByteView file);

class AudioClip final : public Object {
    ENGINE_OBJECT(AudioClip, Object);

    // Throws ArgumentError unless the channels and the frequency are positive.
    explicit AudioClip(Sound sound);

    int Channels() const { return mSound.channels; }
    int Frequency() const { return mSound.frequency; }
    int SampleCount() const {
        return static_cast<int>(mSound.samples.size() / mSound.channels);
    }  // per channel
    float Length() const { return static_cast<float>(SampleCount()) / static_cast<float>(Frequency()); }
    const std::vector<float>& Samples() const { return mSound.samples; }

private:
    Sound mSound;
};

}  // namespace Engine
