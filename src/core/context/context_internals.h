// What the files of GameContext share and nobody else needs.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "core/context/game_context.h"
#include "core/context/manifest_files.h"
#include "support/text.h"

namespace Game {

// Real time, as the step log prints it. Any thread.
float SecondsSinceStartUp();

// The preference that keeps the name of the loading background for the next launch.
inline constexpr const char* kLoadingBgKey = "loging_bg_name";

struct GameContext::Internals {
    struct ActionTuple {
        std::string name;
        Action action;
    };
    struct LockedSteps {
        std::string logName;
        std::mutex lock;
        ProcessorList steps;
    };
    // Replaced whole, so that a reader on another thread keeps the one that it took.
    struct Languages {
        LanguageTable table;
        // The script data archive of each entry: asked for every file of a manifest, so looked up once.
        const std::vector<std::string>& DataNames() const;

    private:
        mutable std::once_flag mNamed;
        mutable std::vector<std::string> mDataNames;
    };

    std::atomic<bool> isDisposed{false};
    bool isActivated = false;

    std::mutex actionLock;  // for the next three; no action runs or is destroyed under it
    std::vector<ActionTuple> namedActions;
    std::deque<Action> plainActions;
    std::vector<std::pair<const void*, Action>> destroyCallbacks;
    std::vector<ActionTuple> runningBatch;  // kept for its capacity

    std::set<std::shared_ptr<BaseProcessor>> runningSteps;
    LockedSteps failList{"FailProcessor"};
    LockedSteps webList{"WebProcessor"};
    float processorStartTime = 0;

    int deviceWidth = 0;
    int deviceHeight = 0;
    Support::ListenerId logListener = 0;
    Support::ListenerId lowMemoryListener = 0;

    std::shared_ptr<CnRes> cnRes;
    std::shared_ptr<LoadingPage> loadingPage;
    std::shared_ptr<AlertWindow> alertWindow;
    std::shared_ptr<LuaTableProxy> luaConnection;
    std::optional<std::string> networkType;
    std::optional<std::string> geTuiClientId;
    std::shared_ptr<Support::Digest> md5;
    std::shared_ptr<Support::Digest> sha1;
    std::shared_ptr<StringBuilder> stringBuilder;

    std::mutex languageLock;  // for the next two
    std::string curLanguage = "cn";
    std::shared_ptr<const Languages> supportLanguage;
    std::string openSdkLang;
    std::string openPrefsLang;
    std::string openDefaultLang;
    std::map<std::string, Support::TextMap<std::string>> translatedPaths;  // by language

    ManifestFiles versionFiles;
};

}  // namespace Game
