// Stands in for the phone's activity and its plug-ins on a desktop.
//
// The host is a table from class and method name to an answer. Each family of answers lives in a file of
// its own, has one line in families.h, and keeps its state in what its answers capture.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

#include "engine/platform/host_bridge.h"
#include "support/json.h"

namespace Host {

class CallLog;

// One call as an answer sees it. An accessor throws when the argument is missing or of another type.
struct Call {
    std::string_view method;
    const Engine::HostArgs& args;

    // A missing text reads as the empty text.
    const std::string& Text(size_t index) const;
    int32_t Int(size_t index) const;
    const Support::Bytes& Bytes(size_t index) const;
};

enum class Outcome { Success, Failure, Silence };

// How a slow request ends, from the settings: "answers": {NAME: {"outcome": "failure", "delay": 2.5}}.
struct Plan {
    Outcome outcome = Outcome::Success;
    double delay = 0.05;  // seconds
    // The setting "text": sent in place of the answer that the host would have made.
    std::optional<std::string> text;
};

class StandInHost : public Engine::IHost {
public:
    struct Options {
        Support::Json settings = Support::Json::object();  // see docs/settings.md
        std::string dataFolder;                            // the host writes nowhere else
        std::string logFile;                               // one JSON line per call; empty for no log
    };
    using Answer = std::function<Engine::HostValue(const Call&)>;

    // Installs itself in the bridge for its lifetime. Throws when the settings are malformed or the log
    // cannot be opened.
    explicit StandInHost(Options options);
    ~StandInHost() override;

    // `secretArgs` are the positions of arguments that the log must not show.
    void Add(const Engine::HostObject& target, std::string_view method, Answer answer,
             std::vector<size_t> secretArgs = {});
    // Methods that are only logged.
    void Accept(const Engine::HostObject& target, std::initializer_list<std::string_view> methods);
    // Runs at a soft restart, on the main thread.
    void AddRestartHandler(std::function<void()> handler);

    const Support::Json& Settings() const { return mOptions.settings; }
    const std::string& DataFolder() const { return mOptions.dataFolder; }
    Plan PlanFor(const std::string& name) const;

    // Runs `work` on the main thread after `delay` seconds of the engine's clock, unless the channel has
    // closed by then.
    void After(double delay, Engine::HostChannel channel, std::function<void()> work);

    struct Message {
        std::string method;
        std::string text;
    };
    // Answers the request `name` as its plan says: `make` is told whether to succeed, and its message
    // goes to `object`.
    void AnswerLater(const std::string& name, std::string object, std::function<Message(bool succeed)> make,
                     Engine::HostChannel channel = Engine::HostChannel::ForThisRun());

    Engine::HostValue Invoke(std::string_view className, std::string_view method,
                             const Engine::HostArgs& args) override;
    void OnFrame() override;
    void OnRestart() override;

private:
    struct Entry {
        Answer answer;
        std::vector<size_t> secretArgs;
    };
    struct Pending {
        Engine::HostChannel channel;
        std::function<void()> work;
    };

    Options mOptions;
    std::unique_ptr<CallLog> mLog;
    std::map<std::string, Plan> mPlans;
    std::map<std::pair<std::string, std::string>, Entry> mAnswers;
    std::vector<std::function<void()>> mRestartHandlers;
    std::multimap<double, Pending> mPending;  // by due time
};

}  // namespace Host
