/*
 * Switches plug-ins on and off, starts them only from the state None, and logs failed starts and
 * domains instead of passing them on. SetEnabled leads to Init, which runs the subclass's Start
 * through Try; the subclass itself moves the state to Inited. SetDomain works whether or not the
 * plug-in is enabled.
 */
#include "sdk/plugins/plugin_handler.h"

#include "core/base/log.h"
#include "diagnostics/screen_recording/screen_recording.h"
#include "support/error.h"

namespace Game {

void IPluginHandler::SetEnabled(bool enabled) {
    if (enabled == mEnabled)
        return;
    // Close runs while mEnabled is still true, because an override may test it before stopping its
    // service.
    if (!enabled)
        Close();
    mEnabled = enabled;
    Init();
}

void IPluginHandler::Init() {
    if (!mEnabled || mInitState != PluginInitState::None)
        return;
    // A Start that throws before moving the state on leaves it Initing, and Init then does nothing
    // until it is None again.
    mInitState = PluginInitState::Initing;
    Try(mInitName, [this] { Start(); });
}

void IPluginHandler::SetDomain(const Text& domain) {
    try {
        if (domain && !domain->empty())
            SetDomainName(*domain);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void IPluginHandler::Try(std::string_view operation, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Log::Exception(Support::Error("{}, {}", operation, Support::Describe(error)));
    }
}

void PushPluginHandler::Start() {
    Log::Info("InitPush_Android =================>>>>");
    mInitState = PluginInitState::Inited;
}

void ScreenRedordPluginHandler::Start() {
    Diagnostics::ScreenRecording::Init(DeveloperId());
    Log::Info("InitScreenRecording_Android =================>>>>");
    mInitState = PluginInitState::Inited;
}

void ScreenRedordPluginHandler::SetDomainName(const std::string& domain) {
    Diagnostics::ScreenRecording::SetDomainName(domain);
}

}  // namespace Game
