#pragma once

#include "diagnostics/crash_reporter/crash_listener.h"
#include "engine/scene/behaviour.h"

namespace Diagnostics {

// The crash and error reporter. Once the host's plug-in has confirmed its start, it reports the engine's
// errors and exceptions there; before that, reports and player information are refused. A call with an
// empty text does nothing, and none throws.
//
// It lives on the hidden object "Wobrix" for the whole process.
class Wobrix : public Engine::Behaviour {
    ENGINE_OBJECT(Wobrix, Engine::Behaviour);

    static Wobrix& Instance();

    void Init(const std::string& appId);
    // Stops reporting until the next Init has been answered.
    void Dispose();
    void SetAutoReportLevel(LogLevel level) { mCrashListener.SetAutoReportLevel(level); }
    // Needs no answer from the host.
    void SetDomainName(const std::string& domainName);

    // Any thread, but only the main thread's reports are sent.
    void ReportCustomError(const std::string& name, const std::string& reason, const std::string& stack,
                           bool isLua);
    void SetCustomInfo(const std::string& key, const std::string& value, const std::string& name);
    void SetAccountConfig(const std::string& accountId);

    // The host's answer: "1" for success, any other number for failure. Throws for other texts.
    void OnMsg(const std::string& msg);
    bool OnMessage(std::string_view method, const std::string& text) override;

private:
    void OnDestroy() override { Dispose(); }
    // Logs the refusal of `operation` when the start is not confirmed.
    bool Allows(std::string_view operation) const;

    bool mIsSwitchedOn = false;  // from Init to Dispose
    std::atomic<bool> mIsInit = false;
    CrashListener mCrashListener{[this](const CrashReport& report) {
        ReportCustomError(report.name, report.reason, report.stack, report.isLua);
    }};
};

}  // namespace Diagnostics
