#include "engine/web/archive_download.h"

namespace Engine {

std::shared_ptr<WebRequest> ArchiveDownload::Get(std::string url) {
    auto request = WebRequest::Get(std::move(url));
    request->Download = std::make_shared<ArchiveDownload>();
    return request;
}

Ref<AssetBundle> ArchiveDownload::Of(const WebRequest& request) {
    const auto* download = dynamic_cast<const ArchiveDownload*>(request.Download.get());
    return download ? download->mBundle : nullptr;
}

void ArchiveDownload::Dispose() {
    mBundle = nullptr;
    DownloadHandler::Dispose();
}

void ArchiveDownload::Process(const ProcessDone& done) {
    const auto opening = AssetBundle::LoadFromMemoryAsync(Data());
    // The opening runs this as it completes, so it needs no handle on itself.
    opening->OnCompleted([this, self = shared_from_this(), request = opening.get(), done] {
        mBundle = request->Bundle;
        done(mBundle ? std::string() : "the body is no archive");
    });
}

}  // namespace Engine
