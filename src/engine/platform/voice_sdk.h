// The voice SDK as the client sees it: rooms, recorded messages and accompaniment. A port wraps the
// vendor's SDK in this interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/event.h"

namespace Engine {

// Main thread only. A request returns at once; its event is raised from a later Poll. In results and
// events 0 is success.
class IVoiceSdk {
public:
    static constexpr int kOk = 0;
    static constexpr int kRecordingTooShort = 4103;

    // Throws when none is installed.
    static IVoiceSdk& Get();
    static IVoiceSdk* TryGet();
    // `sdk` must outlive its installation; null removes it.
    static void Install(IVoiceSdk* sdk);

    virtual ~IVoiceSdk() = default;

    virtual int Init(const std::string& appId, const std::string& userId) = 0;
    virtual int Poll() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual Support::Bytes MakeAuthBuffer(int32_t appId, const std::string& roomId, const std::string& userId,
                                          const std::string& key) = 0;

    virtual void EnterRoom(const std::string& roomId, int roomType, const Support::Bytes& authBuffer) = 0;
    virtual void ExitRoom() = 0;
    virtual void ChangeRoomType(int roomType) = 0;
    virtual bool IsRoomEntered() const = 0;
    virtual std::string GetQualityTips() const = 0;

    Support::Event<int, const std::string&> RoomEntered;  // code, error text
    Support::Event<> RoomExited;
    Support::Event<int, const std::string&> RoomDisconnected;             // code, error text
    Support::Event<int, const std::vector<std::string>&> MembersUpdated;  // event id, member ids
    Support::Event<int> AudioRouteChanged;                                // route
    Support::Event<int, bool, const std::string&> AccompanyEnded;         // code, finished, file path
    Support::Event<int> RoomTypeChanged;                                  // the new type
    Support::Event<int, const std::string&> RoomTypeChangeAnswered;       // code, error text

    virtual void ApplyMessageAuthBuffer(const Support::Bytes& authBuffer) = 0;
    virtual void SetMaxMessageLength(int milliseconds) = 0;
    // A refusal, like a cancelled recording, raises no event.
    virtual int StartRecording(const std::string& filePath) = 0;
    virtual void StopRecording() = 0;
    virtual void CancelRecording() = 0;
    virtual int GetVoiceFileDuration(const std::string& filePath) = 0;  // milliseconds
    virtual void UploadRecordedFile(const std::string& filePath) = 0;
    virtual void DownloadRecordedFile(const std::string& fileId, const std::string& filePath) = 0;
    virtual void PlayRecordedFile(const std::string& filePath) = 0;
    virtual void StopPlayFile() = 0;  // raises no event
    virtual void SpeechToText(const std::string& fileId, const std::string& language) = 0;

    // What a request about a recorded message ends with. It carries the path and the id that the request
    // named, also when it failed.
    struct Completion {
        int code = kOk;
        std::string filePath;
        std::string fileId;
        std::string text;
    };
    using CompletionEvent = Support::Event<const Completion&>;
    CompletionEvent Recorded, Uploaded, Downloaded, Played, Converted;

    // Removes from every event the listeners that were added with this tag.
    void RemoveListeners(const void* tag);

    struct DeviceInfo {
        int state = 0;  // 1 on
        int volume = 100;
        int level = 0;
    };
    virtual DeviceInfo GetMic() const = 0;
    virtual DeviceInfo GetSpeaker() const = 0;

    enum class Control {
        MicEnabled,
        MicVolume,
        SpeakerEnabled,
        SpeakerVolume,
        LoopBack,
        VoiceType,
        AccompanyVolume,
        AccompanyPlay,
        AccompanyLoopBack,
    };
    // Switches take 0 and 1.
    virtual void Set(Control control, int value) = 0;

    virtual void StartAccompany(const std::string& filePath, bool loopBack, int loopCount, int duckerMs) = 0;
    virtual void StopAccompany(int duckerMs) = 0;
    virtual void PauseAccompany() = 0;
    virtual void ResumeAccompany() = 0;
    virtual void SeekAccompany(uint32_t milliseconds) = 0;
};

}  // namespace Engine
