// The audio settings and the accompaniment, which go to the SDK as they are.

#include <fmt/core.h>

#include "sdk/voice/gme_api.h"

namespace Game {

using Engine::IVoiceSdk;
using enum IVoiceSdk::Control;

int GmeApi::GetPlayerVolume() {
    return IVoiceSdk::Get().GetMic().volume;
}

// The number goes on without a range check or clamping here, as in the other setters.
void GmeApi::SetMicVolume(int volume) {
    IVoiceSdk::Get().Set(MicVolume, volume);
}

void GmeApi::SetSpeakerVolume(int volume) {
    IVoiceSdk::Get().Set(SpeakerVolume, volume);
}

void GmeApi::EnableMic(bool value) {
    IVoiceSdk::Get().Set(MicEnabled, value);
}

void GmeApi::EnableSpeaker(bool value) {
    IVoiceSdk::Get().Set(SpeakerEnabled, value);
}

void GmeApi::SetVoice(int voiceType) {
    IVoiceSdk::Get().Set(VoiceType, voiceType);
}

// Six fields joined by '#': state, volume and level of the microphone, then the same of the
// speaker. With a microphone volume of 80, the second field is 80. Whoever splits the text relies
// on this order.
std::string GmeApi::GetInfo() {
    const auto mic = IVoiceSdk::Get().GetMic();
    const auto speaker = IVoiceSdk::Get().GetSpeaker();
    return fmt::format("{}#{}#{}#{}#{}#{}", mic.state, mic.volume, mic.level, speaker.state, speaker.volume,
                       speaker.level);
}

void GmeApi::StartAccompany(const std::string& path, bool loopBack, int loopCount, int ducker) {
    IVoiceSdk::Get().StartAccompany(path, loopBack, loopCount, ducker);
}

void GmeApi::StopAccompany(int ducker) {
    IVoiceSdk::Get().StopAccompany(ducker);
}

// The argument is ignored, here and in ResumeAccompany, because the SDK call takes none; only
// starting and stopping pass a ducker on.
void GmeApi::PauseAccompany(int) {
    IVoiceSdk::Get().PauseAccompany();
}

void GmeApi::ResumeAccompany(int) {
    IVoiceSdk::Get().ResumeAccompany();
}

void GmeApi::SetAccompanyVolume(int value) {
    IVoiceSdk::Get().Set(AccompanyVolume, value);
}

void GmeApi::SetAccompanyFileCurrentPlayedTimeByMs(uint32_t milliseconds) {
    IVoiceSdk::Get().SeekAccompany(milliseconds);
}

// Each call sets all three switches, one after the other, so a caller that means to change one
// must pass the present values of the other two.
void GmeApi::SetAccompanyEnable(bool loopBack, bool accompanyPlay, bool accompanyLoopBack) {
    IVoiceSdk::Get().Set(LoopBack, loopBack);
    IVoiceSdk::Get().Set(AccompanyPlay, accompanyPlay);
    IVoiceSdk::Get().Set(AccompanyLoopBack, accompanyLoopBack);
}

}  // namespace Game
