#pragma once

#include <functional>
#include <map>

#include "engine/platform/host_bridge.h"

namespace Testing {

// A host that accepts every call and writes it down. It is installed for its lifetime.
class RecordingHost : public Engine::IHost {
public:
    struct Call {
        std::string className;
        std::string method;
        Engine::HostArgs args;

        const std::string& Text(size_t index) const { return std::get<std::string>(args.at(index)); }
    };
    using Answer = std::function<Engine::HostValue(const Call&)>;

    // Calls without an answer of their own go on to `inner` when there is one, else give no result.
    explicit RecordingHost(Engine::IHost* inner = nullptr);
    ~RecordingHost() override;

    void On(const std::string& method, Answer answer);
    void Return(const std::string& method, Engine::HostValue result);
    void Fail(const std::string& method, const std::string& message = "the host failed");

    // The message arrives in the next frame.
    static void Send(std::string object, std::string method, std::string text);

    std::vector<Call> CallsOf(std::string_view method) const;
    // Every call since the last Take, as in `ShowInputDialog(7, "hi", null, <3 bytes>)`.
    std::vector<std::string> Take();

    Engine::HostValue Invoke(std::string_view className, std::string_view method,
                             const Engine::HostArgs& args) override;
    void OnFrame() override;
    void OnRestart() override;

    std::vector<Call> calls;

private:
    Engine::IHost* mInner;
    std::map<std::string, Answer, std::less<>> mAnswers;
};

}  // namespace Testing
