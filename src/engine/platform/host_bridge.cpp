/*
 * Passes calls straight to the installed host and brings its later answers back as messages. A
 * call goes through Invoke, and Expect checks the type of its result. A message sent through a
 * channel waits in a locked queue until DeliverMessages takes it out and looks up its receiver by
 * name. The run counter links the two: EndRun raises it, and messages stamped with an earlier
 * number are discarded at delivery.
 */
#include "engine/platform/host_bridge.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/runtime/engine_log.h"
#include "engine/scene/game_object.h"
#include "support/error.h"

namespace Engine {
namespace {

struct Message {
    HostChannel channel;
    std::string object;
    std::string method;
    std::string text;
};

IHost* sHost = nullptr;
std::atomic<uint64_t> sRun = 0;
std::mutex sQueueLock;
std::vector<Message> sQueue;

// Empties the queue under the lock and hands it over, so that receivers run without the lock held.
// They may Send again, and what they send waits for the next delivery.
std::vector<Message> TakeQueue() {
    const std::lock_guard lock(sQueueLock);
    return std::exchange(sQueue, {});
}

// The text stays out of the log: it may be a login result.
void Deliver(const Message& message) {
    GameObject* receiver = GameObject::Find(message.object);
    if (!receiver || !receiver->SendMessage(message.method, message.text))
        LogWarning(fmt::format("The host's message {}.{} has no receiver", message.object, message.method));
}

HostValue Invoke(const HostObject& target, std::string_view method, const HostArgs& args) {
    if (!sHost)
        throw Support::StateError("{}.{}: there is no host", target.className, method);
    return sHost->Invoke(target.className, method, args);
}

template <class T>
T Expect(const HostValue& result, std::string_view method) {
    // The match is exact: an int32_t answer to CallBool throws and is not converted.
    const T* value = result.As<T>();
    if (!value)
        throw Support::FormatError("the host's {} answered with another type than expected", method);
    return *value;
}

}  // namespace

const HostArgs kNoHostArgs;

void HostObject::Call(std::string_view method, const HostArgs& args) const {
    Invoke(*this, method, args);
}

std::optional<std::string> HostObject::CallText(std::string_view method, const HostArgs& args) const {
    const HostValue result = Invoke(*this, method, args);
    // Tested before Expect, which would throw on a missing text.
    if (result.As<std::monostate>())
        return std::nullopt;
    return Expect<std::string>(result, method);
}

bool HostObject::CallBool(std::string_view method, const HostArgs& args) const {
    return Expect<bool>(Invoke(*this, method, args), method);
}

int32_t HostObject::CallInt(std::string_view method, const HostArgs& args) const {
    return Expect<int32_t>(Invoke(*this, method, args), method);
}

HostObject HostObject::CallObject(std::string_view method, const HostArgs& args) const {
    return Expect<HostObject>(Invoke(*this, method, args), method);
}

HostChannel HostChannel::ForThisRun() {
    return HostChannel(sRun.load());
}

bool HostChannel::IsOpen() const {
    // A channel without a run stays open; one made in run 3 closes once EndRun moves the counter
    // to 4.
    return !mRun || *mRun == sRun;
}

void HostChannel::Send(std::string object, std::string method, std::string text) const {
    const std::lock_guard lock(sQueueLock);
    sQueue.push_back({*this, std::move(object), std::move(method), std::move(text)});
}

void HostBridge::Install(IHost* host) {
    sHost = host;
    TakeQueue();
}

bool HostBridge::IsAvailable() {
    return sHost != nullptr;
}

IHost* HostBridge::Installed() {
    return sHost;
}

void HostBridge::EndRun() {
    // Raised before the host is told, so its old channels are closed by the time OnRestart runs.
    // Messages already queued stay there until DeliverMessages skips them.
    ++sRun;
    if (sHost)
        sHost->OnRestart();
}

void HostBridge::DeliverMessages() {
    // Comes before the queue is taken, so what the host sends from OnFrame is delivered in this
    // same call.
    if (sHost)
        sHost->OnFrame();
    for (const Message& message : TakeQueue()) {
        // Asked for each in turn: a receiver may end the run.
        if (message.channel.IsOpen())
            Guarded([&] { Deliver(message); });
    }
}

}  // namespace Engine
