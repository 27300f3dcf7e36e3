#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/web/web_request.h"

namespace Game {

// The toolbox of the client's HTTP requests. Any thread, but for what takes a request or gives a wait.
class RequestTools {
public:
    static constexpr int BACKUP_TRY_MAX = 3;
    static constexpr std::string_view PREFIX_HTTP = "http://";
    static constexpr std::string_view PREFIX_HTTPS = "https://";

    // Whether a WebRequest chains its tries through events or runs them as a routine. Main thread.
    static inline bool UseEventMode = true;
    // Whether LogInfo writes.
    static inline std::atomic<bool> IsShowLog{false};

    // With `useRandom`, adds the argument "random", from 0 to 999, to the address or its query.
    static std::string AddRandom(std::string_view url, bool useRandom);
    // Only the scheme in small letters counts.
    static bool CheckIsHttps(std::string_view url) { return url.starts_with(PREFIX_HTTPS); }
    static std::string ReplaceHttps(std::string_view path);
    static std::string TrimPath(std::string_view path);
    // Whether `path` lies under `cdnPath` and that root has a backup other than itself.
    static bool CheckPathDiffAndStartsWith(std::string_view path, std::string_view cdnPath,
                                           std::string_view cdnBakPath);

    // The members of a JSON object, as texts. A fault is logged, and what was converted so far is returned.
    static Engine::WebForm GetUrlArgsForm(std::string_view args);
    static std::map<std::string, std::string> GetUrlArgsDict(std::string_view args);
    // Sets the members of a JSON object as headers. A refused header is logged and ends the call.
    static void SetRequestHeader(const std::shared_ptr<Engine::WebRequest>& request,
                                 std::string_view headerArgs);

    // The client's certificate rule: an HTTPS request must meet the pinned key while the context's
    // SkipHttpsCertCheck is on, and is validated normally otherwise. The flags stand in for either condition.
    static void ApplyCertificateRule(Engine::WebRequest& request, bool isHttps = false,
                                     bool isSkipCert = false);

    static void LogRequestFail(std::string_view prefixText, const Engine::WebRequest* request, int tryIndex,
                               int tryMax, std::string_view path);
    static void LogInfo(std::string_view msg);
    static void LogError(std::string_view msg);

    // Waits of the same hundredth of a second share the first one made.
    static const Engine::Seconds& GetWaitSecond(float sec);
};

}  // namespace Game
