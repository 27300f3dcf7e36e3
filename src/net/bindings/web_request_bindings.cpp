#include "binding/registry.h"
#include "engine/web/web_request.h"
#include "net/http/web_request.h"

namespace Game {

void BindWebRequest(Binding::Registry& registry) {
    registry.Class<WebRequest>("Game.Logic.WebRequest")
        .Constructor<std::shared_ptr<WebRequestInfo>, VersionAssetPtr>()
        .AllowNil()
        .Method("Download", &WebRequest::Download);
}

void BindWebRequestInfo(Binding::Registry& registry) {
    using Info = WebRequestInfo;
    registry.Class<Info>("Game.Logic.WebRequestInfo")
        .Constructor<>()
        .Field("path", &Info::path)
        .WriteOnly("webSucceCallback",
                   [](Info& info, Info::SuccessCallback call) { info.webSucceCallback = std::move(call); })
        .WriteOnly("webFailCallback",
                   [](Info& info, Info::FailCallback call) { info.webFailCallback = std::move(call); })
        .Field("alertTxt", &Info::alertTxt)
        .Field("tryCount", &Info::tryCount)
        .Field("timeout", &Info::timeout)
        .Field("useRandom", &Info::useRandom)
        .Field("webRequest", &Info::webRequest)
        .AllowNil()
        .Field("args", &Info::args)
        .Field("isHttps", &Info::isHttps)
        .Field("isSkipCert", &Info::isSkipCert)
        .Field("isPost", &Info::isPost)
        .Field("headerArgs", &Info::headerArgs)
        .Field("noUseBack", &Info::noUseBack);
}

}  // namespace Game
