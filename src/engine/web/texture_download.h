#pragma once

#include "engine/assets/texture.h"
#include "engine/web/web_request.h"

namespace Engine {

// Decodes the body as a picture, off the main thread. A body that is none is a data-processing error.
class TextureDownload final : public DownloadHandler {
public:
    // A GET with this handler.
    static std::shared_ptr<WebRequest> Get(std::string url);
    // The picture of such a request, from its success until it is released. It lives on while it is held.
    static Ref<Texture2D> Of(const WebRequest& request);

    Ref<Texture2D> GetTexture() const { return mTexture; }
    void Dispose() override;

private:
    void Process(const ProcessDone& done) override;

    Ref<Texture2D> mTexture;
};

}  // namespace Engine
