#include "engine/web/web_request.h"

#include <array>

#include "engine/runtime/runtime.h"
#include "engine/web/web_service.h"
#include "support/error.h"
#include "support/text.h"

namespace Engine {

std::string_view NameOf(WebResult result) {
    constexpr std::array kNames{"InProgress", "Success", "ConnectionError", "ProtocolError",
                                "DataProcessingError"};
    return kNames.at(static_cast<size_t>(result));
}

std::string WebForm::Encode() const {
    std::string text;
    for (const auto& [name, value] : Fields)
        text += fmt::format("{}{}={}", text.empty() ? "" : "&", Support::UrlEncode(name),
                            Support::UrlEncode(value));
    return text;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    auto request = std::make_shared<WebRequest>();
    request->Url = std::move(url);
    request->Download = std::make_shared<DownloadHandler>();
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    auto request = Get(std::move(url));
    request->IsPost = true;
    request->UploadData = Support::ToBytes(form.Encode());
    request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    Support::CheckHttpHeader(name, value);
    std::erase_if(mHeaders,
                  [&](const auto& header) { return Support::EqualsIgnoreCase(header.first, name); });
    mHeaders.emplace_back(name, value);
}

std::shared_ptr<WebOperation> WebRequest::Send() {
    if (std::exchange(mIsSpent, true))
        throw Support::StateError("The request has already been sent or released");
    Support::HttpRequest transfer{.url = Url,
                                  .method = IsPost ? Support::HttpMethod::Post : Support::HttpMethod::Get,
                                  .body = UploadData,
                                  .totalTimeout = std::chrono::seconds(Timeout),
                                  .stallTimeout = std::chrono::seconds(StallTimeout)};
    for (const auto& [name, value] : mHeaders)
        transfer.headers.push_back({name, value});
    if (Certificate) {
        transfer.acceptCertificate = [handler = Certificate](Support::ByteView certificate) {
            return handler->ValidateCertificate(certificate);
        };
    }
    auto operation = std::make_shared<WebOperation>();
    operation->Request = shared_from_this();
    Runtime::Get().Service<WebService>().Start(std::move(transfer), operation);
    return operation;
}

void WebRequest::Dispose() {
    mIsSpent = true;
    Runtime* runtime = Runtime::TryGet();
    if (auto* service = runtime ? runtime->FindService<WebService>() : nullptr; service && !IsDone())
        service->Abort(*this);
}

}  // namespace Engine
