#include "tests/support/recording_host.h"

#include <fmt/ranges.h>

#include "support/error.h"

namespace Testing {
namespace {

std::string Show(const Engine::HostValue& value) {
    if (const auto* text = value.As<std::string>())
        return '"' + *text + '"';
    if (const auto* number = value.As<int32_t>())
        return std::to_string(*number);
    if (const auto* flag = value.As<bool>())
        return *flag ? "true" : "false";
    if (const auto* bytes = value.As<Support::Bytes>())
        return fmt::format("<{} bytes>", bytes->size());
    if (const auto* object = value.As<Engine::HostObject>())
        return '<' + object->className + '>';
    return "null";
}

}  // namespace

RecordingHost::RecordingHost(Engine::IHost* inner) : mInner(inner) {
    Engine::HostBridge::Install(this);
}

RecordingHost::~RecordingHost() {
    Engine::HostBridge::Install(mInner);
}

void RecordingHost::On(const std::string& method, Answer answer) {
    mAnswers[method] = std::move(answer);
}

void RecordingHost::Return(const std::string& method, Engine::HostValue result) {
    On(method, [result](const Call&) { return result; });
}

void RecordingHost::Fail(const std::string& method, const std::string& message) {
    On(method, [message](const Call&) -> Engine::HostValue { throw Support::Error(message); });
}

void RecordingHost::Send(std::string object, std::string method, std::string text) {
    Engine::HostChannel::ForThisRun().Send(std::move(object), std::move(method), std::move(text));
}

std::vector<RecordingHost::Call> RecordingHost::CallsOf(std::string_view method) const {
    std::vector<Call> found;
    std::ranges::copy_if(calls, std::back_inserter(found), [&](const Call& c) { return c.method == method; });
    return found;
}

std::vector<std::string> RecordingHost::Take() {
    std::vector<std::string> lines;
    for (const Call& call : std::exchange(calls, {})) {
        std::vector<std::string> args;
        std::ranges::transform(call.args, std::back_inserter(args), Show);
        lines.push_back(fmt::format("{}({})", call.method, fmt::join(args, ", ")));
    }
    return lines;
}

Engine::HostValue RecordingHost::Invoke(std::string_view className, std::string_view method,
                                        const Engine::HostArgs& args) {
    const Call call{std::string(className), std::string(method), args};
    calls.push_back(call);
    if (const auto answer = mAnswers.find(method); answer != mAnswers.end())
        return answer->second(call);
    return mInner ? mInner->Invoke(className, method, args) : Engine::HostValue();
}

void RecordingHost::OnFrame() {
    if (mInner)
        mInner->OnFrame();
}

void RecordingHost::OnRestart() {
    if (mInner)
        mInner->OnRestart();
}

}  // namespace Testing
