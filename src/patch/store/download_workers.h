#pragma once

#include <cstdint>

#include "support/event.h"

namespace Game {

// Whoever runs threads or routines that write into the resource folder keeps one of these while they run,
// so that client repair can be rid of them all before it deletes the folder. Main thread only.
class DownloadWorkers {
public:
    // `stopAndJoin` returns when the owner's threads have ended. It may destroy this object.
    explicit DownloadWorkers(Support::Action stopAndJoin);
    DownloadWorkers(const DownloadWorkers&) = delete;
    DownloadWorkers& operator=(const DownloadWorkers&) = delete;
    ~DownloadWorkers();

    // When it returns, no download or write thread of the client is running. The host's downloader is not
    // among them: it ends inside Stop() of its down manager.
    static void StopAll();

private:
    Support::ListenerId mListener;
};

}  // namespace Game
