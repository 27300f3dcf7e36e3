#pragma once

#include <string>

#include "support/bytes.h"

namespace Engine {

// Holds the body of a finished web request. A derived class also turns it into an asset.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    // Empty until the request has ended. All three throw StateError after Dispose.
    const Support::Bytes& Data() const;
    std::string Text() const;
    // Moves the body out, for a caller that is its only reader.
    Support::Bytes TakeData();

    virtual void Dispose();

protected:
    // For a body that arrived without error: first Decode, on a worker thread, then Build, on the main
    // thread. An exception from either is the request's data-processing error.
    virtual void Decode(Support::ByteView /*body*/) {}
    virtual void Build() {}

private:
    friend class WebRequest;
    friend class WebService;

    Support::Bytes mData;
    bool mIsDisposed = false;
};

}  // namespace Engine
