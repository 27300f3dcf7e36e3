#include "net/http/base_web_handler.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/context/game_context.h"
#include "launcher_ui/alert_window.h"
#include "net/http/object_extension_web.h"
#include "net/http/request_tools.h"
#include "support/text.h"

namespace Game {
namespace {

constexpr std::string_view kNormalPhase = "DownloadByNormal";
constexpr std::string_view kBackupPhase = "DownloadByBackup";

template <class... Args>
std::string Line(fmt::format_string<Args...> format, Args&&... args) {
    return std::string(WebRequest::ClassName) + fmt::format(format, std::forward<Args>(args)...);
}

template <class... Args>
void Trace(fmt::format_string<Args...> format, Args&&... args) {
    RequestTools::LogInfo(Line(format, std::forward<Args>(args)...));
}

}  // namespace

BaseWebHandler::BaseWebHandler(std::shared_ptr<WebRequestInfo> requestInfo, VersionAssetPtr asset)
    : mCtx(GameContext::GetInstance().shared_from_this()),
      mRequestInfo(std::move(requestInfo)),
      mAsset(std::move(asset)) {}

BaseWebHandler::~BaseWebHandler() = default;

void BaseWebHandler::DoDownload() {
    mIsSuccess = false;
    mRequestPath.clear();
    DownloadByNormal();
}

void BaseWebHandler::DownloadByNormal() {
    mPhase = {kNormalPhase, "访问失败", mRequestInfo->path, mRequestInfo->tryCount};
    Trace("{}, start", mPhase.name);
}

void BaseWebHandler::DownloadByBackup() {
    mPhase = {kBackupPhase, "备用地址访问失败"};
    Trace("{}, start", mPhase.name);
    const int tries = std::min(mRequestInfo->tryCount, RequestTools::BACKUP_TRY_MAX);
    if (mIsSuccess || tries <= 0)
        return;
    mPhase.path = BackupPath();
    if (mPhase.path.empty())
        Trace("url地址不是cdn的资源 或者 没有备用cdn 或者 备用cdn和主cdn一样，不进行备用链接访问, path: {}",
              mRequestInfo->path);
    else
        mPhase.tryMax = tries;
}

std::string BaseWebHandler::BackupPath() const {
    if (mRequestInfo->noUseBack)
        return {};
    const std::pair<std::string_view, std::string_view> roots[] = {
        {mCtx->CdnPath, mCtx->CdnBakPath}, {mCtx->DevIruCdnPath, mCtx->DevIruCdnBakPath}};
    for (const auto& [mainRoot, backupRoot] : roots) {
        const std::string from = RequestTools::TrimPath(mainRoot);
        const std::string to = RequestTools::TrimPath(backupRoot);
        if (RequestTools::CheckPathDiffAndStartsWith(mRequestInfo->path, from, to))
            return Support::ReplaceAll(mRequestInfo->path, from, to);
    }
    return {};
}

bool BaseWebHandler::NextTry() {
    while (mIsSuccess || mPhase.tryIndex >= mPhase.tryMax) {
        Trace("{}, end", mPhase.name);
        if (mPhase.name == kBackupPhase)
            return false;
        DownloadByBackup();
    }
    Trace("{}, try: {}", mPhase.name, ++mPhase.tryIndex);
    return true;
}

std::shared_ptr<Engine::WebRequest> BaseWebHandler::DoDownloadImpl() {
    Trace("DoDownloadImpl, step: prepare, path:  {}", mPhase.path);
    mRequestPath = RequestTools::AddRandom(mPhase.path, mRequestInfo->useRandom);
    Release(mRequestInfo->webRequest);
    if (!mCtx->CheckNetworkRechable(true))
        return nullptr;
    mRequestInfo->webRequest = CreateWebRequest(mRequestPath);
    Trace("DoDownloadImpl, step: before send, path:  {}", mRequestPath);
    return mRequestInfo->webRequest;
}

std::shared_ptr<Engine::WebRequest> BaseWebHandler::CreateWebRequest(const std::string& path) const {
    const WebRequestInfo& info = *mRequestInfo;
    auto request = info.isPost ? Engine::WebRequest::Post(path, RequestTools::GetUrlArgsForm(info.args))
                               : Engine::WebRequest::Get(path);
    if (info.isPost && !info.headerArgs.empty()) {
        request->UploadData = Support::ToBytes(info.args);
        RequestTools::SetRequestHeader(request, info.headerArgs);
    }
    RequestTools::ApplyCertificateRule(*request, info.isHttps, info.isSkipCert);
    request->Timeout = info.timeout;
    request->StallTimeout = std::max(request->StallTimeout, info.timeout);
    return request;
}

void BaseWebHandler::EndTry() {
    const auto request = mRequestInfo->webRequest;
    mIsSuccess = request && request->Result() == Engine::WebResult::Success;
    if (request) {
        Trace("DoDownloadImpl, step: after send, path:  {}", mRequestPath);
        Trace("DoDownloadImpl, result:  {}", Engine::NameOf(request->Result()));
        Trace("DoDownloadImpl, {}", mIsSuccess ? "sucCallback" : "failCallback");
    }
    if (!mIsSuccess)
        RequestTools::LogRequestFail(Line("{}", mPhase.failText), request.get(), mPhase.tryIndex,
                                     mPhase.tryMax, mPhase.path);
}

void BaseWebHandler::EndRun() {
    if (mIsSuccess)
        ExecuteSuccess(mRequestPath);
    else if (!AskForRetry())
        ExecuteFail(mRequestPath, false);
}

bool BaseWebHandler::AskForRetry() {
    const std::string question(Support::Trim(mRequestInfo->alertTxt));
    if (!mCtx->InitLuaCoreComplete || question.empty() || !mCtx->GetAlertWindow().Valid())
        return false;
    Trace("ShowRemoteFail, url: {}", mRequestPath);
    auto onSubmit = [self = shared_from_this()] { self->Download(); };
    auto onCancel = [self = shared_from_this()] {
        if (!Support::Contains(self->mRequestPath, "http") || !self->mCtx->TryOpenAppSettings())
            self->ExecuteFail(self->mRequestPath, true);
    };
    mCtx->ShowRemoteFail(question, onSubmit, onCancel);
    return true;
}

// Here and in ExecuteFail the callback gets copies: it may change the info, or start another run with it.
void BaseWebHandler::ExecuteSuccess(const std::string& path) {
    const WebRequestInfo info = *mRequestInfo;
    try {
        if (info.webSucceCallback) {
            Trace("ExecuteSuccess, path: {} ", path);
            info.webSucceCallback(info.webRequest ? info.webRequest->Download : nullptr, info.args);
        }
    } catch (const std::exception& e) {
        RequestTools::LogError(Line("回调函数succe执行异常1, path: {}, msg: {}", path, e.what()));
        mCtx->OpenDevelopTips();
    }
    Release(info.webRequest);
}

void BaseWebHandler::ExecuteFail(const std::string& path, bool isFromCancel) {
    const WebRequestInfo info = *mRequestInfo;
    const std::string error = info.webRequest ? info.webRequest->Error() : "";
    try {
        if (info.webFailCallback) {
            Trace("ExecuteFail, path: {} ", path);
            info.webFailCallback(mAsset, isFromCancel ? "isFromCancel: true, error: " + error : error);
        } else {
            RequestTools::LogError(
                Line("访问异常, path: {}, alert: {}, error: {}", path, info.alertTxt, error));
        }
    } catch (const std::exception& e) {
        RequestTools::LogError(Line("回调函数fail执行异常1, path: {}, alert: {}, error: {}, msg: {}", path,
                                    info.alertTxt, error, e.what()));
    }
    mCtx->OpenDevelopTips();
    Release(info.webRequest);
}

void BaseWebHandler::Release(std::shared_ptr<Engine::WebRequest> request) {
    ObjectExtension::DisposeAll(request);
    if (mRequestInfo->webRequest == request)
        mRequestInfo->webRequest = nullptr;
}

}  // namespace Game
