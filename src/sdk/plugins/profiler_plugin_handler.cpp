/*
 * Starts the performance monitor, gives it counters and a Lua memory reading, and switches its
 * collection on and off. Starting is asynchronous: Start hands OnProfilerInitCallback to the
 * monitor, and only a good answer moves the state from Initing to Inited and begins collecting.
 * StartCollect is both the request to start and the last step of that answer. StopCollect returns
 * the state to None, so the next start runs the whole path again.
 */
#include "sdk/plugins/profiler_plugin_handler.h"

#include <cmath>

#include "binding/state.h"
#include "core/base/log.h"
#include "core/context/game_context.h"
#include "diagnostics/profiler/apm_profiler.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"
#include "script/host/script_hooks.h"
#include "support/json.h"
#include "support/text.h"

namespace Game {
namespace {

using Diagnostics::APMProfiler;

constexpr int32_t kMemory = 1, kRender = 15, kInternal = 17;
constexpr int32_t kNanoseconds = 1, kBytes = 2, kCount = 3;

struct ProfilerTagTuple {
    const char* name;
    int32_t categoryId;
    int32_t unitId;
};

constexpr ProfilerTagTuple kTags[] = {
    {"Main Thread", kInternal, kNanoseconds}, {"SetPass Calls Count", kRender, kCount},
    {"Triangles Count", kRender, kCount},     {"Total Used Memory", kMemory, kBytes},
    {"GC Used Memory", kMemory, kBytes},      {"Gfx Used Memory", kMemory, kBytes},
    {"Asset Count", kMemory, kCount},         {"Game Object Count", kMemory, kCount},
    {"Batches Count", kRender, kCount},       {"Shadow Casters Count", kRender, kCount},
    {"Used Textures Bytes", kRender, kBytes}, {"AnimationClip Memory", kMemory, kBytes},
    {"Texture Memory", kMemory, kBytes},
};

// The monitor keeps this function after registration, so the VM is looked up at each call; -1
// means there is none. Lua counts kilobytes with a fraction, so 2048.6 becomes 2049.
int32_t LuaMemoryKilobytes() {
    const auto state = Binding::State::Current();
    if (!state)
        return -1;
    const auto kilobytes = state->Load("return collectgarbage('count')").Call<double>();
    return static_cast<int32_t>(std::lrint(kilobytes));
}

// Asks the script first. If the hook gives no answer, or one that is not a number, the saved
// setting counts, and without that 2, which QualityText calls "middle".
int QualityLevel() {
    const auto answer = CallHook(Hook("SystemSettingManager.Instance", "GetQualityLevel"));
    if (const auto level = answer ? Support::ParseNumber<int32_t>(answer->ToText()) : std::nullopt)
        return *level;
    return Engine::Runtime::Get().Prefs().GetInt("GameQualityLev", 2);
}

// Levels start at 1 and the table at 0, so level 1 reads index 0, "low". A level outside 1 to 4,
// such as 0 or 5, becomes "high".
const char* QualityText(int level) {
    constexpr const char* kTexts[] = {"low", "middle", "high", "super"};
    return level >= 1 && level <= 4 ? kTexts[level - 1] : "high";
}

void CallByName(APMProfiler& monitor, const std::string& name, const std::string& args) {
    if (name == "StartCollect") {
        monitor.StartCollect();
    } else if (name == "StopCollect") {
        monitor.StopCollect();
    } else if (name == "StartTag") {
        monitor.StartTag(args);
    } else if (name == "StopTag") {
        monitor.StopTag(args);
    } else if (name == "SetUserId") {
        monitor.SetUserId(args);
    } else if (name == "ShowLog") {
        monitor.ShowLog();
    } else if (name == "SetCollectTime") {
        // Text that is no number turns into 0 and is skipped, as are 0 itself and negative times;
        // "1.5" is passed on.
        if (const float seconds = Support::ParseNumber<float>(args).value_or(0); seconds > 0)
            monitor.SetCollectTime(seconds);
    } else {
        // CallProfiler runs this inside Try, so an unknown name ends up in the log.
        throw Support::ArgumentError(name);
    }
}

}  // namespace

// A throw is logged here and leaves the state Initing; StopCollect has to reset it before Init
// will run Start again.
void ProfilerPluginHandler::Start() {
    try {
        const std::string devId = DeveloperId().value_or("");
        const std::string game =
            Support::ToJsonText({{"inner_version", GameContext::GetInstance().RemoteResVersion},
                                 {"quality", QualityText(QualityLevel())}});
        Log::Info("APMProfiler.Init, devId: {}, mid: , args: {}", devId, game);
        APMProfiler::Instance().Init(
            devId, std::bind_front(&ProfilerPluginHandler::OnProfilerInitCallback, this), "", game);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void ProfilerPluginHandler::OnProfilerInitCallback(const Diagnostics::ProfilerCb& cb) {
    // The answer may come after StopCollect has switched the plug-in off, and must not start
    // collecting then.
    if (!mEnabled)
        return;
    if (!cb.status) {
        // Back to None, so a later StartCollect can try again; mEnabled stays true.
        mInitState = PluginInitState::None;
        Log::Info("线上工具初始化失败, cb: {}", cb.ToJson());
        return;
    }
    Log::Info("线上工具初始化完成,  cb: {}", cb.ToJson());
    APMProfiler& monitor = APMProfiler::Instance();
    monitor.luaMemoryCb = LuaMemoryKilobytes;
    for (const ProfilerTagTuple& tag : kTags)
        monitor.AddProfilerTag(tag.name, tag.categoryId, tag.unitId);
    // Must precede StartCollect, which would otherwise call Init and return without collecting.
    mInitState = PluginInitState::Inited;
    StartCollect();
}

void ProfilerPluginHandler::StartCollect() {
    // Init refuses to run while mEnabled is false, so the switch goes first. If a start is already
    // under way, Init does nothing and the pending answer begins the collection.
    mEnabled = true;
    if (mInitState != PluginInitState::Inited) {
        Init();
        return;
    }
    Try("StartCollect", [] {
        APMProfiler::Instance().StartCollect();
        Log::Info("线上工具开始采集");
    });
}

void ProfilerPluginHandler::StopCollect() {
    // Both are reset before the host calls, so the plug-in counts as off even if one of them
    // fails.
    mEnabled = false;
    mInitState = PluginInitState::None;
    Try("StopCollect", [] {
        APMProfiler::Instance().StopCollect();
        APMProfiler::Instance().Dispose();
        Log::Info("线上工具停止采集");
    });
}

void ProfilerPluginHandler::SetDomainName(const std::string& domain) {
    APMProfiler::Instance().SetDomainName(domain);
}

void ProfilerPluginHandler::SetAPMPExpand(const std::string& args) {
    if (mEnabled)
        APMProfiler::Instance().SetExpand(args);
}

void ProfilerPluginHandler::ProfilerLog() {
    if (mEnabled)
        APMProfiler::Instance().ShowLog();
}

void ProfilerPluginHandler::SetProfilerUserId(const std::string& userId) {
    if (mEnabled)
        APMProfiler::Instance().SetUserId(userId);
}

// Tests only the switch, not the state, so a tag set during Initing still goes to the monitor.
void ProfilerPluginHandler::StartTag(const std::string& tag) {
    if (!mEnabled)
        return;
    APMProfiler::Instance().StartTag(tag);
    Log::Info("线上工具标记采集tag{}", tag);
}

void ProfilerPluginHandler::Stoptag(const std::string& tag) {
    if (!mEnabled)
        return;
    APMProfiler::Instance().StopTag(tag);
    Log::Info("线上工具停止采集tag{}", tag);
}

void ProfilerPluginHandler::CallProfiler(const std::string& methodName, const std::string& args) {
    if (mEnabled && !methodName.empty())
        Try("CallProfiler=>" + methodName, [&] { CallByName(APMProfiler::Instance(), methodName, args); });
}

}  // namespace Game
