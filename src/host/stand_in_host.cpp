#include "host/stand_in_host.h"

#include "engine/runtime/clock.h"
#include "engine/runtime/engine_log.h"
#include "host/call_log.h"
#include "host/families.h"
#include "support/error.h"

namespace Host {
namespace {

template <class T>
const T& Argument(const Call& call, size_t index) {
    const T* value = index < call.args.size() ? call.args[index].As<T>() : nullptr;
    if (!value)
        throw Support::ArgumentError("{}: argument {} is missing or of the wrong type", call.method,
                                     index + 1);
    return *value;
}

Plan ReadPlan(const Support::Json& setting) {
    static const std::map<std::string, Outcome> kOutcomes = {
        {"success", Outcome::Success}, {"failure", Outcome::Failure}, {"silence", Outcome::Silence}};
    const std::string outcome = Support::MemberOr(setting, "outcome", "success");
    if (!kOutcomes.contains(outcome))
        throw Support::FormatError("host settings: \"{}\" is not success, failure or silence", outcome);
    Plan plan{.outcome = kOutcomes.at(outcome)};
    plan.delay = Support::MemberOr(setting, "delay", plan.delay);
    if (Support::FindMember(setting, "text"))
        plan.text = Support::MemberOr(setting, "text", "");
    return plan;
}

}  // namespace

const std::string& Call::Text(size_t index) const {
    static const std::string kEmpty;
    return index < args.size() && args[index].As<std::monostate>() ? kEmpty
                                                                   : Argument<std::string>(*this, index);
}

int32_t Call::Int(size_t index) const {
    return Argument<int32_t>(*this, index);
}

const Support::Bytes& Call::Bytes(size_t index) const {
    return Argument<Support::Bytes>(*this, index);
}

StandInHost::StandInHost(Options options) : mOptions(std::move(options)) {
    if (const Support::Json* answers = Support::FindMember(Settings(), "answers")) {
        for (const auto& answer : answers->items())
            mPlans[answer.key()] = ReadPlan(answer.value());
    }
    if (!mOptions.logFile.empty())
        mLog = std::make_unique<CallLog>(mOptions.logFile);
    for (const auto addAnswers : kFamilies)
        addAnswers(*this);
    Engine::HostBridge::Install(this);
}

StandInHost::~StandInHost() {
    // The families go first: their threads may still be sending.
    mPending.clear();
    mRestartHandlers.clear();
    mAnswers.clear();
    Engine::HostBridge::Install(nullptr);
}

void StandInHost::Add(const Engine::HostObject& target, std::string_view method, Answer answer,
                      std::vector<size_t> secretArgs) {
    mAnswers[{target.className, std::string(method)}] = {std::move(answer), std::move(secretArgs)};
}

void StandInHost::Accept(const Engine::HostObject& target, std::initializer_list<std::string_view> methods) {
    for (const std::string_view method : methods)
        Add(target, method, [](const Call&) { return Engine::HostValue(); });
}

void StandInHost::AddRestartHandler(std::function<void()> handler) {
    mRestartHandlers.push_back(std::move(handler));
}

Plan StandInHost::PlanFor(const std::string& name) const {
    const auto plan = mPlans.find(name);
    return plan == mPlans.end() ? Plan() : plan->second;
}

void StandInHost::After(double delay, Engine::HostChannel channel, std::function<void()> work) {
    mPending.emplace(Engine::Time().SinceStartup() + delay, Pending{channel, std::move(work)});
}

void StandInHost::AnswerLater(const std::string& name, std::string object,
                              std::function<Message(bool succeed)> make, Engine::HostChannel channel) {
    const Plan plan = PlanFor(name);
    if (plan.outcome == Outcome::Silence)
        return;
    After(plan.delay, channel, [=] {
        const Message message = make(plan.outcome == Outcome::Success);
        channel.Send(object, message.method, plan.text.value_or(message.text));
    });
}

Engine::HostValue StandInHost::Invoke(std::string_view className, std::string_view method,
                                      const Engine::HostArgs& args) {
    const auto entry = mAnswers.find({std::string(className), std::string(method)});
    const bool known = entry != mAnswers.end();
    // Nothing says which arguments of an unknown method are secret, so none is shown.
    if (mLog && known)
        mLog->Write(className, method, args, entry->second.secretArgs);
    else if (mLog)
        mLog->Write(className, method, {}, {});
    if (!known)
        throw Support::NotImplementedError("{}.{} is not implemented by this host", className, method);
    return entry->second.answer({method, args});
}

void StandInHost::OnFrame() {
    // Taken out first, so that work which schedules more work cannot hold the frame.
    std::vector<Pending> due;
    const double now = Engine::Time().SinceStartup();
    while (!mPending.empty() && mPending.begin()->first <= now)
        due.push_back(std::move(mPending.extract(mPending.begin()).mapped()));
    for (const Pending& pending : due) {
        if (pending.channel.IsOpen())
            Engine::Guarded(pending.work);
    }
}

void StandInHost::OnRestart() {
    for (const auto& handler : mRestartHandlers)
        handler();
}

}  // namespace Host
