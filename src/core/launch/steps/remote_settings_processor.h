#pragma once

#include "core/launch/base_processor.h"
#include "support/json_fwd.h"

namespace Game {

// What the two steps that fetch the remote settings document share: one request to each of the document's
// addresses in turn, and the copies that they leave when it is late or does not come.
class RemoteSettingsProcessor : public BaseProcessor {
public:
    static constexpr int PhpBaseTimeout = 8;  // seconds for each try; a fail copy has twice as long

protected:
    using BaseProcessor::BaseProcessor;

    // In quick mode the step defers itself and ends after `quickTimeout` ms, and the requests go on.
    void Fetch(float quickTimeout);
    // An answer has come, whatever it holds.
    virtual void OnAnswer() = 0;
    // The answer was a document, and has been applied. The step may have ended already.
    virtual void OnDocument(const Support::Json& document) = 0;

    // Whether the SDK is in use and has not started yet.
    bool IsSdkPending();
    // Both file a new step of the same class and end this one.
    void LeaveFailCopy();
    void LeaveDeferredCopy();

private:
    static constexpr int kPhpRetryMax = 3;

    void DoCheck();
    void CheckSuccessCallback(const std::string& text);
    void CheckFailCallback(const std::string& msg);
    void LeaveCopy(bool hasFailed);

    std::string mCheckPath;
    int mPhpTimeout = PhpBaseTimeout;
    std::size_t mPhpCheckCount = 0;
    std::size_t mPhpCheckMax = 0;
};

}  // namespace Game
