#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "net/http/web_request.h"

namespace Game {

class GameContext;

// The steps of a WebRequest's run. A derived class adds only the waiting:
//
//     DoDownload();
//     while (NextTry()) { send what DoDownloadImpl() gives, or wait a second; EndTry(); }
//     EndRun();
//
// A handler lives through whatever it waits for: a request, a timer entry, a routine or the alert.
class BaseWebHandler : public std::enable_shared_from_this<BaseWebHandler> {
public:
    BaseWebHandler(std::shared_ptr<WebRequestInfo> requestInfo, VersionAssetPtr asset);
    virtual ~BaseWebHandler();

    virtual void Download() = 0;

protected:
    GameContext& Context() const { return *mCtx; }

    void DoDownload();
    // Moves on to the next try of the normal or the backup phase; false when the run has none left.
    bool NextTry();
    // The request of this try, still unsent; null when there is no network.
    std::shared_ptr<Engine::WebRequest> DoDownloadImpl();
    void EndTry();
    // A callback, or the retry question.
    void EndRun();

private:
    struct Phase {
        std::string_view name;
        std::string_view failText;
        std::string path;
        int tryMax = 0;
        int tryIndex = 0;  // of the current try, from 1
    };

    void DownloadByNormal();
    void DownloadByBackup();
    std::string BackupPath() const;
    std::shared_ptr<Engine::WebRequest> CreateWebRequest(const std::string& path) const;
    bool AskForRetry();
    void ExecuteSuccess(const std::string& path);
    void ExecuteFail(const std::string& path, bool isFromCancel);
    void Release(std::shared_ptr<Engine::WebRequest> request);

    std::shared_ptr<GameContext> mCtx;
    std::shared_ptr<WebRequestInfo> mRequestInfo;
    VersionAssetPtr mAsset;
    Phase mPhase;
    bool mIsSuccess = false;   // of the latest try
    std::string mRequestPath;  // of the latest try, with its random argument
};

}  // namespace Game
