/*
 * Decodes Ogg Vorbis held in memory into interleaved float samples, with vorbisfile pulling the
 * bytes through a callback. The clip then takes over the finished sound and checks its format
 * once.
 */
#include "engine/assets/audio_clip.h"

#include <algorithm>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "support/error.h"
#include "support/event.h"

namespace Engine {

namespace {

constexpr std::size_t kMaxSamples = 64 << 20;
constexpr int kFramesPerRead = 4096;

// Plays the part of fread. It copies whole items and shrinks the caller's view, so the view itself
// is the read position; an empty view gives 0, the end of the file.
std::size_t ReadFromView(void* buffer, std::size_t size, std::size_t count, void* source) {
    auto& rest = *static_cast<Support::ByteView*>(source);
    count = std::min(count, rest.size() / size);
    std::copy_n(rest.data(), count * size, static_cast<std::uint8_t*>(buffer));
    rest = rest.subspan(count * size);
    return count;
}

}  // namespace

Sound DecodeOgg(Support::ByteView file) {
    OggVorbis_File stream;
    if (ov_open_callbacks(&file, &stream, nullptr, 0, {.read_func = ReadFromView}) != 0)
        throw Support::FormatError("this is not Ogg Vorbis");
    const Support::ScopeExit close([&] { ov_clear(&stream); });

    Sound sound{ov_info(&stream, -1)->channels, static_cast<int>(ov_info(&stream, -1)->rate)};
    float** channels = nullptr;
    // Zero frames mean the end and a negative count means an error. A chained stream may change
    // its channel count midway, which would break the interleaving.
    while (const long frames = ov_read_float(&stream, &channels, kFramesPerRead, nullptr)) {
        if (frames < 0 || ov_info(&stream, -1)->channels != sound.channels)
            throw Support::FormatError("the sound is damaged");
        if (sound.samples.size() > kMaxSamples)
            throw Support::FormatError("the sound is too long");
        for (long frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < sound.channels; ++channel)
                sound.samples.push_back(channels[channel][frame]);
        }
    }
    return sound;
}

AudioClip::AudioClip(Sound sound) : mSound(std::move(sound)) {
    // SampleCount and Length divide by these two.
    if (mSound.channels < 1 || mSound.frequency < 1)
        throw Support::ArgumentError("a sound cannot have {} channels at {} Hz", mSound.channels,
                                     mSound.frequency);
}

}  // namespace Engine
