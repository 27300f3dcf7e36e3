/*
 * Declares to a script registry the result enum of web requests and four classes around them. A
 * script fills a WebForm for a POST, gets a WebRequest from Get or Post, sets its properties,
 * calls Send, and then reads the outcome and the DownloadHandler from the request; a WebOperation
 * leads back to its request through webRequest. Each Doc text belongs to the declaration just
 * before it in the chain, so the two must move together.
 */
#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/web/web_request.h"

namespace Binding {

// Has the signature of BindAction, so it can be handed over as a plain function pointer. The using
// directive stays inside the body so that the Engine names do not spread into Binding.
void BindWeb(Registry& registry) {
    using namespace Engine;
    // A new enumerator needs its own pair here before scripts can name it. Read together with
    // responseCode: a reply of status 404 gives ProtocolError and 404, a failed name lookup
    // ConnectionError and 0.
    registry
        .Enum<WebResult>("Engine.WebResult", {{"InProgress", WebResult::InProgress},
                                              {"Success", WebResult::Success},
                                              {"ConnectionError", WebResult::ConnectionError},
                                              {"ProtocolError", WebResult::ProtocolError},
                                              {"DataProcessingError", WebResult::DataProcessingError}})
        .Doc(
            "How a web request ended. ConnectionError: no connection, name lookup, time-out, TLS or a "
            "refused certificate. ProtocolError: a status of 400 or above, or 404 for a missing file. "
            "DataProcessingError: the body did not arrive whole or could not be decoded.");
    // The one class here with a constructor for scripts. text has no setter, so fields go in
    // through AddField alone.
    registry.Class<WebForm>("Engine.WebForm")
        .Doc("The fields of a POST, in order.")
        .Constructor<>()
        .Method("AddField", &WebForm::AddField)
        .Doc(
            "Adds a field after the others, also under a name that it has already. WebRequest.Post encodes "
            "the form when called: a field added later is not sent.")
        .ReadOnly("text", &WebForm::Encode)
        .Doc("The fields encoded as application/x-www-form-urlencoded.");
    // No constructor is declared: a script reaches the handler through a request's
    // downloadHandler.
    registry.Class<DownloadHandler>("Engine.DownloadHandler")
        .Doc(
            "The body of a web request. Empty until the request has ended; data and text raise an error "
            "after Dispose.")
        .ReadOnly("data", &DownloadHandler::Data)
        .Doc("A new copy of the body at every read, as text is too: read it once into a local.")
        .ReadOnly("text", &DownloadHandler::Text)
        .Method("Dispose", &DownloadHandler::Dispose);
    // The lambda names WebOperation itself as its parameter; a member pointer would carry the
    // class that declares IsDone, which differs if that is a base class.
    registry.Class<WebOperation>("Engine.WebOperation")
        .Doc(
            "A web request under way. It is done in a later frame than the one that sent it, whatever the "
            "outcome.")
        .ReadOnly("webRequest", &WebOperation::Request)
        .ReadOnly("isDone", [](const WebOperation& operation) { return operation.IsDone(); });
    // Get and Post stand in for a constructor. url, timeout and uploadData are each bound by a
    // single pointer, with no separate setter that could notice that Send has already run.
    registry.Class<WebRequest>("Engine.WebRequest")
        .Doc(
            "A request for an http, https or \"file://\" address. The transfer runs on other threads and "
            "never holds a frame; the request belongs to the main thread.")
        .StaticMethod("Get", &WebRequest::Get)
        .Doc("A GET request with a download handler; send it with Send.")
        .StaticMethod("Post", &WebRequest::Post)
        .Doc("A POST request of the form's fields, as application/x-www-form-urlencoded.")
        .Property("url", &WebRequest::Url)
        .Doc(
            "Set url, timeout, uploadData and the headers before Send, which takes them as they are: a "
            "change after it is taken without an error and reads back, but the request already sent keeps "
            "what it had.")
        .Property("timeout", &WebRequest::Timeout)
        .Doc(
            "In seconds of real time, for the whole request; 0 or less for no limit (at start). Like url, "
            "read when Send starts the request.")
        .Property("uploadData", &WebRequest::UploadData)
        .Doc("The body that a POST sends.")
        .ReadOnly("downloadHandler", &WebRequest::Download)
        .ReadOnly("isDone", &WebRequest::IsDone)
        .Doc("Whether it has ended, in any way.")
        .ReadOnly("result", &WebRequest::Result)
        .ReadOnly("error", &WebRequest::Error)
        .Doc("Empty unless it failed.")
        .ReadOnly("responseCode", &WebRequest::ResponseCode)
        .Doc("The HTTP status; 0 when no reply arrived.")
        .Method("SetRequestHeader", &WebRequest::SetRequestHeader)
        .Doc("Replaces a header of that name. Raises an error for a name or value that HTTP does not allow.")
        .Method("Send", &WebRequest::Send)
        .Doc(
            "Starts it; the request keeps itself alive until it ends. Raises an error when it was sent or "
            "disposed before.")
        .Method("Dispose", &WebRequest::Dispose)
        .Doc("Stops the transfer; a request under way ends with a connection error.");
}

}  // namespace Binding
