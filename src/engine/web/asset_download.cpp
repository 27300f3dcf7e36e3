#include "engine/web/asset_download.h"

namespace Engine {

void ArchiveDownload::Process(const ProcessDone& done) {
    const auto opening = AssetBundle::LoadFromMemoryAsync(Data());
    // The opening runs this as it completes, so it needs no handle on itself.
    opening->OnCompleted([this, self = shared_from_this(), request = opening.get(), done] {
        mAsset = request->Bundle;
        done(mAsset ? std::string() : "the body is no archive");
    });
}

}  // namespace Engine
