#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/voice_sdk.h"

namespace Game {

// The scripts' way to the voice SDK: rooms, recorded messages and accompaniment. Every outcome reaches
// gme_callback from within Poll, which the scripts call regularly. It must be owned by a shared_ptr.
// Main thread only.
class GmeApi : public std::enable_shared_from_this<GmeApi> {
public:
    using Text = std::optional<std::string>;
    // Room events put a failure into `data` and mark it with the error "true"; events of recorded
    // messages put its text into `error`.
    using Callback =
        std::function<void(const std::string& event, const std::string& data, const std::string& error)>;

    ~GmeApi();

    // `key` stays in memory, and only makes authentication buffers. Throws when `appId` is no integer.
    void Init(const std::string& appId, const std::string& userId, const std::string& key, Callback callback);
    int Poll();

    // Subscribes to the room events, once more on every call.
    void InitRoom();
    void JoinRoom(int32_t roomId, int32_t roomType);
    void ExitRoom();
    void ChangeRoomType(int32_t roomType);
    std::string GetQualityTips();

    // The chain of a recorded message. A step whose argument is none takes the result of the step before.
    // A text result is empty when the request was started, else a hint for the player.
    std::string BeginRecord();
    void EndRecord();
    void CancelRecord();
    int GetFileLength(const Text& path);  // milliseconds
    std::string Upload();
    std::string Download(const Text& fileId, const Text& path);
    std::string Play(const Text& path);
    void StopPlay();
    std::string ConvertText(const Text& language, const Text& fileId);

    // The player's volume is that of the microphone.
    int GetPlayerVolume();
    void SetMicVolume(int volume);
    void SetSpeakerVolume(int volume);
    void EnableMic(bool value);
    void EnableSpeaker(bool value);
    void SetVoice(int voiceType);
    // State, volume and level of the microphone and then of the speaker, joined by "#".
    std::string GetInfo();

    void StartAccompany(const std::string& path, bool loopBack, int loopCount, int ducker);
    void StopAccompany(int ducker);
    void PauseAccompany(int ducker);
    void ResumeAccompany(int ducker);
    void SetAccompanyVolume(int value);
    void SetAccompanyFileCurrentPlayedTimeByMs(uint32_t milliseconds);
    void SetAccompanyEnable(bool loopBack, bool accompanyPlay, bool accompanyLoopBack);

    std::string recordFilePath;    // of the last finished recording
    std::string downloadFilePath;  // of the last finished download
    std::string downloadUrl;       // the SDK's file id of the last finished upload
    Support::Bytes authBuffer;
    Callback gme_callback;

private:
    using Completion = Engine::IVoiceSdk::Completion;

    // Subscribes for as long as this facade lives.
    template <class... Args, class Handler>
    Support::ListenerId Listen(Support::Event<Args...>& event, Handler handler);
    // Hands `handler` the next completion that carries the file path and file id of `own`, where it has them.
    Support::ListenerId Await(Engine::IVoiceSdk::CompletionEvent& event, Completion own,
                              std::function<void(const Completion&)> handler);
    void StopPlayback();
    void OnRecorded(const Completion& done);
    void Raise(const std::string& event, const std::string& data = "", const std::string& error = "");
    Support::Bytes MakeAuthBuffer(const std::string& roomId) const;

    bool mIsRecording = false;
    bool mIsPlaying = false;
    bool mRecordFlag = false;  // the record button is held
    Support::ListenerId mRecordRequest = 0;
    Support::ListenerId mPlayRequest = 0;
    std::string mAppId;
    std::string mKey;
    std::string mUserId;
};

}  // namespace Game
