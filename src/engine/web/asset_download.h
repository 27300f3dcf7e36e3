#pragma once

// Download handlers that make one asset of the body: a texture, a sound or an open archive. Each works off
// the main thread; a body that is none is a data-processing error, and it stays readable beside the asset.

#include <future>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/background_reader.h"
#include "engine/assets/texture.h"
#include "engine/web/web_request.h"

namespace Engine {

template <class Self, class Asset>
class AssetDownload : public DownloadHandler {
public:
    // A GET with this handler.
    static std::shared_ptr<WebRequest> Get(std::string url) {
        auto request = WebRequest::Get(std::move(url));
        request->Download = std::make_shared<Self>();
        return request;
    }
    // The asset of such a request, from its success until it is released. It lives on while it is held; an
    // archive stays open until it is unloaded, as every archive does.
    static Ref<Asset> Of(const WebRequest& request) {
        const auto* download = dynamic_cast<const Self*>(request.Download.get());
        return download ? download->mAsset : nullptr;
    }

    void Dispose() override {
        mAsset = nullptr;
        DownloadHandler::Dispose();
    }

protected:
    Ref<Asset> mAsset;
};

// Decodes the body on a background thread and makes the asset of it on the main thread.
template <class Self, class Asset, class Decoded, Decoded (*Decode)(Support::ByteView)>
class DecodingDownload : public AssetDownload<Self, Asset> {
private:
    void Process(const DownloadHandler::ProcessDone& done) override {
        BackgroundReader::Run<Decoded>(
            [file = this->Data()] { return Decode(file); },
            [this, self = this->shared_from_this(), done](std::future<Decoded>& decoded) {
                try {
                    this->mAsset = Create<Asset>(decoded.get());
                } catch (const std::exception& e) {
                    return done(e.what());
                }
                done({});
            });
    }
};

class TextureDownload final : public DecodingDownload<TextureDownload, Texture2D, Picture, &DecodePicture> {};

// Ogg Vorbis.
class AudioDownload final : public DecodingDownload<AudioDownload, AudioClip, Sound, &DecodeOgg> {};

class ArchiveDownload final : public AssetDownload<ArchiveDownload, AssetBundle> {
private:
    void Process(const ProcessDone& done) override;
};

}  // namespace Engine
