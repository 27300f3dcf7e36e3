#include "engine/web/audio_download.h"

#include "engine/assets/background_reader.h"

namespace Engine {

std::shared_ptr<WebRequest> AudioDownload::Get(std::string url) {
    auto request = WebRequest::Get(std::move(url));
    request->Download = std::make_shared<AudioDownload>();
    return request;
}

Ref<AudioClip> AudioDownload::Of(const WebRequest& request) {
    const auto* download = dynamic_cast<const AudioDownload*>(request.Download.get());
    return download ? download->mClip : nullptr;
}

void AudioDownload::Dispose() {
    mClip = nullptr;
    DownloadHandler::Dispose();
}

void AudioDownload::Process(const ProcessDone& done) {
    BackgroundReader::Run<Sound>([file = Data()] { return DecodeOgg(file); },
                                 [this, self = shared_from_this(), done](std::future<Sound>& sound) {
                                     try {
                                         mClip = Create<AudioClip>(sound.get());
                                     } catch (const std::exception& e) {
                                         return done(e.what());
                                     }
                                     done({});
                                 });
}

}  // namespace Engine
