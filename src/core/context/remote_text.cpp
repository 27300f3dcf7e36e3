// Fetching a text from the web, for scripts.

#include "binding/value.h"
#include "core/base/log.h"
#include "core/context/game_context.h"
#include "launcher_ui/texts/cn_res_keys.h"
#include "net/http/web_request.h"
#include "sdk/sdk_tools.h"
#include "support/error.h"

namespace Game {
namespace {

void Answer(const GameContext::TextCallback& callback, const std::string& text) {
    if (!callback)
        return;
    try {
        callback(text);
    } catch (const std::exception& error) {
        callback("error: " + Support::Describe(error));
    }
}

void Fetch(WebRequestInfo info, const GameContext::TextCallback& callback,
           std::optional<std::string> alertTxt) {
    info.alertTxt = std::move(alertTxt).value_or(CnResKeys::ERROR_1);
    info.webSucceCallback = [callback](const auto& body, const std::string&) {
        Answer(callback, body->Text());
    };
    info.webFailCallback = [callback](const auto&, const std::string& error) {
        Answer(callback, "error: " + error);
    };
    try {
        WebRequest(std::move(info)).Download();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

std::string JsonOfItem(const Binding::Table& table, const char* key) {
    return SdkTools::LuaTableToJson(table.Get(key).AsTable());
}

}  // namespace

void GameContext::GetRemoteTxt(const std::string& url, TextCallback acallback, int tryCount,
                               std::optional<std::string> alertTxt) {
    Log::Info("GetRemoteTxt, url: {}, tryCount: {}", url, tryCount);
    if (!IsDisposed())
        Fetch({.path = url, .tryCount = tryCount, .args = url}, acallback, std::move(alertTxt));
}

void GameContext::GetRemoteTxtByPost(const std::string& url, const Binding::Table& argsTable,
                                     TextCallback acallback, int tryCount,
                                     std::optional<std::string> alertTxt) {
    if (!argsTable)
        throw Support::ArgumentError("argsTable is missing");
    const std::string body = JsonOfItem(argsTable, "args");
    Log::Info("GetRemoteTxtByPost, url: {}, args: {}, tryCount: {}", url, body, tryCount);
    if (IsDisposed())
        return;
    Fetch({.path = url,
           .tryCount = tryCount,
           .args = body,
           .isPost = true,
           .headerArgs = JsonOfItem(argsTable, "headers")},
          acallback, std::move(alertTxt));
}

}  // namespace Game
