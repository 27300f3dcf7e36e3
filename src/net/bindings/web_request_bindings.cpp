#include "binding/registry.h"
#include "engine/web/web_request.h"
#include "net/http/web_request.h"

namespace Game {

void BindWebRequest(Binding::Registry& registry) {
    registry.Class<WebRequest>("Game.Logic.WebRequest")
        .Doc(
            "One HTTP request with its tries, its backup server and, once the launcher's alert exists, a "
            "retry question for the player. Main thread.")
        .Constructor<std::shared_ptr<WebRequestInfo>, VersionAssetPtr>()
        .AllowNil()
        .Doc(
            "Takes the request's parameters, which must not be nil, and a manifest entry or nil, which is "
            "only handed to the failure callback.")
        .Method("Download", &WebRequest::Download)
        .Doc(
            "Starts a run, which lives on without this object. It makes tryCount tries on path, then up to "
            "3 more on the backup content server when path lies under the content server's root and the two "
            "differ. When all fail and alertTxt is not blank, the alert asks the player: submit runs it "
            "again and cancel calls the failure callback. It ends with one of the two callbacks, unless the "
            "context is disposed first.");
}

void BindWebRequestInfo(Binding::Registry& registry) {
    using Info = WebRequestInfo;
    registry.Class<Info>("Game.Logic.WebRequestInfo")
        .Doc("The parameters of a WebRequest. It serves one running request at a time.")
        .Constructor<>()
        .Field("path", &Info::path)
        .Doc("The absolute address.")
        .WriteOnly("webSucceCallback",
                   [](Info& info, Info::SuccessCallback call) { info.webSucceCallback = std::move(call); })
        .Doc(
            "A function of (download handler, args), called on the main thread when a try succeeds. The "
            "handler is released when it returns; an error it raises is logged.")
        .WriteOnly("webFailCallback",
                   [](Info& info, Info::FailCallback call) { info.webFailCallback = std::move(call); })
        .Doc(
            "A function of (manifest entry, error text), called on the main thread when every try has "
            "failed; after the player cancelled the retry question, the text starts with \"isFromCancel: "
            "true, error: \". An error it raises is logged.")
        .Field("alertTxt", &Info::alertTxt)
        .Doc(
            "The question with which the launcher's alert offers a retry after the last failure; blank "
            "offers none.")
        .Field("tryCount", &Info::tryCount)
        .Doc("Tries on path; 3 by default.")
        .Field("timeout", &Info::timeout)
        .Doc("Seconds for each try; 8 by default.")
        .Field("useRandom", &Info::useRandom)
        .Doc("Adds a fresh \"random\" argument to the address on each try.")
        .Field("webRequest", &Info::webRequest)
        .AllowNil()
        .Doc("The engine request of the current try, set by the run; nil between tries.")
        .Field("args", &Info::args)
        .Doc(
            "Handed to the success callback. For a POST, a JSON object whose members are the form fields; "
            "with headerArgs, the body sent as it stands.")
        .Field("isHttps", &Info::isHttps)
        .Doc("Applies the certificate rule whatever the address's scheme.")
        .Field("isSkipCert", &Info::isSkipCert)
        .Doc("Checks the server against the pinned key in place of the normal certificate validation.")
        .Field("isPost", &Info::isPost)
        .Field("headerArgs", &Info::headerArgs)
        .Doc("For a POST: a JSON object of headers. With it, args is sent as the body unchanged.")
        .Field("noUseBack", &Info::noUseBack)
        .Doc("Never tries the backup content server.");
}

}  // namespace Game
