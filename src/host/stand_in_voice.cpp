/*
 * Answers voice requests from local files, the engine's clock and the outcomes that the host
 * plans. File work is done at once, inside the request, but its result is queued as a closure and
 * reaches listeners from Poll. Recording and playback are just a path with a time, so it is Poll,
 * too, that ends an overlong recording or a finished playback. Requests that go through
 * RequestCode fail until Init has stored a user. The room state changes when a queued event is
 * raised, not when the request is made.
 */
#include "host/stand_in_voice.h"

#include <random>

#include "engine/runtime/clock.h"
#include "host/families.h"
#include "host/stand_in_host.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/text.h"

namespace Host {
namespace {

constexpr int kNotInitialised = 1;
constexpr int kRefused = 2;  // by the settings, or for the state that the SDK is in
constexpr int kFileFailed = 3;
// A recording of 999 ms is answered with kRecordingTooShort and writes no file; one of 1000 ms is
// kept.
constexpr int kShortestMessageMs = 1000;
constexpr int kMemberEntered = 1;
constexpr std::string_view kRecordingHeader = "stand-in voice, milliseconds: ";

double Now() {
    return Engine::Time().SinceStartup();
}

// Text after the header that is no number gives 0, while a file without the header throws.
// GetVoiceFileDuration turns that into 0, and Complete into kFileFailed.
int ReadDuration(const std::string& path) {
    const std::string text = Support::ReadTextFile(path);
    if (!text.starts_with(kRecordingHeader))
        throw Support::FormatError("{} is no recording", path);
    return Support::ParseNumber<int>(text.substr(kRecordingHeader.size())).value_or(0);
}

}  // namespace

void AddVoiceSdk(StandInHost& host) {
    // The handler's copy of this pointer keeps the voice alive after the function returns. Without
    // it the destructor would run here and uninstall the voice.
    const auto voice = std::make_shared<StandInVoice>(host);
    host.AddRestartHandler([voice] { voice->Reset(); });
}

StandInVoice::StandInVoice(const StandInHost& host) : mHost(host) {
    Install(this);
}

StandInVoice::~StandInVoice() {
    Install(nullptr);
}

// Queued events are dropped unraised. The pause, the device settings and the maximum length
// survive.
void StandInVoice::Reset() {
    mEvents.clear();
    mUserId.reset();
    mRecording.reset();
    mPlayback.reset();
    mInRoom = false;
}

// A refusal leaves a user from an earlier Init in place.
int StandInVoice::Init(const std::string&, const std::string& userId) {
    if (mHost.PlanFor("voiceInit").outcome != Outcome::Success)
        return kRefused;
    mUserId = userId;
    return kOk;
}

// While paused, nothing is raised or ended; queued events wait for the first poll after Resume.
int StandInVoice::Poll() {
    if (mPaused)
        return kOk;
    if (mRecording && (Now() - mRecording->time) * 1000 >= mMaxMessageMs)
        StopRecording();
    // The exchange empties mPlayback, so one playback ends once. Complete queues the event ahead
    // of the loop below, which raises it in this same poll.
    if (mPlayback && Now() >= mPlayback->time)
        Complete(Played, {.filePath = std::exchange(mPlayback, std::nullopt)->path}, [](Completion&) {});
    // What a listener asks for waits for the next poll.
    for (size_t left = mEvents.size(); left > 0 && !mEvents.empty(); --left) {
        // Taken off the queue before it runs, because a listener may queue more or bring about a
        // Reset that clears the queue; hence also the test for empty in the loop.
        const auto raise = std::move(mEvents.front());
        mEvents.pop_front();
        raise();
    }
    return kOk;
}

Support::Bytes StandInVoice::MakeAuthBuffer(int32_t appId, const std::string& roomId,
                                            const std::string& userId, const std::string&) {
    return Support::ToBytes(fmt::format("{}/{}/{}", appId, roomId, userId));
}

// A plan of Silence gives kRefused here as well, but Queue then drops the event, so no listener
// hears that code.
int StandInVoice::RequestCode() const {
    if (!mUserId)
        return kNotInitialised;
    return mHost.PlanFor("voice").outcome == Outcome::Success ? kOk : kRefused;
}

// The plan is read when the event is queued, not when it is raised.
void StandInVoice::Queue(std::function<void()> raise) {
    if (mHost.PlanFor("voice").outcome != Outcome::Silence)
        mEvents.push_back(std::move(raise));
}

void StandInVoice::EnterRoom(const std::string&, int, const Support::Bytes&) {
    // The code is settled at the time of the request, and the room is entered or refused at the
    // poll.
    Queue([this, code = RequestCode()] {
        mInRoom = code == kOk;
        RoomEntered.Invoke(code, mInRoom ? "" : "refused");
        // Tested after RoomEntered has run, since its listeners may bring about a Reset that
        // clears both.
        if (mInRoom && mUserId)
            MembersUpdated.Invoke(kMemberEntered, {*mUserId});
    });
}

void StandInVoice::ExitRoom() {
    Queue([this] {
        mInRoom = false;
        RoomExited.Invoke();
    });
}

void StandInVoice::ChangeRoomType(int roomType) {
    // The room is checked when the event is raised. As the queue keeps its order, EnterRoom
    // followed at once by ChangeRoomType finds the player already in the room.
    Queue([this, roomType] {
        RoomTypeChangeAnswered.Invoke(mInRoom ? kOk : kRefused, mInRoom ? "" : "not in a room");
        if (mInRoom)
            RoomTypeChanged.Invoke(roomType);
    });
}

std::string StandInVoice::GetQualityTips() const {
    return mInRoom ? "stand-in room" : "";
}

int StandInVoice::StartRecording(const std::string& filePath) {
    if (const int code = RequestCode(); code != kOk)
        return code;
    if (mInRoom || mRecording)
        return kRefused;
    mRecording = {filePath, Now()};
    return kOk;
}

void StandInVoice::StopRecording() {
    // With nothing being recorded, or after CancelRecording, no Recorded event follows.
    if (!mRecording)
        return;
    const TimedFile recording = *std::exchange(mRecording, std::nullopt);
    // Polls come late, so the length is capped: stopped after 60.02 s with the default maximum, it
    // is 60000 and not 60020.
    const int length =
        std::min(static_cast<int>(std::lround((Now() - recording.time) * 1000)), mMaxMessageMs);
    Complete(Recorded, {.filePath = recording.path}, [length](Completion& done) {
        if (length < kShortestMessageMs)
            done.code = kRecordingTooShort;
        else
            Support::ReplaceFile(done.filePath, fmt::format("{}{}", kRecordingHeader, length));
    });
}

int StandInVoice::GetVoiceFileDuration(const std::string& filePath) {
    try {
        return ReadDuration(filePath);
    } catch (const std::exception&) {
        return 0;
    }
}

void StandInVoice::UploadRecordedFile(const std::string& filePath) {
    Complete(Uploaded, {.filePath = filePath}, [this](Completion& done) {
        // The number is padded to eight hex digits, so 255 gives "voice-000000ff". The id is
        // handed over after the copy has succeeded, so a failed upload carries none.
        const std::string fileId = fmt::format("voice-{:08x}", std::random_device()());
        Support::ReplaceFile(StoredPath(fileId), Support::ReadFile(done.filePath));
        done.fileId = fileId;
    });
}

void StandInVoice::DownloadRecordedFile(const std::string& fileId, const std::string& filePath) {
    Complete(Downloaded, {.filePath = filePath, .fileId = fileId}, [this](Completion& done) {
        Support::ReplaceFile(done.filePath, Support::ReadFile(StoredPath(done.fileId)));
    });
}

void StandInVoice::PlayRecordedFile(const std::string& filePath) {
    const int length = GetVoiceFileDuration(filePath);
    // At 10.0 s a recording of 2500 ms is set to end at 12.5 s, replacing a playback under way
    // without a Played event for it. If the request itself is refused, Complete keeps that code
    // and skips the lambda, so kFileFailed stands for a file without a usable length.
    if (length > 0 && RequestCode() == kOk)
        mPlayback = {filePath, Now() + length / 1000.0};
    else
        Complete(Played, {.filePath = filePath}, [](Completion& done) { done.code = kFileFailed; });
}

void StandInVoice::SpeechToText(const std::string& fileId, const std::string& language) {
    Complete(Converted, {.fileId = fileId}, [this, language](Completion& done) {
        done.text = fmt::format("({} ms of {})", ReadDuration(StoredPath(done.fileId)), language);
    });
}

void StandInVoice::Set(Control control, int value) {
    if (control == Control::MicEnabled)
        mMic.state = value;
    else if (control == Control::MicVolume)
        mMic.volume = value;
    else if (control == Control::SpeakerEnabled)
        mSpeaker.state = value;
    else if (control == Control::SpeakerVolume)
        mSpeaker.volume = value;
}

// Nothing sounds here, so an accompaniment ends as soon as it has begun.
void StandInVoice::StartAccompany(const std::string& filePath, bool, int, int) {
    // The user and a planned refusal play no part here; the file decides, and it is looked for
    // when the event is raised.
    Queue([this, filePath] {
        const bool found = Support::FileExists(filePath);
        AccompanyEnded.Invoke(found ? kOk : kFileFailed, found, filePath);
    });
}

// The work runs before this returns, and is skipped when the request code is not kOk.
void StandInVoice::Complete(CompletionEvent& event, Completion completion,
                            const std::function<void(Completion&)>& work) {
    completion.code = RequestCode();
    try {
        if (completion.code == kOk)
            work(completion);
    } catch (const std::exception&) {
        completion.code = kFileFailed;
    }
    // The completion is copied because it is local to this call; the event is held by reference
    // and must outlive the queue.
    Queue([&event, completion] { event.Invoke(completion); });
}

std::string StandInVoice::StoredPath(const std::string& fileId) const {
    return Support::JoinChecked(mHost.DataFolder() + "/host/voice", fileId);
}

}  // namespace Host
