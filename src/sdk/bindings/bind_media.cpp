#include "binding/registry.h"
#include "sdk/media/speech.h"
#include "sdk/media/webcam.h"
#include "sdk/voice/gme_api.h"

namespace Game {

void BindGmeApi(Binding::Registry& registry) {
    registry.Class<GmeApi>("Game.Logic.GmeApi")
        .Constructor<>()
        .Field("recordFilePath", &GmeApi::recordFilePath)
        .Field("downloadFilePath", &GmeApi::downloadFilePath)
        .Field("downloadUrl", &GmeApi::downloadUrl)
        .Field("authBuffer", &GmeApi::authBuffer)
        .Field("gme_callback", &GmeApi::gme_callback)
        .Method("Init", &GmeApi::Init)
        .Method("Poll", &GmeApi::Poll)
        .Method("InitRoom", &GmeApi::InitRoom)
        .Method("JoinRoom", &GmeApi::JoinRoom)
        .Method("ExitRoom", &GmeApi::ExitRoom)
        .Method("ChangeRoomType", &GmeApi::ChangeRoomType)
        .Method("GetQualityTips", &GmeApi::GetQualityTips)
        .Method("BeginRecord", &GmeApi::BeginRecord)
        .Method("EndRecord", &GmeApi::EndRecord)
        .Method("CancelRecord", &GmeApi::CancelRecord)
        .Method("GetFileLength", &GmeApi::GetFileLength)
        .Method("Upload", &GmeApi::Upload)
        .Method("Download", &GmeApi::Download)
        .Method("Play", &GmeApi::Play)
        .Method("StopPlay", &GmeApi::StopPlay)
        .Method("ConvertText", &GmeApi::ConvertText)
        .Method("GetPlayerVolume", &GmeApi::GetPlayerVolume)
        .Method("SetPlayerVolume", &GmeApi::SetMicVolume)
        .Method("SetMicVolume", &GmeApi::SetMicVolume)
        .Method("SetSpeakerVolume", &GmeApi::SetSpeakerVolume)
        .Method("EnableMic", &GmeApi::EnableMic)
        .Method("EnableSpeaker", &GmeApi::EnableSpeaker)
        .Method("SetVoice", &GmeApi::SetVoice)
        .Method("GetInfo", &GmeApi::GetInfo)
        .Method("StartAccompany", &GmeApi::StartAccompany)
        .Method("StopAccompany", &GmeApi::StopAccompany)
        .Method("PauseAccompany", &GmeApi::PauseAccompany)
        .Method("ResumeAccompany", &GmeApi::ResumeAccompany)
        .Method("SetAccompanyVolume", &GmeApi::SetAccompanyVolume)
        .Method("SetAccompanyFileCurrentPlayedTimeByMs", &GmeApi::SetAccompanyFileCurrentPlayedTimeByMs)
        .Method("SetAccompanyEnable", &GmeApi::SetAccompanyEnable);
}

void BindWebcam(Binding::Registry& registry) {
    registry.Class<Webcam>("Webcam")
        .Base<Engine::Behaviour>()
        .StaticMethod("Init", &Webcam::Init)
        .AllowNil()
        .Method("SetCallback", &Webcam::SetCallback)
        .Method("GetUsePickMedia", &Webcam::GetUsePickMedia)
        .Method("SetLogState", &Webcam::SetLogState)
        .Method("TakePhoto", &Webcam::TakePhoto)
        .Method("OpenPhotoGallery", &Webcam::OpenPhotoGallery)
        .Method("OpenPhotoGalleryCrop", &Webcam::OpenPhotoGalleryCrop)
        .Method("MessageArrive", &Webcam::MessageArrive);
}

void BindSpeech(Binding::Registry& registry) {
    registry.Class<Speech>("Speech")
        .Base<Engine::Behaviour>()
        .StaticMethod("Init", &Speech::Init)
        .AllowNil()
        .StaticReadOnly("Instance", &Speech::Instance)
        .StaticMethod("BytesToFloat", &Speech::BytesToFloat)
        .Method("MessageArrive", &Speech::MessageArrive)
        .Method("PcmToAudioClip", &Speech::PcmToAudioClip)
        .Method("Begin", &Speech::Begin)
        .Method("Cancel", &Speech::Cancel)
        .Method("End", &Speech::End)
        .Method("AudioRecorderStart", &Speech::AudioRecorderStart)
        .Method("GetPlayerVolume", &Speech::GetPlayerVolume)
        .Method("GetPlayerVolumeRaw", &Speech::GetPlayerVolumeRaw)
        .Method("SetPlayerVolume", &Speech::SetPlayerVolume)
        .Method("SetPlayerVolumeRaw", &Speech::SetPlayerVolumeRaw)
        .Method("CompressAudio", &Speech::CompressAudio)
        .Method("DecompressAudio", &Speech::DecompressAudio);
}

}  // namespace Game
