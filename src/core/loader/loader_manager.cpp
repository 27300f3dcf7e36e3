/*
 * Turns a LoadTask into a coroutine that fetches or opens one file and ends in one of the task's
 * callbacks. The entry points that choose a folder write it to the task's `root` and go on to
 * LoadFile, whose routine sends a web request and, for an archive, passes the received bytes to
 * OpenArchive. LoadFromFile sends no request and gives OpenArchive a path instead. Results travel
 * on the task itself, in `webRequest` and `assetBundle`, and the routines share its ownership, so
 * the caller may drop its pointer.
 */
#include "core/loader/loader_manager.h"

#include "asset/loader/asset_bundle_loader.h"
#include "asset/loader/asset_url.h"
#include "asset/naming/asset_paths.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/log.h"
#include "core/context/game_context.h"
#include "engine/assets/asset_bundle.h"
#include "engine/runtime/runtime.h"
#include "engine/web/asset_download.h"
#include "net/http/object_extension_web.h"
#include "net/http/request_tools.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {
namespace {

// What the settings need to know about a task's archive.
struct ArchiveKind {
    // The location follows from the task's root, so the root must be set before this is built. A
    // path with no known MD5 gets an empty one instead of an error.
    explicit ArchiveKind(const LoadTask& task)
        : md5(AssetPaths::GetAssetMd5(task.path).value_or("")),
          assetType(AssetBundleEnumHelper::GetAbAssetType(task.path)),
          location(AssetBundleEnumHelper::GetAbLocationType(task.root)) {}

    std::string PathOf(const LoadTask& task) const {
        return AssetUrl::Join(task.root, AssetPaths::GetAssetRealPath(task.path, md5, assetType, location));
    }

    std::string md5;
    AssetBundleAssetType assetType;
    AssetBundleLocationType location;
};

// Runs in the entry point itself, so a missing task throws to the caller before a root is written
// or a routine starts.
LoadTask& Required(const LoadTaskPtr& task) {
    if (!task)
        throw Support::NullError("The file loader needs a LoadTask");
    return *task;
}

// With `fromUrl` the root is the complete address and `path` plays no part. Otherwise root and
// path are joined: "a" and "b.txt" give "a/b.txt", which ParseAssetUrl then turns into the
// address. An archive's path is first mapped to its real name by ArchiveKind.
std::string UrlOf(const LoadTask& task) {
    if (task.fromUrl)
        return RequestTools::AddRandom(task.root, task.useRandom);
    const bool isArchive = task.type == LoadAssetType::AssetBundle;
    return AssetUrl::ParseAssetUrl(isArchive ? ArchiveKind(task).PathOf(task) : task.root + "/" + task.path);
}

// Used for log lines only; the request keeps the real address. With the secret "abc", "x?k=abc" is
// shown as "x?k=***".
std::string ShownUrl(const LoadTask& task, const std::string& url) {
    return task.secret.empty() ? url : Support::ReplaceAll(url, task.secret, "***");
}

// The callbacks are copied before they are called: they may replace themselves.
void ReportCompletion(const LoadTaskPtr& task, const std::string& url) {
    // An exception from the callback stops here, so the routine still reaches its normal end.
    try {
        if (const auto callback = task->CompletedCallback)
            callback(task);
    } catch (const std::exception& e) {
        Log::Error("LoadFileWeb 回调函数complete执行异常, url: {},  error: {}", ShownUrl(*task, url),
                   Support::Describe(e));
    }
}

void ReportFailure(const LoadTask& task, const std::string& url, Engine::WebResult result,
                   const std::string& error) {
    try {
        const auto callback = task.FailureCallback;
        if (callback)
            callback(error);
        // Written after the callback has run. If the callback throws, the handler below logs that
        // exception in place of this line.
        Log::Error("LoadFileWeb {}, url: {}, result: {}, error: {}", callback ? "加载失败" : "文件加载失败",
                   ShownUrl(task, url), Engine::NameOf(result), error);
    } catch (const std::exception& e) {
        Log::Error("LoadFileWeb 回调函数fail执行异常,  url: {}, error: {}", ShownUrl(task, url),
                   Support::Describe(e));
    }
}

// Without settings for it an archive is not opened, and the task fails.
Engine::Routine OpenArchive(LoadTaskPtr task, std::string url, AssetBundleLoader::Data bytes,
                            bool& hasSettings) {
    const ArchiveKind kind(*task);
    // The loader gets either the bytes or the address, not both: with bytes in hand the address is
    // left blank.
    auto loader = AssetBundleLoader::GetNew(task->path, kind.md5, bytes ? "" : url, bytes, kind.assetType,
                                            kind.location);
    // A task may be sent more than once. Clearing the field first keeps the archive of an earlier
    // load from passing as the result of this one.
    task->assetBundle = nullptr;
    // Refers to a local of the awaiting routine, which stays alive because that routine is
    // suspended until this one ends.
    hasSettings = loader != nullptr;
    if (!loader) {
        ReportFailure(*task, url, Engine::WebResult::DataProcessingError,
                      "No archive settings for this file");
        co_return;
    }
    co_await loader->LoadAsync();
    task->assetBundle = loader->GetAssetBundle();
    // The archive has to be taken from the loader before this, since the move gives the loader
    // away.
    AssetBundleLoader::Collect(std::move(loader));
}

Engine::Routine LoadFileWeb(LoadTaskPtr task) {
    // Built once at the start, so a callback that changes the task's root does not alter the
    // address in this load's log lines.
    const std::string url = UrlOf(*task);
    const auto request = task->type == LoadAssetType::Texture ? Engine::TextureDownload::Get(url)
                                                              : Engine::WebRequest::Get(url);
    RequestTools::ApplyCertificateRule(*request);
    request->Timeout = task->timeout;
    // Lets a completion callback read the response through the task. The field is cleared when the
    // routine ends, so a callback must take what it needs before it returns.
    task->webRequest = request;
    // Also runs when the loader is destroyed. By then a callback may have sent the task again.
    const Support::ScopeExit release([&] {
        ObjectExtension::DisposeAll(request);
        if (task->webRequest == request)
            task->webRequest = nullptr;
    });

    co_await request->Send();
    if (ObjectExtension::CheckError(request)) {
        ReportFailure(*task, url, request->Result(), request->Error());
        co_return;
    }
    // OpenArchive sets this to false only after it has reported the failure itself, so a task gets
    // either the failure or the completion callback, not both.
    bool completes = true;
    if (task->type == LoadAssetType::AssetBundle) {
        // The loader shares ownership of this buffer, so it does not depend on the request, which
        // is disposed when the routine ends.
        auto bytes = std::make_shared<const Support::Bytes>(request->Download->Data());
        co_await OpenArchive(task, url, std::move(bytes), completes);
    }
    if (completes)
        ReportCompletion(task, url);
}

Engine::Routine LoadArchiveFile(LoadTaskPtr task) {
    std::string path = ArchiveKind(*task).PathOf(*task);
    bool completes = true;
    // Null bytes make OpenArchive hand the path to the loader.
    co_await OpenArchive(task, std::move(path), nullptr, completes);
    if (const auto callback = task->CompletedCallback; callback && completes)
        callback(task);
}

Engine::Routine RunAfterSeconds(Support::Action action, float delay) {
    co_await Engine::Seconds(delay);
    Support::RunOnce(action);
}

// Waits `count` times before acting: a count of 3 resumes in three later frames and runs the
// action in the third. The routine owns the action, so the caller's copy need not live that long.
Engine::Routine RunAfterFrames(Support::Action action, int count) {
    for (int frame = 0; frame < count; ++frame)
        co_await Engine::NextFrame();
    Support::RunOnce(action);
}

}  // namespace

void LoaderManager::LoadFromStreaming(const LoadTaskPtr& task, bool /*noEditor*/) {
    // Overwrites any root the task had. It must be set before LoadFile, whose routine builds the
    // address from it.
    Required(task).root = Engine::Runtime::Get().Options.StreamingFolder();
    LoadFile(task);
}

void LoaderManager::LoadFromLocal(const LoadTaskPtr& task) {
    Required(task).root = GameContext::GetInstance().LocalResPath;
    LoadFile(task);
}

void LoaderManager::LoadFromRemote(const LoadTaskPtr& task) {
    Required(task).root = GameContext::GetInstance().RemotePath;
    LoadFile(task);
}

void LoaderManager::LoadFile(const LoadTaskPtr& loadTask) {
    Required(loadTask);
    StartRoutine(LoadFileWeb(loadTask));
}

void LoaderManager::LoadFromFile(const LoadTaskPtr& loadTask) {
    if (loadTask)
        StartRoutine(LoadArchiveFile(loadTask));
}

void LoaderManager::InvokeDelay(Support::Action action, float delay) {
    StartRoutine(RunAfterSeconds(std::move(action), delay));
}

void LoaderManager::InvokeNextFrame(Support::Action action) {
    InvokeNextNFrame(std::move(action), 1);
}

void LoaderManager::InvokeNextNFrame(Support::Action action, int count) {
    StartRoutine(RunAfterFrames(std::move(action), count));
}

}  // namespace Game
