// The operations of Utils that talk to the phone. Main thread only; a failing host call throws.
#pragma once

#include <optional>
#include <string>

namespace Game::Utils {

// Answers the names of the maker's services itself and passes every other one on to the host.
std::optional<std::string> SdkCallFunc(const std::optional<std::string>& fun_name,
                                       const std::optional<std::string>& args);
// Shows the page in the host's web dialog.
void OpenUrlAction(const std::string& url);
void CopyTextToClipboard(const std::string& txt);
std::optional<std::string> GetDeviceIdIMEI();
// Logs a failure.
void SetReflectionHelperLogV(bool state);
// Starts the crash-report SDK with the id of the package setting "bugly/app_id".
void CustomInitBugly();
// Hands the host a JPEG of what the main and the interface camera see.
void CaptureCamera();
void Vibrate();
// The first address that DNS gives; blocks until it has one.
std::string GetIPByHost(const std::string& hostName);

// This client knows no screen notch and no mute switch.
inline bool GetIsNotch() {
    return false;
}
inline std::string GetNotchSafeArea() {
    return {};
}
inline int GetNotchHeight() {
    return 0;
}
inline int GetNotchHomeBarHeight() {
    return 0;
}
std::string GetNotchJson();
inline bool IsMute() {
    return false;
}

}  // namespace Game::Utils
