#pragma once

#include <gmock/gmock.h>

#include "engine/runtime/package_settings.h"
#include "host/stand_in_host.h"
#include "sdk/sdk_mgr.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace Testing {

// A context with the SDK switched on, the stand-in host behind a recording one, and scripts that have:
//
//     sdk          the SDK manager
//     data         the data folder
//     step(s)      lets that many seconds pass
//     send(object, method, text)   a host message, delivered before it returns
//     calls()      the host calls since it was last called
//     heard()      likewise the calls of the script managers and of listener(name), each {name, arguments...}
class SdkFixture : public testing::Test {
protected:
    SdkFixture() {
        context->NoSdk = false;
        SetHost("{}");
        lua.State->SetGlobal("sdk", context->CreateSdkManager());
        lua.State->SetGlobal("data", context.Runtime.Options.DataFolder);
        lua.State->SetGlobal("step", std::function([this](double seconds) { context.Advance(seconds); }));
        lua.State->SetGlobal("calls", std::function([this] { return host->Take(); }));
        lua.State->SetGlobal("send",
                             std::function([this](std::string object, std::string method, std::string text) {
                                 RecordingHost::Send(std::move(object), std::move(method), std::move(text));
                                 context.Step();
                             }));
        lua.State->DoString(R"(
            local record = {}
            function heard() local taken = record; record = {}; return taken end
            function listener(name) return function(...) table.insert(record, {name, ...}) end end
            for _, global in ipairs{"SdkManager", "LoginManager", "WindowManager", "ExitConfirmManager"} do
                local function method(_, name) return function(_, ...) listener(name)(...) end end
                _G[global] = {Instance = setmetatable({}, {__index = method})}
            end
        )");
    }
    ~SdkFixture() override { Engine::PackageSettings::Set(Support::Json::object()); }

    void SetHost(std::string_view settings) {
        host.reset();
        mStandIn.reset();
        mStandIn.emplace(
            Host::StandInHost::Options{Support::ParseJson(settings), context.Runtime.Options.DataFolder});
        host.emplace(&*mStandIn);
    }

    // Brings the SDK up, gives the scripts its bridge as `bridge`, and forgets the calls that this took.
    void StartSdk() {
        ASSERT_TRUE(lua.Passes(
            "sdk:InitSdk(); step(1.2); assert(sdk:GetIsInit()); bridge = sdk.AndroidBridge; calls()"));
    }

    TestContext context;

private:
    std::optional<Host::StandInHost> mStandIn;

protected:
    std::optional<RecordingHost> host;
    TestScripts lua;
};

}  // namespace Testing
