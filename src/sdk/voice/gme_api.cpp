/*
 * Passes the scripts' voice requests to the SDK and turns its events into calls of gme_callback.
 * Room events get lasting subscriptions from InitRoom through Listen, while each message request
 * subscribes through Await for one matching completion. Recording, upload, download, playback and
 * text conversion hand on their results through recordFilePath, downloadUrl and downloadFilePath.
 * Init must succeed before JoinRoom, since the authentication buffer is made from the ids and the
 * key it stores.
 */
#include "sdk/voice/gme_api.h"

#include "core/base/log.h"
#include "core/context/game_application.h"
#include "sdk/voice/qav_thread_helper.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {
namespace {

using Engine::IVoiceSdk;

constexpr int kOk = IVoiceSdk::kOk;
constexpr int kMaxMessageMs = 60000;

int sRecordingCount = 0;

IVoiceSdk& Sdk() {
    return IVoiceSdk::Get();
}

// The error of an event about a recorded message.
std::string FailureText(std::string_view prefix, int code) {
    return code == kOk ? "" : fmt::format("{}{}", prefix, code);
}

// The error of a room event.
std::string FailureMark(int code) {
    return code == kOk ? "" : "true";
}

}  // namespace

GmeApi::~GmeApi() {
    // The SDK may not exist at this point, hence TryGet. The tag `this` matches the one that
    // Listen passes to Add.
    if (auto* sdk = IVoiceSdk::TryGet())
        sdk->RemoveListeners(this);
}

template <class... Args, class Handler>
Support::ListenerId GmeApi::Listen(Support::Event<Args...>& event, Handler handler) {
    // The handlers capture a bare `this`; the locked pointer keeps the facade alive while one
    // runs, even if the script drops its last reference in the callback. Without a shared_ptr
    // owner the lock fails and no event arrives.
    return event.Add(
        [weak = weak_from_this(), handler = std::move(handler)](Args... args) {
            if (const auto kept = weak.lock())
                handler(args...);
        },
        this);
}

Support::ListenerId GmeApi::Await(IVoiceSdk::CompletionEvent& event, Completion own,
                                  std::function<void(const Completion&)> handler) {
    // The handler needs its own id to unsubscribe, but Add returns the id only after the handler
    // is built, hence the shared slot.
    const auto id = std::make_shared<Support::ListenerId>();
    *id = Listen(event,
                 [&event, id, own = std::move(own), handler = std::move(handler)](const Completion& done) {
                     if ((!own.filePath.empty() && own.filePath != done.filePath) ||
                         (!own.fileId.empty() && own.fileId != done.fileId))
                         return;
                     event.Remove(*id);
                     handler(done);
                 });
    return *id;
}

void GmeApi::Raise(const std::string& event, const std::string& data, const std::string& error) {
    // A copy, so the running function survives when the script replaces gme_callback during the
    // call.
    if (const Callback callback = gme_callback)
        callback(event, data, error);
}

void GmeApi::Init(const std::string& appId, const std::string& userId, const std::string& key,
                  Callback callback) {
    gme_callback = std::move(callback);
    QAVThreadHelper::CreateThreadHelper();
    if (const int code = Sdk().Init(appId, userId); code != kOk) {
        Log::Info("Init Failed {}", code);
        return;
    }
    // Stored only after the SDK accepted them, and before MakeAuthBuffer, which reads all three.
    mAppId = appId;
    mKey = key;
    mUserId = userId;
    authBuffer = MakeAuthBuffer("0");
    Sdk().ApplyMessageAuthBuffer(authBuffer);
    Sdk().SetMaxMessageLength(kMaxMessageMs);
}

Support::Bytes GmeApi::MakeAuthBuffer(const std::string& roomId) const {
    const auto appId = Support::ParseNumber<int32_t>(mAppId);
    if (!appId)
        throw Support::FormatError("the voice application id is no integer");
    return Sdk().MakeAuthBuffer(*appId, roomId, mUserId, mKey);
}

int GmeApi::Poll() {
    return Sdk().Poll();
}

void GmeApi::InitRoom() {
    // One maker for the three events that report a code and a text: a failure 7 with "lost" gives
    // data "7#lost" and error "true", and success leaves both empty. `event` must be a literal, as
    // only the pointer is kept.
    const auto outcomeOf = [this](const char* event) {
        return [this, event](int code, const std::string& info) {
            Raise(event, code == kOk ? "" : fmt::format("{}#{}", code, info), FailureMark(code));
        };
    };
    IVoiceSdk& sdk = Sdk();
    Listen(sdk.RoomEntered, outcomeOf("room_enter"));
    Listen(sdk.RoomDisconnected, outcomeOf("room_disconnect"));
    Listen(sdk.RoomTypeChangeAnswered, outcomeOf("room_type_change_cb"));
    Listen(sdk.RoomExited, [this] { Raise("room_exit"); });
    Listen(sdk.AudioRouteChanged, [this](int route) { Raise("room_audio_route", std::to_string(route)); });
    Listen(sdk.RoomTypeChanged, [this](int type) { Raise("room_type_change", std::to_string(type)); });
    Listen(sdk.MembersUpdated, [this](int eventId, const std::vector<std::string>& members) {
        Raise("room_member", fmt::format("{}#{}", eventId, Support::Join(members, "#")));
    });
    Listen(sdk.AccompanyEnded, [this](int code, bool finished, const std::string& path) {
        Raise("room_accompony_comp", fmt::format("{}#{}", path, Support::TrueOrFalse(finished)),
              FailureMark(code));
    });
}

void GmeApi::JoinRoom(int32_t roomId, int32_t roomType) {
    const std::string room = std::to_string(roomId);
    Sdk().EnterRoom(room, roomType, MakeAuthBuffer(room));
}

void GmeApi::ExitRoom() {
    Sdk().ExitRoom();
}

void GmeApi::ChangeRoomType(int32_t roomType) {
    Sdk().ChangeRoomType(roomType);
}

std::string GmeApi::GetQualityTips() {
    return Sdk().GetQualityTips();
}

std::string GmeApi::BeginRecord() {
    IVoiceSdk& sdk = Sdk();
    mRecordFlag = true;
    if (mIsRecording)
        return "正在录音中";
    mIsRecording = true;
    const std::string path =
        fmt::format("{}/{}.silk", GameApplication::persistentDataPath(), sRecordingCount++);
    // The completion comes from a later Poll, so subscribing after the start misses nothing. When
    // the start fails, the "record" event is raised before BeginRecord returns, and the result is
    // still the empty text.
    if (sdk.StartRecording(path) == kOk)
        mRecordRequest = Await(sdk.Recorded, {.filePath = path}, std::bind_front(&GmeApi::OnRecorded, this));
    else
        OnRecorded({.code = -1});
    return "";
}

void GmeApi::OnRecorded(const Completion& done) {
    // Cleared first, so the callback may begin the next recording at once.
    mIsRecording = false;
    // Within a room the call is reported as the cause of any failure, even of a recording that was
    // too short.
    if (done.code == kOk) {
        recordFilePath = done.filePath;
        Raise("record", done.filePath);
    } else if (Sdk().IsRoomEntered()) {
        Raise("record", "", "当前正在通话中, 无法录制语音");
    } else if (done.code == IVoiceSdk::kRecordingTooShort) {
        Raise("record", "", "录制时长太短");
    } else {
        Raise("record", "", FailureText("录制失败:", done.code));
    }
}

void GmeApi::EndRecord() {
    mRecordFlag = false;
    // Does not clear mIsRecording: that waits for OnRecorded, and until then BeginRecord refuses.
    if (mIsRecording)
        Sdk().StopRecording();
}

void GmeApi::CancelRecord() {
    // After EndRecord a cancel does nothing, and the recording still raises its event.
    if (!mRecordFlag || !mIsRecording)
        return;
    Sdk().CancelRecording();
    // Without this a late completion would still raise "record" for the cancelled file.
    Sdk().Recorded.Remove(mRecordRequest);
    mIsRecording = false;
}

int GmeApi::GetFileLength(const Text& path) {
    const std::string file = path.value_or(recordFilePath);
    return file.empty() ? 0 : Sdk().GetVoiceFileDuration(file);
}

std::string GmeApi::Upload() {
    if (recordFilePath.empty())
        return "请先录制再上传";
    Await(Sdk().Uploaded, {.filePath = recordFilePath}, [this](const Completion& done) {
        if (done.code == kOk) {
            // Set before the event, so the script can call Download from within it.
            downloadUrl = done.fileId;
            Raise("upload", done.fileId);
        } else {
            Raise("upload", "", FailureText("上传失败", done.code));
            // An older id must not pass for the failed upload: the next Download without arguments
            // returns its hint instead.
            downloadUrl.clear();
        }
    });
    Sdk().UploadRecordedFile(recordFilePath);
    return "";
}

std::string GmeApi::Download(const Text& fileId, const Text& path) {
    // For a recording "0.silk" the default target is "0.silk_down" beside it, which leaves the
    // recording in place.
    const Completion own{.filePath = path.value_or(recordFilePath + "_down"),
                         .fileId = fileId.value_or(downloadUrl)};
    if (own.fileId.empty())
        return "请先录制上传获取url";
    Await(Sdk().Downloaded, own, [this](const Completion& done) {
        // Scripts rely on the order: during the event, downloadFilePath is still that of the download before.
        Raise("download", done.fileId, FailureText("下载失败", done.code));
        if (done.code == kOk)
            downloadFilePath = done.filePath;
    });
    Sdk().DownloadRecordedFile(own.fileId, own.filePath);
    return "";
}

std::string GmeApi::Play(const Text& path) {
    // Ends the running playback and its subscription, so the replaced file raises no "play" event.
    StopPlayback();
    const std::string file = path.value_or(downloadFilePath);
    if (file.empty())
        return "请先下载音频再播放";
    mPlayRequest = Await(Sdk().Played, {.filePath = file}, [this](const Completion& done) {
        mIsPlaying = false;
        Raise("play", "", FailureText("播放失败", done.code));
    });
    mIsPlaying = true;
    Sdk().PlayRecordedFile(file);
    return "";
}

void GmeApi::StopPlay() {
    StopPlayback();
    mIsPlaying = false;
}

void GmeApi::StopPlayback() {
    if (!mIsPlaying)
        return;
    Sdk().StopPlayFile();
    Sdk().Played.Remove(mPlayRequest);
}

std::string GmeApi::ConvertText(const Text& language, const Text& fileId) {
    const std::string id = fileId.value_or(downloadUrl);
    if (id.empty())
        return "请先下载音频再转文本";
    Await(Sdk().Converted, {.fileId = id}, [this](const Completion& done) {
        Raise("convert", done.code == kOk ? done.text : "", FailureText("转换失败", done.code));
    });
    // Mandarin in simplified characters, unless the script names a language.
    Sdk().SpeechToText(id, language.value_or("cmn-Hans-CN"));
    return "";
}

}  // namespace Game
