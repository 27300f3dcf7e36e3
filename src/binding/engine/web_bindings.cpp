#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/web/web_request.h"

namespace Binding {

void BindWeb(Registry& registry) {
    using namespace Engine;
    registry.Enum<WebResult>("Engine.WebResult", {{"InProgress", WebResult::InProgress},
                                                  {"Success", WebResult::Success},
                                                  {"ConnectionError", WebResult::ConnectionError},
                                                  {"ProtocolError", WebResult::ProtocolError},
                                                  {"DataProcessingError", WebResult::DataProcessingError}});
    registry.Class<WebForm>("Engine.WebForm")
        .Constructor<>()
        .Method("AddField", &WebForm::AddField)
        .ReadOnly("text", &WebForm::Encode);
    registry.Class<DownloadHandler>("Engine.DownloadHandler")
        .ReadOnly("data", &DownloadHandler::Data)
        .ReadOnly("text", &DownloadHandler::Text)
        .Method("Dispose", &DownloadHandler::Dispose);
    registry.Class<WebOperation>("Engine.WebOperation")
        .ReadOnly("webRequest", &WebOperation::Request)
        .ReadOnly("isDone", [](const WebOperation& operation) { return operation.IsDone(); });
    registry.Class<WebRequest>("Engine.WebRequest")
        .StaticMethod("Get", &WebRequest::Get)
        .StaticMethod("Post", &WebRequest::Post)
        .Property("url", &WebRequest::Url)
        .Property("timeout", &WebRequest::Timeout)
        .Property("uploadData", &WebRequest::UploadData)
        .ReadOnly("downloadHandler", &WebRequest::Download)
        .ReadOnly("isDone", &WebRequest::IsDone)
        .ReadOnly("result", &WebRequest::Result)
        .ReadOnly("error", &WebRequest::Error)
        .ReadOnly("responseCode", &WebRequest::ResponseCode)
        .Method("SetRequestHeader", &WebRequest::SetRequestHeader)
        .Method("Send", &WebRequest::Send)
        .Method("Dispose", &WebRequest::Dispose);
}

}  // namespace Binding
