/*
 * Declares three native classes to the script registry: voice chat, the host's photo services and
 * the host's speech recognition. Each function is one builder chain, in which Doc and AllowNil
 * apply to the member named just before them. The classes share no state but work alike: a script
 * hands a function to Init, and outcomes reach it later, through Poll for voice and through
 * MessageArrive for the other two. A function has to be in place before the outcome it waits for.
 */
#include "binding/registry.h"
#include "sdk/media/speech.h"
#include "sdk/media/webcam.h"
#include "sdk/voice/gme_api.h"

namespace Game {

// The voice message calls form a chain linked by fields. BeginRecord and EndRecord lead to
// recordFilePath, Upload sends that file and fills downloadUrl, Download fetches that id and fills
// downloadFilePath, and Play falls back on that path. Each step has to wait for the event of the
// one before, because only then is its field set, and no event comes unless Poll keeps being
// called. downloadFilePath is set after the "download" event, so a handler that plays the file at
// once has to pass the path itself.
void BindGmeApi(Binding::Registry& registry) {
    // A returned text has to be compared with "", since an empty string counts as true in Lua. The
    // error "true" of the room events is likewise a text and not a boolean. Values joined by "#"
    // have to be split by the script: a failure with code 7 and text "busy" arrives as "7#busy",
    // and GetInfo gives six parts, three for the microphone and three for the speaker. Two calls
    // of InitRoom make each room event arrive twice. SetPlayerVolume and SetMicVolume are two
    // names for one native method.
    registry.Class<GmeApi>("Game.Logic.GmeApi")
        .Doc(
            "The scripts' way to voice chat: rooms, recorded voice messages and accompaniment. Every "
            "outcome reaches gme_callback from within Poll, which the scripts call regularly. A text that a "
            "step of the recording chain returns is empty when the request was started, else a hint for the "
            "player. Main thread.")
        .Constructor<>()
        .Field("recordFilePath", &GmeApi::recordFilePath)
        .Doc("Of the last finished recording.")
        .Field("downloadFilePath", &GmeApi::downloadFilePath)
        .Doc("Of the last finished download.")
        .Field("downloadUrl", &GmeApi::downloadUrl)
        .Doc("The voice service's file id of the last finished upload.")
        .Field("authBuffer", &GmeApi::authBuffer)
        .Doc("The authentication buffer that Init made for the recorded messages.")
        .Field("gme_callback", &GmeApi::gme_callback)
        .Doc(
            "A function of (event, data, error). \"room_enter\", \"room_disconnect\" and "
            "\"room_type_change_cb\" carry a failure's code and text in data, joined by \"#\", with the "
            "error \"true\". \"room_exit\", \"room_audio_route\" (the route), \"room_type_change\" (the "
            "type), \"room_member\" (the event id and the members, joined by \"#\") and "
            "\"room_accompony_comp\" (the file and \"true\" or \"false\" for finished, with the error "
            "\"true\" on a failure) tell of the room. \"record\", \"upload\", \"download\", \"play\" and "
            "\"convert\" carry their result in data and a failure's text in error.")
        .Method("Init", &GmeApi::Init)
        .Doc(
            "Takes the application id, the user id, the key, which only makes authentication buffers, and "
            "the function that becomes gme_callback. A failure of the voice service is logged; an "
            "application id that is no integer raises an error.")
        .Method("Poll", &GmeApi::Poll)
        .Doc(
            "Lets the voice service deliver its outcomes, which reach gme_callback from within this call; "
            "call it regularly.")
        .Method("InitRoom", &GmeApi::InitRoom)
        .Doc("Subscribes gme_callback to the room events, once more on every call.")
        .Method("JoinRoom", &GmeApi::JoinRoom)
        .Doc(
            "Takes the room number and the room type; the event \"room_enter\" tells the outcome once "
            "InitRoom has subscribed.")
        .Method("ExitRoom", &GmeApi::ExitRoom)
        .Method("ChangeRoomType", &GmeApi::ChangeRoomType)
        .Method("GetQualityTips", &GmeApi::GetQualityTips)
        .Method("BeginRecord", &GmeApi::BeginRecord)
        .Doc(
            "Starts recording a voice message into the persistent data folder; the event \"record\" brings "
            "its path. Gives \"正在录音中\" while a recording runs.")
        .Method("EndRecord", &GmeApi::EndRecord)
        .Doc("Stops the recording, which then ends with the event \"record\".")
        .Method("CancelRecord", &GmeApi::CancelRecord)
        .Doc("Drops the recording under way; no event follows.")
        .Method("GetFileLength", &GmeApi::GetFileLength)
        .Doc("In milliseconds, of a voice file, or of the last recording when nil; 0 without one.")
        .Method("Upload", &GmeApi::Upload)
        .Doc(
            "Uploads the last recording; the event \"upload\" brings its file id, which also goes to "
            "downloadUrl.")
        .Method("Download", &GmeApi::Download)
        .Doc(
            "Takes a file id and a local path, by default downloadUrl and the last recording's path with "
            "\"_down\". The event \"download\" follows, and then downloadFilePath is set.")
        .Method("Play", &GmeApi::Play)
        .Doc(
            "Plays a voice file, by default downloadFilePath, and stops one that plays; the event \"play\" "
            "comes at the end.")
        .Method("StopPlay", &GmeApi::StopPlay)
        .Method("ConvertText", &GmeApi::ConvertText)
        .Doc(
            "Takes a language, \"cmn-Hans-CN\" by default, and a file id, by default downloadUrl; the event "
            "\"convert\" brings the text.")
        .Method("GetPlayerVolume", &GmeApi::GetPlayerVolume)
        .Doc("The microphone's volume.")
        .Method("SetPlayerVolume", &GmeApi::SetMicVolume)
        .Doc("Sets the microphone's volume, as SetMicVolume does.")
        .Method("SetMicVolume", &GmeApi::SetMicVolume)
        .Method("SetSpeakerVolume", &GmeApi::SetSpeakerVolume)
        .Method("EnableMic", &GmeApi::EnableMic)
        .Method("EnableSpeaker", &GmeApi::EnableSpeaker)
        .Method("SetVoice", &GmeApi::SetVoice)
        .Method("GetInfo", &GmeApi::GetInfo)
        .Doc("State, volume and level of the microphone and then of the speaker, joined by \"#\".")
        .Method("StartAccompany", &GmeApi::StartAccompany)
        .Doc(
            "Takes a file, whether the others hear it, the loop count and the ducker; the event "
            "\"room_accompony_comp\" comes at its end.")
        .Method("StopAccompany", &GmeApi::StopAccompany)
        .Method("PauseAccompany", &GmeApi::PauseAccompany)
        .Method("ResumeAccompany", &GmeApi::ResumeAccompany)
        .Method("SetAccompanyVolume", &GmeApi::SetAccompanyVolume)
        .Method("SetAccompanyFileCurrentPlayedTimeByMs", &GmeApi::SetAccompanyFileCurrentPlayedTimeByMs)
        .Doc("Moves the accompaniment to a time in milliseconds.")
        .Method("SetAccompanyEnable", &GmeApi::SetAccompanyEnable);
}

// Both sources, camera and gallery, answer by the same way: the host reports to MessageArrive, and
// the function of Init or SetCallback is told.
void BindWebcam(Binding::Registry& registry) {
    // Init allows nil because a missing parent has a meaning of its own. After two calls of Init
    // one photo is reported to both functions, so a script that only wants another function should
    // use SetCallback. The function can join its arguments directly, "/data/" and "a.png" to
    // "/data/a.png", but has to look for "error:" at the start of the name first. As the file is a
    // fixed one, the next photo replaces it, and a picture still needed has to be loaded or copied
    // before.
    registry.Class<Webcam>("Webcam")
        .Doc(
            "Asks the host for a photo, from the camera or the gallery. The host writes it to one fixed "
            "file in the persistent data folder and reports to the object \"WebcamProxy\". A failing host "
            "call is logged.")
        .Base<Engine::Behaviour>()
        .StaticMethod("Init", &Webcam::Init)
        .AllowNil()
        .Doc(
            "Adds a component with the function to the object \"WebcamProxy\" under the parent, making that "
            "object when it is missing, as a root object kept across scenes when the parent is nil. Each "
            "call adds one more component, and all of them hear each answer.")
        .Method("SetCallback", &Webcam::SetCallback)
        .Doc(
            "A function of (folder, name): the folder with its closing slash, and the file's name, or "
            "\"error:\" and the host's text.")
        .Method("GetUsePickMedia", &Webcam::GetUsePickMedia)
        .Doc("The host's \"getWebCamUsePickMedia\" switch; false when the host call fails.")
        .Method("SetLogState", &Webcam::SetLogState)
        .Method("TakePhoto", &Webcam::TakePhoto)
        .Doc(
            "Takes the width and height that the host makes the photo; the function of SetCallback hears "
            "the outcome.")
        .Method("OpenPhotoGallery", &Webcam::OpenPhotoGallery)
        .Method("OpenPhotoGalleryCrop", &Webcam::OpenPhotoGalleryCrop)
        .Method("MessageArrive", &Webcam::MessageArrive)
        .Doc("The host's report: \"success\", or the text of its failure.");
}

// Scripts only listen here: the host decides when to record, and its recognised text comes in
// through MessageArrive.
void BindSpeech(Binding::Registry& registry) {
    // Only errCode 0 reaches the function, so a script that waits for a text hears nothing of a
    // failed recognition and needs its own way to stop waiting. BytesToFloat puts the high byte
    // above the low one: 0x34 and 0x12 make 0x1234, the sample 4660, before it is scaled.
    // PcmToAudioClip takes two bytes a sample, so 32001 bytes give 16000 samples, one second of
    // sound, and the last byte is left out. The calls that do nothing stay bound so that scripts
    // can still make them.
    registry.Class<Speech>("Speech")
        .Doc(
            "Receives the host's speech recognition on the object \"SpeechProxy\". There is one at a time: "
            "a second logs an error and does not become the instance. Recording is the host's business, so "
            "Begin, Cancel, End, AudioRecorderStart and the volume and compression calls do nothing and "
            "give 0 or nil.")
        .Base<Engine::Behaviour>()
        .StaticMethod("Init", &Speech::Init)
        .AllowNil()
        .Doc(
            "Makes a new object \"SpeechProxy\", under the parent when one is given, with a component that "
            "hands each recognised text to the function.")
        .StaticReadOnly("Instance", &Speech::Instance)
        .StaticMethod("BytesToFloat", &Speech::BytesToFloat)
        .Doc("One 16-bit little-endian sample, from its low and high byte, as a number from -1 to 1.")
        .Method("MessageArrive", &Speech::MessageArrive)
        .Doc(
            "The host's result, {\"errCode\": 0, \"message\": \"...\"}: the message goes to the function. "
            "Other codes reach nobody; a text that is no such object raises an error.")
        .Method("PcmToAudioClip", &Speech::PcmToAudioClip)
        .Doc(
            "An audio clip of 16-bit little-endian mono samples at 16 kHz; an odd last byte is dropped, and "
            "no bytes give nil.")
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
