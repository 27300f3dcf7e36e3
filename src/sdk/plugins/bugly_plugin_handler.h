#pragma once

#include "sdk/plugins/plugin_handler.h"

namespace Game {

// Drives the crash reporter, the one plug-in that is enabled from the start. While it is disabled, its
// operations do nothing. See TavoroApi for their arguments.
class BuglyPluginHandler : public IPluginHandler {
public:
    BuglyPluginHandler() : IPluginHandler("InitWobrix", true) {}

    void Close() override;

    void SetBuglyUserId(const Text& args);
    void SetBuglyAccountId(const Text& args);
    void SendBuglyErrorMessage(const Text& args);
    void SetBuglyCustomInfo(const Text& args);

private:
    void Start() override;
    void SetDomainName(const std::string& domain) override;
};

}  // namespace Game
