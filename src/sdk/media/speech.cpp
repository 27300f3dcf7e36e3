/*
 * Turns the host's speech recognition answers into callback calls, and raw recorded bytes into an
 * audio clip. Init puts the component on a new proxy object, and Awake registers it as the one
 * instance. Host messages enter through OnMessage, which passes them to MessageArrive and so to
 * the callback.
 */
#include "sdk/media/speech.h"

#include "core/context/game_application.h"
#include "engine/runtime/engine_log.h"
#include "engine/scene/transform.h"
#include "sdk/host_messages.h"
#include "support/error.h"
#include "support/json.h"

namespace Game {
namespace {

Engine::Ref<Speech> sInstance;

}  // namespace

Engine::Ref<Speech> Speech::Init(const Engine::Ref<Engine::GameObject>& parent, StringAction callback) {
    const auto proxy = Engine::GameObject::Create("SpeechProxy");
    if (parent)
        proxy->Node().SetParent(&parent->Node());
    auto& speech = proxy->AddComponent<Speech>();
    speech.mCallback = std::move(callback);
    return &speech;
}

Engine::Ref<Speech> Speech::Instance() {
    return sInstance.Get();
}

void Speech::Awake() {
    if (sInstance)
        throw Support::Error("Speech为单例对象，不能重复创建");
    sInstance = this;
    wavFilePath = GameApplication::persistentDataPath() + "/speech.wav";
}

void Speech::MessageArrive(const std::string& result) {
    Engine::LogInfo("收到语音识别结果: " + result);
    // The local copy keeps the callback alive while it runs, even if it destroys this component.
    // Without a callback the text is logged but not parsed, so a malformed one throws only when
    // somebody listens.
    const StringAction callback = mCallback;
    if (!callback)
        return;
    const Support::Json json = ParseMessage(result);
    const Support::Json* code = Support::FindMember(json, "errCode");
    if (!code || !code->is_number_integer())
        throw Support::FormatError("the recognition result has no integer errCode");
    if (*code == 0)
        callback(Support::MemberOr(json, "message", ""));
}

bool Speech::OnMessage(std::string_view method, const std::string& text) {
    if (method != "MessageArrive")
        return false;
    MessageArrive(text);
    return true;
}

Engine::Ref<Engine::AudioClip> Speech::PcmToAudioClip(Support::ByteView source) const {
    if (source.empty())
        return nullptr;
    Engine::Sound sound{.channels = 1, .frequency = 16000};
    // Testing i + 1 keeps both bytes of a sample in range: 5 bytes give the samples at 0 and 2.
    for (size_t i = 0; i + 1 < source.size(); i += 2)
        sound.samples.push_back(BytesToFloat(source[i], source[i + 1]));
    auto clip = Engine::Create<Engine::AudioClip>(std::move(sound));
    clip->SetName("speech");
    return clip;
}

float Speech::BytesToFloat(uint8_t firstByte, uint8_t secondByte) {
    // The cast to int16_t restores the sign: bytes 0x00, 0x80 form 0x8000, which is -32768 and
    // gives -1.0, while 0xFF, 0x7F give 32767 / 32768, just below 1.
    return static_cast<float>(static_cast<int16_t>(secondByte << 8 | firstByte)) / 32768;
}

}  // namespace Game
