#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "patch/store/download_workers.h"
#include "support/bytes.h"
#include "support/event.h"

namespace Game {

class GameContext;

// Brings the resource folder to the server's version, once per launch: finds that version, unpacks the
// package on the first run, patches when needed and verifies on request. Whatever fails is put to the
// player as a question whose answers are to try again and to quit, so the end actions only ever run over a
// complete installation.
//
// Main thread. Made with std::make_shared; what it waits for keeps it alive.
class AssetUpdater : public std::enable_shared_from_this<AssetUpdater> {
public:
    static constexpr const char* TAG_FIRST_SETUP = "first_setup.tag";
    static constexpr const char* TAG_FIRST_SETUP_ALL = "first_setup_all.tag";

    AssetUpdater(GameContext& context, Support::Action endAc);

    void DoCheck();
    void AddEndEvent(Support::Action action);
    // Runs the end actions; a second call does nothing.
    void ExecuteEndEvent();

    // The tag says that the first-run unpack has completed. A package that loads all resources has a tag of
    // its own; without `isAll`, the kind of this build decides.
    static std::string GetFirstSetupTagFileName(std::optional<bool> isAll = {});
    static std::string GetFirstSetupTagPath(std::optional<bool> isAll = {});
    static bool CheckFirstSetupTagFileExist(std::optional<bool> isAll = {});

private:
    void Check();
    void OnPatchListLoaded(Support::ByteView body);
    void OnPatchListFailed(const std::string& message);
    void CheckRemoteVersion();
    void StartFirstSetup();
    void OnArchiveCountLoaded(Support::ByteView text);
    void LoadPackagedManifest();
    void Unpack(Support::ByteView manifest);
    void OnUnpacked();
    void OnPackageWithoutManifest(const std::string& message);
    void VersionCheck();
    void OnPatchCompleted();
    void End();

    // One of the operations above as a callback. It keeps the updater alive, does nothing once the context
    // is disposed, and turns a failure into the retry question.
    template <class... Args>
    std::function<void(Args...)> Then(void (AssetUpdater::*step)(Args...));

    std::shared_ptr<GameContext> mContext;
    bool mUseZip;
    int mZipFileCount = 0;
    Support::Event<> mEndEvent;
    bool mHasEnded = false;
    bool mIsHalted = false;  // by client repair, which empties the folder under it
    DownloadWorkers mHaltOnRepair{[this] { mIsHalted = true; }};
};

}  // namespace Game
