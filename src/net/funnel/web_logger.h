#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "net/funnel/log_info.h"

namespace Game {

// Reports the milestones of the first launches to the maker's log endpoint, each once per installation.
// Only regions marked for it report, and only while the SDK is in use. Main thread only.
class WebLogger {
public:
    struct LogType {
        static constexpr int32_t DEVICE_LOG_CODE = 921;  // the code that every report carries
        static constexpr int32_t new_device = 100;
        static constexpr int32_t new_sdk_init = 101;
        static constexpr int32_t new_loadingpage_init = 102;
        static constexpr int32_t new_version_checker = 103;
        static constexpr int32_t new_download_request = 120;
        static constexpr int32_t new_download_10 = 121;
        static constexpr int32_t new_download_20 = 122;
        static constexpr int32_t new_download_30 = 123;
        static constexpr int32_t new_download_40 = 124;
        static constexpr int32_t new_download_50 = 125;
        static constexpr int32_t new_download_60 = 126;
        static constexpr int32_t new_download_70 = 127;
        static constexpr int32_t new_download_80 = 128;
        static constexpr int32_t new_download_90 = 129;
        static constexpr int32_t new_download_finish = 130;
        static constexpr int32_t new_lua_load_finish = 151;
        static constexpr int32_t new_login_view = 152;
    };
    using Pairs = LogInfo::Pairs;

    static WebLogger& Instance();

    // Sends the step unless it was reported with this code before, or is on its way. `force` overrides
    // the region, the SDK switch and an earlier report. `args` follow the fixed fields. Never throws.
    void CheckSendLog(int32_t step, int32_t code = LogType::DEVICE_LOG_CODE, const Pairs& args = {},
                      bool force = false);

private:
    struct Report;

    bool CheckLogFlag(int32_t step, int32_t code, bool force);
    void LogToWeb(LogInfo info, int32_t step, int32_t code);
    // Does nothing while another report of the step is on its way.
    void Send(const std::shared_ptr<Report>& report);
    void OnReply(const std::shared_ptr<Report>& report, const std::string& text);

    std::optional<bool> mEnabledLogger;
    std::optional<LogInfo> mLogInfo;  // of the first report: later ones change only step, time and signature
    // A report lives as long as its request, so one that died with its process or context blocks nothing.
    std::map<int32_t, std::weak_ptr<Report>> mInFlight;
};

}  // namespace Game
