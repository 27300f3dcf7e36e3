#pragma once

#include <optional>
#include <string>

// Forwards to the host's screen-recording plug-in. It checks nothing and catches nothing: texts go as they
// come, and a failing host call reaches the caller. Without a host it does nothing. Main thread only.
namespace Diagnostics::ScreenRecording {

using Text = std::optional<std::string>;

void Init(const Text& appId);
void UpdateGameInfo(const Text& accountId, const Text& roleLevel, const Text& roleName, const Text& roleId,
                    const Text& serverName, const Text& ext);
void SetDomainName(const Text& domainName);

}  // namespace Diagnostics::ScreenRecording
