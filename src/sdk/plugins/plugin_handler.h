#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Game {

enum class PluginInitState { None = 0, Initing = 1, Inited = 2 };

// Stands between TavoroApi and one plug-in: it keeps the plug-in's switch and start state, and supplies what
// the plug-in needs from the game. Starts, stops and domains log their failures. Main thread only.
class IPluginHandler {
public:
    using Text = std::optional<std::string>;

    virtual ~IPluginHandler() = default;

    // The plug-in's application id; none until CheckId.
    const Text& DeveloperId() const { return mDeveloperId; }
    void CheckId(const std::string& devId) { mDeveloperId = devId; }

    bool Enabled() const { return mEnabled; }
    // A change to true starts the plug-in, one to false closes it.
    void SetEnabled(bool enabled);

    // Starts the plug-in, if it is enabled and was not started before.
    void Init();
    virtual void Close() {}
    // Ignores an empty domain.
    void SetDomain(const Text& domain);

protected:
    // `initName` is what the log calls a failed start.
    IPluginHandler(const char* initName, bool enabled) : mEnabled(enabled), mInitName(initName) {}

    // Runs in the state Initing, and moves on from it when the plug-in is up.
    virtual void Start() = 0;
    virtual void SetDomainName(const std::string& /*domain*/) {}

    // Logs a failure of `action` under the name of the operation.
    static void Try(std::string_view operation, const std::function<void()>& action);

    bool mEnabled;
    PluginInitState mInitState = PluginInitState::None;

private:
    const char* mInitName;
    Text mDeveloperId;
};

// There is no push plug-in on Android: its start only logs.
class PushPluginHandler : public IPluginHandler {
public:
    PushPluginHandler() : IPluginHandler("InitPush", false) {}

private:
    void Start() override;
};

class ScreenRedordPluginHandler : public IPluginHandler {
public:
    ScreenRedordPluginHandler() : IPluginHandler("InitScreenRecording", false) {}

private:
    void Start() override;
    void SetDomainName(const std::string& domain) override;
};

}  // namespace Game
