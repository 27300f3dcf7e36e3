#pragma once

#include <cstdint>
#include <string>

#include "binding/fwd.h"
#include "engine/runtime/engine_log.h"

// The iOS device services. This client answers them with fixed values, so that scripts written for both
// platforms run unchanged; an iOS port gives them their bodies.
namespace Game::IosApi {

inline void SetNoSdk(bool /*noSdk*/) {}
inline std::string GetNetworkType() {
    return "WIFI";
}
inline bool CheckIsOpenNetwork() {
    return true;
}
inline bool IsIpv6() {
    return false;
}
inline void OpenAppSettings() {}
inline void OpenUrlAction(const std::string& /*url*/) {}
inline float GetScreenBrightness() {
    return 0;
}
inline void SetScreenBrightness(float /*percent*/) {}
inline std::string GetGtClientId() {
    return "";
}
inline std::string GetIDFA() {
    return "";
}
inline void CreateDirectory(const std::string& /*path*/) {}
inline bool IsMuted() {
    return false;
}
inline void CopyToClipboard(const std::string& /*content*/) {}
inline void InitShareSDK(const Binding::Table& /*info*/) {}
inline void Share(const Binding::Table& /*info*/, int32_t /*type*/) {}
inline bool GetIsNotch() {
    return false;
}
inline std::string GetSafeArea() {
    return "";
}
inline int32_t GetNotchHeight() {
    return 0;
}
inline int32_t GetNotchHomeBarHeight() {
    return 0;
}
inline std::string SdkCallFunc(const std::string& /*fun_name*/, const std::string& /*args*/) {
    return "";
}
inline void NSLog(const std::string& /*condition*/, const std::string& /*stackTrace*/, Engine::LogType) {}
inline void Quit() {}
inline void ReStart() {}

}  // namespace Game::IosApi
