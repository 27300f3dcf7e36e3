#include "engine/web/texture_download.h"

#include "engine/assets/background_reader.h"

namespace Engine {

std::shared_ptr<WebRequest> TextureDownload::Get(std::string url) {
    auto request = WebRequest::Get(std::move(url));
    request->Download = std::make_shared<TextureDownload>();
    return request;
}

Ref<Texture2D> TextureDownload::Of(const WebRequest& request) {
    const auto* download = dynamic_cast<const TextureDownload*>(request.Download.get());
    return download ? download->mTexture : nullptr;
}

void TextureDownload::Dispose() {
    mTexture = nullptr;
    DownloadHandler::Dispose();
}

void TextureDownload::Process(const ProcessDone& done) {
    BackgroundReader::Run<Picture>([file = Data()] { return DecodePicture(file); },
                                   [this, self = shared_from_this(), done](std::future<Picture>& picture) {
                                       try {
                                           mTexture = Create<Texture2D>(picture.get());
                                       } catch (const std::exception& e) {
                                           return done(e.what());
                                       }
                                       done({});
                                   });
}

}  // namespace Engine
