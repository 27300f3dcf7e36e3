/*
 * Forwards user data, custom fields and error reports to the crash reporter while the plug-in is
 * enabled. Start configures the reporter and hands it the last login name; Close disposes of it
 * and resets the state, so that it can be started again. Calls with several values pack them into
 * one text, which ThreePiecesOf splits.
 */
#include "sdk/plugins/bugly_plugin_handler.h"

#include "core/base/log.h"
#include "diagnostics/crash_reporter/wobrix.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"
#include "support/text.h"

namespace Game {
namespace {

using Diagnostics::Wobrix;

bool IsGiven(const IPluginHandler::Text& args) {
    return args && !Support::IsBlank(*args);
}

std::vector<std::string> ThreePiecesOf(const std::string& args) {
    Log::Info(args);
    std::vector<std::string> pieces = Support::Split(args, "@@@");
    Log::Info(Support::Join(pieces, "\n"));
    // Brings the list to exactly three, so indexes 0 to 2 exist: "a@@@b" gives "a", "b" and "",
    // and a fourth piece is dropped.
    pieces.resize(3);
    return pieces;
}

}  // namespace

// The state becomes Inited before the host calls, so if one of them throws, Init logs it and does
// not start the reporter again until Close.
void BuglyPluginHandler::Start() {
    // The reporter itself is ready only once the host has answered; nothing here waits for that.
    mInitState = PluginInitState::Inited;
    Log::Info("InitWobrix_Android =================>>>>");
    Wobrix::Instance().SetAutoReportLevel(Diagnostics::LogLevel::Error);
    Wobrix::Instance().Init(DeveloperId().value_or(""));
    SetBuglyUserId(std::nullopt);
}

// Disposes only while enabled, so a second Close does not reach the reporter.
void BuglyPluginHandler::Close() {
    if (mEnabled)
        Try("CloseWobrix", [] { Wobrix::Instance().Dispose(); });
    mEnabled = false;
    mInitState = PluginInitState::None;
}

void BuglyPluginHandler::SetDomainName(const std::string& domain) {
    Wobrix::Instance().SetDomainName(domain);
}

void BuglyPluginHandler::SetBuglyUserId(const Text& args) {
    if (!mEnabled)
        return;
    const std::string name = args ? *args : Engine::Runtime::Get().Prefs().GetString("last_login_name");
    Wobrix::Instance().SetCustomInfo("roleName", name, "角色名称");
}

void BuglyPluginHandler::SetBuglyAccountId(const Text& args) {
    if (mEnabled)
        Wobrix::Instance().SetAccountConfig(args.value_or(""));
}

void BuglyPluginHandler::SendBuglyErrorMessage(const Text& args) {
    if (!mEnabled || !IsGiven(args))
        return;
    const std::vector<std::string> pieces = ThreePiecesOf(*args);
    Wobrix::Instance().ReportCustomError(pieces[0], pieces[1], pieces[2], false);
}

void BuglyPluginHandler::SetBuglyCustomInfo(const Text& args) {
    if (!mEnabled || !IsGiven(args))
        return;
    const std::vector<std::string> pieces = ThreePiecesOf(*args);
    Wobrix::Instance().SetCustomInfo(pieces[0], pieces[1], pieces[2]);
}

}  // namespace Game
