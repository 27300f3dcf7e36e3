#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "binding/server.h"
#include "support/bytes.h"
#include "support/event.h"

namespace Game {

class GameContext;

// Owns the one script VM: starts it, gives `require` its modules, and verifies and preloads them. Modules
// come from the script archives or, with AssetManager::UseEditorLua, from the folders "lua" and "data"
// beside the working directory. Main thread only.
class LuaSvrManager {
public:
    // Makes an unstarted one on first use and after Dispose.
    static std::shared_ptr<LuaSvrManager> GetInstance();

    // Null until the start has completed, and after Dispose. Binding::State::Current() gives the same.
    const std::shared_ptr<Binding::State>& LuaState() const { return mLuaState; }

    // Starts the VM, and runs `complete` before it returns. Either callback may be empty.
    void Initialize(const std::function<void(int)>& progress, const Support::Action& complete);

    // Verifies the script archives, runs the set-up module and preloads the listed modules. A script's error
    // is logged and ends the preload. For a broken archive it offers the repair and throws.
    void SetupFiles();
    // True, or throws after offering the repair.
    bool CheckFileMd5(const std::string& brokenTips);
    // Requires every module under a folder, up to the first that fails.
    void SetupFilesOnEditor(std::string_view luaPath);

    // The last word of a module name, by which the archives know it: "core/setupfiles" gives "setupfiles".
    static std::string GetFileName(std::string_view path);

    // Closes the VM. Safe from inside a script call.
    void Dispose();

private:
    void OnLuaSrvInitComplete();
    void SetupLuaPackagePath();
    std::optional<Support::Bytes> LoadModule(const std::string& name);
    std::string PathInFolder(const std::string& name);
    bool RunSetupModule(const std::string& name);
    void PreloadFromArchives();
    void PreloadFromFolders();
    void Require(const std::string& name) const;
    GameContext& Context();

    std::shared_ptr<GameContext> mContext;
    Binding::Server mServer;
    std::shared_ptr<Binding::State> mLuaState;
    bool mIsLogLang = false;
};

}  // namespace Game
