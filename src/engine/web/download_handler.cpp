#include "engine/web/download_handler.h"

#include <utility>

#include "support/error.h"

namespace Engine {

const Support::Bytes& DownloadHandler::Data() const {
    if (mIsDisposed)
        throw Support::StateError("The download has been released");
    return mData;
}

std::string DownloadHandler::Text() const {
    return Support::ToText(Data());
}

Support::Bytes DownloadHandler::TakeData() {
    Data();
    return std::exchange(mData, {});
}

void DownloadHandler::Dispose() {
    mData = Support::Bytes();
    mIsDisposed = true;
}

}  // namespace Engine
