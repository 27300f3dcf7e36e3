#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "engine/platform/voice_sdk.h"

namespace Host {

class StandInHost;

// A voice SDK without a microphone or a network. A recording is a small file that states its length, the
// service is a folder, and a room holds only the player. It is installed for its lifetime.
class StandInVoice : public Engine::IVoiceSdk {
public:
    explicit StandInVoice(const StandInHost& host);
    ~StandInVoice() override;

    // Forgets the user, the room and whatever is under way.
    void Reset();

    int Init(const std::string& appId, const std::string& userId) override;
    int Poll() override;
    void Pause() override { mPaused = true; }
    void Resume() override { mPaused = false; }
    Support::Bytes MakeAuthBuffer(int32_t appId, const std::string& roomId, const std::string& userId,
                                  const std::string& key) override;

    void EnterRoom(const std::string& roomId, int roomType, const Support::Bytes& authBuffer) override;
    void ExitRoom() override;
    void ChangeRoomType(int roomType) override;
    bool IsRoomEntered() const override { return mInRoom; }
    std::string GetQualityTips() const override;

    void ApplyMessageAuthBuffer(const Support::Bytes&) override {}
    void SetMaxMessageLength(int milliseconds) override { mMaxMessageMs = milliseconds; }
    int StartRecording(const std::string& filePath) override;
    void StopRecording() override;
    void CancelRecording() override { mRecording.reset(); }
    int GetVoiceFileDuration(const std::string& filePath) override;
    void UploadRecordedFile(const std::string& filePath) override;
    void DownloadRecordedFile(const std::string& fileId, const std::string& filePath) override;
    void PlayRecordedFile(const std::string& filePath) override;
    void StopPlayFile() override { mPlayback.reset(); }
    void SpeechToText(const std::string& fileId, const std::string& language) override;

    DeviceInfo GetMic() const override { return mMic; }
    DeviceInfo GetSpeaker() const override { return mSpeaker; }
    void Set(Control control, int value) override;

    void StartAccompany(const std::string& filePath, bool loopBack, int loopCount, int duckerMs) override;
    void StopAccompany(int) override {}
    void PauseAccompany() override {}
    void ResumeAccompany() override {}
    void SeekAccompany(uint32_t) override {}

private:
    struct TimedFile {
        std::string path;
        double time;  // when a recording began, or when a playback ends
    };

    // What a request ends with before it is even tried.
    int RequestCode() const;
    void Queue(std::function<void()> raise);
    // Does `work` and raises `event` from the next Poll. A failure of `work` becomes the completion's code.
    void Complete(CompletionEvent& event, Completion completion,
                  const std::function<void(Completion&)>& work);
    std::string StoredPath(const std::string& fileId) const;

    const StandInHost& mHost;
    std::deque<std::function<void()>> mEvents;
    std::optional<std::string> mUserId;  // none until initialised
    std::optional<TimedFile> mRecording;
    std::optional<TimedFile> mPlayback;
    DeviceInfo mMic;
    DeviceInfo mSpeaker;
    int mMaxMessageMs = 60000;
    bool mInRoom = false;
    bool mPaused = false;
};

}  // namespace Host
