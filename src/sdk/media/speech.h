#pragma once

#include "engine/assets/audio_clip.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "sdk/login_result.h"

namespace Game {

// Receives the host's speech recognition on "SpeechProxy". There is one at a time: waking a second logs an
// error, and it does not become the instance.
class Speech : public Engine::Behaviour {
    ENGINE_OBJECT(Speech, Engine::Behaviour);

    // `callback` gets the recognised texts.
    static Engine::Ref<Speech> Init(const Engine::Ref<Engine::GameObject>& parent, StringAction callback);
    static Engine::Ref<Speech> Instance();

    // Where the recording would go: "speech.wav" in the persistent data folder. Set when this becomes the
    // instance; nothing on this platform records there.
    std::string wavFilePath;

    // Takes {"errCode": 0, "message": "..."}; other codes reach nobody, and other texts throw.
    void MessageArrive(const std::string& result);
    bool OnMessage(std::string_view method, const std::string& text) override;

    // From 16-bit little-endian mono at 16 kHz; an odd last byte is dropped. Null for no bytes.
    Engine::Ref<Engine::AudioClip> PcmToAudioClip(Support::ByteView source) const;
    static float BytesToFloat(uint8_t firstByte, uint8_t secondByte);

    // Recording is the host's business on Android: these do nothing.
    int Begin() { return 0; }
    void Cancel() {}
    Engine::Ref<Engine::AudioClip> End() { return nullptr; }
    int AudioRecorderInit(int /*sampleRate*/, const std::string& /*filepath*/) { return 0; }
    int AudioRecorderStart() { return 0; }
    void AudioRecorderStop() {}
    bool AudioRecorderIsRecording() { return false; }
    void SpeechInit() {}
    void SpeechRecognize(Support::ByteView /*data*/) {}
    int GetPlayerVolume() { return 0; }
    int GetPlayerVolumeRaw() { return 0; }
    void SetPlayerVolume(float /*percent*/) {}
    void SetPlayerVolumeRaw(float /*volume*/) {}
    int CompressAudio(const std::string& /*infile*/, const std::string& /*outfile*/) { return 0; }
    int DecompressAudio(const std::string& /*infile*/, const std::string& /*outfile*/) { return 0; }

private:
    void Awake() override;

    StringAction mCallback;
};

}  // namespace Game
