#pragma once

#include "engine/assets/asset_bundle.h"
#include "engine/web/web_request.h"

namespace Engine {

// Opens the body as an archive, off the main thread. A body that is none is a data-processing error. The
// body stays readable beside the open archive.
class ArchiveDownload final : public DownloadHandler {
public:
    // A GET with this handler.
    static std::shared_ptr<WebRequest> Get(std::string url);
    // The archive of such a request, from its success until it is released. It stays open until it is
    // unloaded, as every archive does.
    static Ref<AssetBundle> Of(const WebRequest& request);

    Ref<AssetBundle> GetAssetBundle() const { return mBundle; }
    void Dispose() override;

private:
    void Process(const ProcessDone& done) override;

    Ref<AssetBundle> mBundle;
};

}  // namespace Engine
