// The publisher's SDK: start, login, payment, role reports and the input dialog.

#include <chrono>
#include <random>

#include "engine/runtime/clock.h"
#include "engine/runtime/engine_log.h"
#include "host/families.h"
#include "host/stand_in_host.h"

namespace Host {
namespace {

using Engine::HostValue;
using Message = StandInHost::Message;
using Support::Json;
using Support::MemberOr;
using Support::ToJsonText;

constexpr char kReceiver[] = "SdkGameObject";

struct Account {
    std::string userid;
    std::string gid;
    std::string pid;
};

Message InitResult(const Account& account, bool succeed) {
    const Json result = succeed ? Json{{"code", "0"}, {"gid", account.gid}, {"pid", account.pid}}
                                : Json{{"code", "1"}, {"gid", "0"}, {"pid", "0"}};
    return {"OnInitResult", ToJsonText(result)};
}

Message LoginResult(const Account& account, bool succeed) {
    if (!succeed)
        return {"OnloginOnFailed", "cancelled"};
    std::random_device random;
    const auto now = std::chrono::system_clock::to_time_t(Engine::Time().WallNow());
    return {"OnloginOnFinish",
            ToJsonText({{"token", fmt::format("stand-in-{:08x}{:08x}", random(), random())},
                        {"gid", account.gid},
                        {"pid", account.pid},
                        {"userid", account.userid},
                        {"time", std::to_string(now)}})};
}

// The client has no message for the outcome of these requests, so it goes to the scripts' general one.
void ReportOutcome(StandInHost& host, const std::string& plan, std::string_view method) {
    host.AnswerLater(plan, kReceiver, [method = std::string(method)](bool succeed) {
        return Message{"OnSdkCallfunc", ToJsonText({{"call", method}, {"success", succeed}})};
    });
}

void AddInputDialog(StandInHost& host, const Engine::HostObject& activity) {
    const std::string typed = MemberOr(host.Settings(), "inputText", "");
    for (const char* method : {"ShowInputDialog", "ShowInputDialogWhite"}) {
        host.Add(activity, method, [&host, typed](const Call& call) {
            host.AnswerLater("input", kReceiver,
                             [typed, fromId = call.Int(0), shown = call.Text(7)](bool succeed) {
                                 return Message{"OnInputDialogClose",
                                                ToJsonText({{"fromId", std::to_string(fromId)},
                                                            {"actionType", succeed ? "1" : "0"},
                                                            {"text", succeed ? shown + typed : shown}})};
                             });
            return HostValue();
        });
    }
}

}  // namespace

void AddSdkAnswers(StandInHost& host) {
    const auto activity = Engine::HostObject::Activity();
    const Json settings = MemberOr(host.Settings(), "account", Json::object());
    const Account account{MemberOr(settings, "userid", "player"), MemberOr(settings, "gid", "1"),
                          MemberOr(settings, "pid", "1")};

    host.Add(activity, "initSdk", [&host, account](const Call&) {
        Engine::LogInfo("[Host] This SDK is a stand-in: it checks no account and moves no money.");
        host.AnswerLater("init", kReceiver, std::bind_front(InitResult, account));
        return HostValue();
    });
    host.Add(activity, "showLoginView", [&host, account](const Call&) {
        host.AnswerLater("login", kReceiver, std::bind_front(LoginResult, account));
        return HostValue();
    });
    host.Add(activity, "ShowChargeView", [&host](const Call& call) {
        Engine::LogInfo("[Host] The stand-in SDK took a payment request. No money moves.");
        ReportOutcome(host, "pay", call.method);
        return HostValue();
    });
    for (const char* method :
         {"SendExtendDataRoleCreate", "SendExtendDataRoleLogin", "SendExtendDataRoleLevelUpdate"}) {
        host.Add(activity, method, [&host](const Call& call) {
            ReportOutcome(host, "roleReport", call.method);
            return HostValue();
        });
    }
    AddInputDialog(host, activity);
    host.Accept(activity, {"OnShowLoginView", "HideInputDialog", "OnBackButtonClick", "shareImage"});
}

}  // namespace Host
