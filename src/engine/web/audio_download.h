#pragma once

#include "engine/assets/audio_clip.h"
#include "engine/web/web_request.h"

namespace Engine {

// Decodes the body as Ogg Vorbis, off the main thread. A body that is none is a data-processing error.
class AudioDownload final : public DownloadHandler {
public:
    // A GET with this handler.
    static std::shared_ptr<WebRequest> Get(std::string url);
    // The sound of such a request, from its success until it is released. It lives on while it is held.
    static Ref<AudioClip> Of(const WebRequest& request);

    Ref<AudioClip> GetAudioClip() const { return mClip; }
    void Dispose() override;

private:
    void Process(const ProcessDone& done) override;

    Ref<AudioClip> mClip;
};

}  // namespace Engine
