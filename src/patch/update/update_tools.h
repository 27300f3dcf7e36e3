#pragma once

// What the steps of the patch update have in common. Main thread.

#include <functional>
#include <string>

#include "support/bytes.h"
#include "support/event.h"

namespace Game {

class GameContext;

using BodyCallback = std::function<void(Support::ByteView body)>;
using MessageCallback = std::function<void(const std::string& message)>;

struct PatchFileRequest {
    std::string url;
    int tryCount = 3;
    std::string alertTxt;
    bool isSkipCert = false;
};

// Fetches one of the patch server's documents, with a minute for each try.
void FetchPatchFile(const PatchFileRequest& request, BodyCallback onLoaded, MessageCallback onFailed);
// Reads one of the package's streaming files.
void LoadPackagedFile(GameContext& context, const std::string& name, BodyCallback onLoaded,
                      MessageCallback onFailed);

// As much of a failure's message as a log line quotes.
std::string ShortMessage(const std::string& message);

// The two questions whose answers are to try again and to quit. The second, about files that could not be
// fetched or stored, appears after a moment: it may be raised by the button of the one before, which then
// still has to close its window.
void AskRetryAfterFetch(GameContext& context, Support::Action retry);
void AskRetryAfterFailure(GameContext& context, Support::Action retry);

}  // namespace Game
