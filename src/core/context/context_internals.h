// What the files of GameContext share and nobody else needs.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "core/context/game_context.h"
#include "support/text.h"

namespace Game {

// Real time, as the step log prints it. Any thread.
float SecondsSinceStartUp();

// Booleans in addresses and log lines.
inline const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

struct GameContext::Internals {
    struct ActionTuple {
        std::string name;
        Action action;
    };
    struct LockedSteps {
        std::mutex lock;
        ProcessorList steps;
    };

    std::atomic<bool> isDisposed{false};

    std::mutex actionLock;  // for the next three; no action runs or is destroyed under it
    std::vector<ActionTuple> namedActions;
    std::deque<Action> plainActions;
    std::vector<std::pair<const void*, Action>> destroyCallbacks;
    std::vector<ActionTuple> runningBatch;  // kept for its capacity

    std::set<std::shared_ptr<BaseProcessor>> runningSteps;
    LockedSteps failList;
    LockedSteps webList;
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

    std::mutex languageLock;  // for the next two
    std::string curLanguage = "cn";
    std::shared_ptr<const LanguageTable> supportLanguage;
    std::string openSdkLang;
    std::string openPrefsLang;
    std::string openDefaultLang;
    std::map<std::string, Support::TextMap<std::string>> translatedPaths;  // by language
};

}  // namespace Game
