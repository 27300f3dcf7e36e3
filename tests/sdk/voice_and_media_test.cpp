/*
 * Drives voice messages and rooms, the camera, speech and cloud storage from Lua scripts, as game
 * code would. A script calls the API, lets time pass with step, and takes what the named listeners
 * received with heard, which also empties the list. Results are therefore looked for only after a
 * step or a poll. The C++ side plays the device or the service: it raises SDK events, makes host
 * calls fail, and looks at files and the log.
 */
#include "core/loader/loader_manager.h"
#include "engine/assets/picture.h"
#include "engine/platform/voice_sdk.h"
#include "net/storage/cos_client_util.h"
#include "sdk/media/speech.h"
#include "support/files.h"
#include "tests/support/sdk_fixture.h"

namespace {

using Engine::IVoiceSdk;

struct Voice : Testing::SdkFixture {
    void SetUp() override {
        // An event arrives with the listener's name first, which events() removes: {"voice",
        // "upload", id, ""} becomes {"upload", id, ""}, so post() finds the id at [1][2]. The
        // events() call before Upload in post() takes the record event away; otherwise it would be
        // first in the list and its file path would be returned as the id.
        ASSERT_TRUE(lua.Passes(R"(
            gme = Game.Logic.GmeApi()
            gme:Init("1400", "ann", "the voice key", listener "voice")
            function events()
                gme:Poll()
                local all = heard()
                for _, event in ipairs(all) do table.remove(event, 1) end
                return all
            end
            -- Gives the file id of a message of that many seconds.
            function post(seconds)
                gme:BeginRecord(); step(seconds); gme:EndRecord(); events(); gme:Upload()
                return events()[1][2]
            end
        )"));
    }
};

TEST_F(Voice, EachStepOfAMessageTakesTheResultOfTheOneBefore) {
    // A step taken too early returns a text that names the missing one. The recording lasts 2
    // seconds, and a second Play starts it again: 1.5 seconds later nothing has ended, though 2.5
    // have passed since the first Play, and 0.6 more bring the single play event.
    EXPECT_TRUE(lua.Passes(R"lua(
        equal({gme:Upload(), gme:Download(), gme:Play(), gme:ConvertText(), gme:GetFileLength()},
              {"请先录制再上传", "请先录制上传获取url", "请先下载音频再播放", "请先下载音频再转文本", 0})
        equal({gme:BeginRecord(), gme:BeginRecord()}, {"", "正在录音中"})
        step(2)
        gme:EndRecord()
        equal(heard(), {})
        local recorded = events()
        assert(gme.recordFilePath:sub(#data + 1):match("^/%d+%.silk$"))
        equal(recorded, {{"record", gme.recordFilePath, ""}})
        equal(gme:GetFileLength(), 2000)

        gme:Upload()
        equal(events(), {{"upload", gme.downloadUrl, ""}})
        gme:Download()
        gme:ConvertText()
        equal(events(), {{"download", gme.downloadUrl, ""}, {"convert", "(2000 ms of cmn-Hans-CN)", ""}})
        equal(gme.downloadFilePath, gme.recordFilePath .. "_down")

        gme:Play()
        step(1)
        gme:Play()
        step(1.5)
        equal(events(), {})
        step(0.6)
        equal(events(), {{"play", "", ""}})
    )lua"));
    EXPECT_FALSE(context.Log.Has("the voice key"));
}

TEST_F(Voice, DownloadsThatOverlapEachGetTheirOwnOutcome) {
    // Both downloads start before the first poll, so each event has to carry the id of its own
    // request, and the failure of the first must not touch the second.
    EXPECT_TRUE(lua.Passes(R"(
        local id = post(1.5)
        gme:Download("../no such id", data .. "/a")
        gme:Download(id, data .. "/b")
        equal(events(), {{"download", "../no such id", "下载失败3"}, {"download", id, ""}})
        equal(gme.downloadFilePath, data .. "/b")
    )"));
}

TEST_F(Voice, AShortCancelledOrRefusedRecordingLeavesNothingWaiting) {
    // A recording of 0.2 seconds ends in a failure event and a cancelled one in no event. In a
    // room BeginRecord still returns "", and the refusal comes as an event.
    EXPECT_TRUE(lua.Passes(R"(
        gme:BeginRecord(); step(0.2); gme:EndRecord()
        equal(events(), {{"record", "", "录制时长太短"}})
        gme:BeginRecord(); step(2); gme:CancelRecord()
        equal(events(), {})
        gme:JoinRoom(5, 1); events()
        equal(gme:BeginRecord(), "")
        equal(events(), {{"record", "", "当前正在通话中, 无法录制语音"}})
    )"));
    EXPECT_TRUE(IVoiceSdk::Get().Recorded.Empty());
}

TEST_F(Voice, RoomEventsWaitForFocusAndCarryTheirFailureInTheData) {
    EXPECT_TRUE(lua.Passes("gme:InitRoom(); gme:JoinRoom(5, 1); gme:ChangeRoomType(2)"));
    // Polling without focus delivers nothing, but the room results are kept: they appear in the
    // list below once focus is back.
    context.Runtime.SetFocused(false);
    EXPECT_TRUE(lua.Passes("equal(events(), {})"));
    context.Runtime.SetFocused(true);
    // The arguments are joined with "#", so 7 and "lost" arrive as "7#lost". These three events
    // come ahead of the room_enter that JoinRoom asked for earlier.
    IVoiceSdk::Get().RoomDisconnected.Invoke(7, "lost");
    IVoiceSdk::Get().MembersUpdated.Invoke(2, {});
    IVoiceSdk::Get().AccompanyEnded.Invoke(0, true, "song");
    EXPECT_TRUE(lua.Passes(R"(
        equal(events(), {{"room_disconnect", "7#lost", "true"}, {"room_member", "2#", ""},
                         {"room_accompony_comp", "song#True", ""}, {"room_enter", "", ""}, {"room_member", "1#ann", ""},
                         {"room_type_change_cb", "", ""}, {"room_type_change", "2", ""}})
        gme:EnableMic(true)
        gme:SetPlayerVolume(80)
        equal(gme:GetInfo(), "1#80#0#0#100#0")
        fails("no integer", gme.Init, gme, "abc", "ann", "key")
    )"));
}

using Media = Testing::SdkFixture;

TEST_F(Media, TheCameraWritesAPictureAndEveryComponentOfTheProxyHearsOfIt) {
    EXPECT_TRUE(lua.Passes(R"(
        camera = Webcam.Init(nil, listener "a")
        Webcam.Init(nil, listener "b")
        camera:TakePhoto(40, 30)
        step(0.2)
        equal(heard(), {{"a", data .. "/tmp/", "webcam_photo.png"}, {"b", data .. "/tmp/", "webcam_photo.png"}})
    )"));
    const auto photo = Engine::DecodePicture(
        Support::ReadFile(context.Runtime.Options.DataFolder + "/tmp/webcam_photo.png"));
    EXPECT_EQ(std::pair(photo.width, photo.height), std::pair(40, 30));

    // Two different failures: the camera's own reaches the listener as "error:cancel", while a
    // host call that fails gives Lua false and an entry in the log.
    SetHost(R"({"answers": {"camera": {"outcome": "failure"}}})");
    host->Fail("getWebCamUsePickMedia");
    EXPECT_TRUE(lua.Passes(R"(
        camera:OpenPhotoGallery(1, 1)
        step(0.2)
        equal(heard()[1], {"a", data .. "/tmp/", "error:cancel"})
        equal(camera:GetUsePickMedia(), false)
    )"));
    EXPECT_TRUE(context.Log.Has("TryCallJavaFunc failed, Message: the host failed"));
}

TEST_F(Media, SpeechRelaysOnlySuccessesAndCanBeMadeAgainOnceDestroyed) {
    EXPECT_TRUE(lua.Passes(R"(
        local first = Speech.Init(nil, listener "said")
        send("SpeechProxy", "MessageArrive", '{"errCode":0,"message":"hi"}')
        send("SpeechProxy", "MessageArrive", '{"errCode":3,"message":"no"}')
        equal(heard(), {{"said", "hi"}})
        Speech.Init(nil, nil)
        assert(Speech.Instance == first)
    )"));
    EXPECT_EQ(Game::Speech::Instance()->wavFilePath, context.Runtime.Options.DataFolder + "/speech.wav");
    // Samples are 16 bits, low byte first: 00 80 is -32768, which gives -1, and FF 7F is 32767.
    // The odd fifth byte is dropped.
    const Support::Bytes pcm = {0x00, 0x80, 0xFF, 0x7F, 0x01};
    EXPECT_THAT(Game::Speech::Instance()->PcmToAudioClip(pcm)->Samples(),
                testing::ElementsAre(-1.0f, 32767.0f / 32768));

    Engine::DestroyNow(&Game::Speech::Instance()->Owner());
    EXPECT_TRUE(
        lua.Passes("assert(Speech.Instance == nil); assert(Speech.Init(nil, nil) == Speech.Instance)"));
    // The one entry is from the second Init, made while the first object lived; the Init after
    // DestroyNow adds none.
    EXPECT_EQ(context.Log.Count("Speech为单例对象，不能重复创建"), 1);
}

struct Storage : Testing::SdkFixture {
    void SetUp() override {
        Engine::PackageSettings::Set({{"storage",
                                       {{"app_id", "12"},
                                        {"picture_region", "r"},
                                        {"picture_domain", "x:bad"},
                                        {"secret_id", "id"},
                                        {"secret_key", "key"}}}});
        Support::ReplaceFile(context.Runtime.Options.DataFolder + "/a.png",
                             Engine::EncodePng(Engine::Picture::Blank(3, 2)));
        // SetCallBack takes the download listener first and the upload listener second.
        ASSERT_TRUE(
            lua.Passes("cos = COSClientUtil.Init(nil); cos:SetCallBack(listener 'down', listener 'up')"));
    }
};

TEST_F(Storage, KeepsRealFilesAndNoneOutsideItsFolder) {
    // The client gets its region from elsewhere than picture_region, which is "r" here. An empty
    // store lists as one empty string, not as an empty table. The Sync calls return no outcome to
    // the script; theirs reach the listeners after the step, in the order of the calls.
    EXPECT_TRUE(lua.Passes(R"lua(
        cos:InitClientConfig()
        equal(calls(), {'getInstance()', 'InitConfig(<Activity>, "12", "ap-guangzhou", "id", "key")'})
        equal(cos:GetFileList(""), {""})
        equal(cos:UploadFile("faces/1", data .. "/a.png"), "success")
        assert(cos:UploadFile("../../escape", data .. "/a.png"):find("^failed"))
        cos:UploadFileSync("faces/2", data .. "/a.png")
        cos:DownloadFileSync("faces/1", data, "b.png")
        cos:DownloadFileSync("missing", data, "c.png")
        step(0.2)
        local results = heard()
        equal(results[1], {"up", true, data .. "/a.png", "success"})
        equal(results[2], {"down", true, data .. "/b.png", "success"})
        equal(results[3][2], false)
        equal(cos:GetFileList("faces/"), {"faces/1", "faces/2"})
        equal(cos:DeleteFile("faces/1"), "success")
        equal(cos:GetFileList(""), {"faces/2"})
    )lua"));
    const std::string& data = context.Runtime.Options.DataFolder;
    EXPECT_EQ(Support::ReadFile(data + "/b.png"), Support::ReadFile(data + "/a.png"));
}

TEST_F(Storage, TurnsFaultsIntoTextsOrCallbacksAndSplitsResults) {
    // Before InitClientConfig an upload returns its failure as text, a listing raises an error and
    // a download reports to its listener. Of the three messages only the last gives an event: the
    // first has too few parts and the second an unknown kind. In the last, "yes" counts as false
    // and the fifth part is ignored.
    EXPECT_TRUE(lua.Passes(R"(
        assert(cos:UploadFile("k", "p"):find("^UploadFile failed, Exception: "))
        fails("InitClientConfig", cos.GetFileList, cos, "")
        cos:DownloadFileSync("k", "folder", "name")
        equal({unpack(heard()[1], 1, 3)}, {"down", false, "name"})

        for _, text in ipairs{"upload$true$p", "other$true$p$r", "download$yes$p$r$more"} do
            send("COSClientProxy", "SyncOperaResult", text)
        end
        equal(heard(), {{"down", false, "p", "r"}})
    )"));
}

TEST_F(Storage, DeliversBothOfTwoResultsThatAWorkerRaisesInOneFrame) {
    auto& cos = *lua.Eval<Engine::Ref<Game::COSClientUtil>>("cos");
    // The join makes sure that both results are in before the script looks. Nothing is heard until
    // the step, which must deliver both in order, not just the later one.
    std::jthread([&] {
        cos.ExecuteUploadCallback(true, "a", "", false);
        cos.ExecuteUploadCallback(false, "b", "", false);
    }).join();
    EXPECT_TRUE(lua.Passes(
        "equal(heard(), {}); step(0.02); equal(heard(), {{'up', true, 'a', ''}, {'up', false, 'b', ''}})"));
}

TEST_F(Storage, ShowsALocalPictureAndKeepsTheSignatureOfAFailedOneOutOfTheLog) {
    context->LoaderManager = &Engine::GameObject::Create()->AddComponent<Game::LoaderManager>();
    // The address is built from app_id 12, region r and the domain. Its port, "bad", is not a
    // number, so the picture that is missing on disk cannot be fetched either.
    EXPECT_TRUE(lua.Passes(R"(
        equal(cos:GetImageRemotePath("k"), "http://test-12.r.x:bad/k")
        cos:DownloadImageView(data .. "/a.png", "k", "", function(picture) shown = picture end)
        cos:DownloadImageView(data .. "/none.png", "k", "q=hush", listener "never")
    )"));
    // Waits for the failure to be logged as well as for the picture; without that, finding no
    // signature in the log would prove nothing.
    ASSERT_TRUE(
        context.StepUntil([&] { return lua.Eval<bool>("shown ~= nil") && context.Log.Has("k?***"); }, 0));
    EXPECT_EQ(lua.Eval<Engine::Ref<Engine::Texture2D>>("shown")->Width(), 3);
    EXPECT_FALSE(context.Log.Has("hush"));
}

}  // namespace
