// The boundary to the phone's side of the application: its activity and its plug-in classes.
//
// Calls go out by class and method name and return at once. What takes time comes back as a message:
// one text for a method of a named scene object, delivered on the main thread in a later frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/bytes.h"

namespace Engine {

struct HostObject;
struct HostValue;
using HostArgs = std::vector<HostValue>;
extern const HostArgs kNoHostArgs;

// A class of the host, or its one object. Calls are made on the main thread. They throw Support::Error
// when there is no host, when it lacks the method, when the method fails or answers with another type.
struct HostObject {
    std::string className;

    // The activity that hosts the engine.
    static HostObject Activity() { return {"Activity"}; }
    // The native entry points of an iOS build, each a method under its own name.
    static HostObject IosEntryPoints() { return {"Ios"}; }

    void Call(std::string_view method, const HostArgs& args = kNoHostArgs) const;
    // None when the host answers with no text.
    std::optional<std::string> CallText(std::string_view method, const HostArgs& args = kNoHostArgs) const;
    bool CallBool(std::string_view method, const HostArgs& args = kNoHostArgs) const;
    int32_t CallInt(std::string_view method, const HostArgs& args = kNoHostArgs) const;
    HostObject CallObject(std::string_view method, const HostArgs& args = kNoHostArgs) const;

    bool operator==(const HostObject&) const = default;
};

// An argument or a result. The default is none: a missing text, or no result.
struct HostValue : std::variant<std::monostate, bool, int32_t, std::string, Support::Bytes, HostObject> {
    using variant::variant;
    HostValue(std::string_view text) : variant(std::string(text)) {}
    HostValue(const char* text) : variant(std::string(text)) {}
    HostValue(const std::optional<std::string>& text) : variant(text ? variant(*text) : variant()) {}

    template <class T>
    const T* As() const {
        return std::get_if<T>(this);
    }
};

// What a port implements. All three run on the main thread.
class IHost {
public:
    virtual ~IHost() = default;
    virtual HostValue Invoke(std::string_view className, std::string_view method, const HostArgs& args) = 0;
    // Once per frame, before messages are delivered.
    virtual void OnFrame() {}
    // The client restarts: work that it asked for is no longer wanted.
    virtual void OnRestart() {}
};

// The way back from the host. Take one when a call arrives and keep it with the work: it remembers which
// run of the client asked, so that a late answer cannot reach the run that follows a soft restart.
class HostChannel {
public:
    static HostChannel ForThisRun();
    // For receivers that live as long as the process.
    static HostChannel ForProcess() { return HostChannel(std::nullopt); }

    // Any thread. Messages arrive in the order sent; one without a receiver is logged and dropped.
    void Send(std::string object, std::string method, std::string text) const;
    // Any thread. False once the run has ended.
    bool IsOpen() const;

private:
    explicit HostChannel(std::optional<uint64_t> run) : mRun(run) {}

    std::optional<uint64_t> mRun;
};

namespace HostBridge {

// `host` must outlive its installation; null removes it. Undelivered messages are dropped.
void Install(IHost* host);
bool IsAvailable();
// The host in place, or null.
IHost* Installed();

// For the soft restart: closes the channels of this run and drops what they have queued.
void EndRun();

// The frame loop's part: delivers the messages that were sent before this call.
void DeliverMessages();

}  // namespace HostBridge

}  // namespace Engine
