#pragma once

#include <functional>
#include <memory>
#include <string>

#include "support/bytes.h"

namespace Engine {

// Holds the body of a finished web request. A derived class also turns it into an asset.
class DownloadHandler : public std::enable_shared_from_this<DownloadHandler> {
public:
    virtual ~DownloadHandler() = default;

    // Empty until the request has ended. All three throw StateError after Dispose.
    const Support::Bytes& Data() const;
    std::string Text() const;
    // Moves the body out, for a caller that is its only reader.
    Support::Bytes TakeData();

    virtual void Dispose();

protected:
    // Takes the data-processing error, or an empty text for success.
    using ProcessDone = std::function<void(const std::string& error)>;

    // For a body that arrived without error. The request ends when `done` is called, now or in a later frame.
    virtual void Process(const ProcessDone& done) { done({}); }

private:
    friend class WebService;

    Support::Bytes mData;
    bool mIsDisposed = false;
};

}  // namespace Engine
