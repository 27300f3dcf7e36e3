#pragma once

// The client's side of the host's downloader. A run is: Stop(), Init(), set the listeners, Download(). The
// host is handed a list file and answers for each file, and at the end, with messages to DownComponent.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct HostValue;
}

namespace Game {

class GameContext;
struct VersionAsset;

class BaseDownManager {
public:
    static constexpr std::string_view TEXT_HASH = "<#>";
    static constexpr std::string_view TEXT_SLASH = "/";

    enum class Notice { Success = 1, Failure = 2, End = 3 };

    // `target` is a physical path. The host's success is its own claim: the file still has to go through
    // AssetStore::StoreHostFile.
    using SuccessListener = std::function<void(const std::string& target)>;
    using FailureListener = std::function<void(const std::string& target, const std::string& message)>;
    using EndListener = std::function<void(bool allSucceeded)>;

    virtual ~BaseDownManager();

    // Of each entry, the host is told the path, the patch version, the size and the MD5. The entries are
    // shared, not copied: they must not change during the run.
    void Init(std::vector<std::shared_ptr<VersionAsset>> list, int threads);
    void SetWebCallback(SuccessListener onSuccess, FailureListener onFailure, EndListener onEnd);
    // Returns false when the host could not be called, so that no answer will come. Throws when the list
    // file cannot be written.
    virtual bool Download() = 0;
    virtual void Clear() = 0;
    virtual void Stop() = 0;
    // Turns one message of the host into a call of a listener.
    void DownloadNotice(const std::string& args, Notice funcType);

    SuccessListener webSucceCallback;
    FailureListener webFailCallback;
    EndListener webEndCallback;
    int threadCount;

protected:
    explicit BaseDownManager(int threads);

    // Writes the list into the resource folder, under `prefix` and the time, and returns its path.
    std::string WriteListFile(std::string_view prefix) const;
    // Whether a file name is that of a list that WriteListFile wrote under `prefix`.
    static bool IsListFileName(std::string_view name, std::string_view prefix);
    bool StartHostDownload(std::string_view method, const std::string& listFile) const;
    // Drops the list, the context and the success and failure listeners.
    void DropRun();
    // A failure is logged and gives false.
    static bool TryCallJavaFunc(std::string_view method, const std::vector<Engine::HostValue>& args);

private:
    struct Run;
    std::unique_ptr<Run> mRun;
};

}  // namespace Game
