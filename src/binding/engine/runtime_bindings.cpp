#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"

namespace Binding {
namespace {

using Engine::Preferences;
using Engine::Runtime;
using Engine::RuntimeOptions;
using Engine::ScreenSettings;
using Engine::Time;

template <class M>
auto Option(M RuntimeOptions::*member) {
    return [member] { return Runtime::Get().Options.*member; };
}

template <class M>
void AddScreenSetting(ClassBuilder<void>& screen, std::string_view name, M ScreenSettings::*member) {
    screen.StaticProperty(
        name, [member] { return Runtime::Get().Screen.*member; },
        [member](M value) { Runtime::Get().Screen.*member = value; });
}

float Within(float value, float lowest, float highest) {
    if (!(value >= lowest && value <= highest))
        throw Support::RangeError("{} is not between {} and {}", value, lowest, highest);
    return value;
}

void BindTime(Registry& registry) {
    registry.Static("Engine.Time")
        .StaticReadOnly("time", [] { return Time().Now(); })
        .StaticReadOnly("deltaTime", [] { return Time().DeltaTime(); })
        .StaticReadOnly("unscaledTime", [] { return Time().UnscaledNow(); })
        .StaticReadOnly("unscaledDeltaTime", [] { return Time().UnscaledDeltaTime(); })
        .StaticReadOnly("realtimeSinceStartup", [] { return Time().SinceStartup(); })
        .StaticReadOnly("frameCount", [] { return Time().FrameCount(); })
        // Beyond these bounds one frame would run fixed steps without end.
        .StaticProperty(
            "timeScale", [] { return Time().TimeScale; },
            [](float scale) { Time().TimeScale = Within(scale, 0, 100); })
        .StaticProperty(
            "fixedDeltaTime", [] { return Time().FixedDeltaTime; },
            [](float seconds) { Time().FixedDeltaTime = Within(seconds, 0.001f, 10); });
}

void BindScreen(Registry& registry) {
    auto screen = registry.Static("Engine.Screen");
    screen.StaticReadOnly("width", [] { return Runtime::Get().Screen.Width; })
        .StaticReadOnly("height", [] { return Runtime::Get().Screen.Height; })
        .Constant("NEVER_SLEEP", ScreenSettings::kNeverSleep)
        .Constant("SYSTEM_SLEEP", ScreenSettings::kSystemSleep);
    AddScreenSetting(screen, "sleepTimeout", &ScreenSettings::SleepTimeout);
    AddScreenSetting(screen, "vSyncCount", &ScreenSettings::VSyncCount);
    AddScreenSetting(screen, "autorotateToLandscapeLeft", &ScreenSettings::AutorotateToLandscapeLeft);
    AddScreenSetting(screen, "autorotateToLandscapeRight", &ScreenSettings::AutorotateToLandscapeRight);
    AddScreenSetting(screen, "autorotateToPortrait", &ScreenSettings::AutorotateToPortrait);
    AddScreenSetting(screen, "autorotateToPortraitUpsideDown",
                     &ScreenSettings::AutorotateToPortraitUpsideDown);
}

void BindApplication(Registry& registry) {
    using Engine::Platform;
    registry.Enum<Platform>("Engine.Platform", {{"MacEditor", Platform::MacEditor},
                                                {"Pc", Platform::Pc},
                                                {"Ios", Platform::Ios},
                                                {"Android", Platform::Android}});
    registry.Static("Engine.Application")
        .StaticReadOnly("platform", Option(&RuntimeOptions::TargetPlatform))
        .StaticReadOnly("identifier", Option(&RuntimeOptions::Identifier))
        .StaticReadOnly("version", Option(&RuntimeOptions::Version))
        .StaticReadOnly("systemLanguage", Option(&RuntimeOptions::SystemLanguage))
        .StaticReadOnly("dataPath", Option(&RuntimeOptions::PackageFolder))
        .StaticReadOnly("persistentDataPath", Option(&RuntimeOptions::DataFolder))
        .StaticReadOnly("streamingAssetsPath", [] { return Runtime::Get().Options.StreamingFolder(); })
        .StaticReadOnly("temporaryCachePath", [] { return Runtime::Get().Options.CacheFolder(); })
        .StaticReadOnly("isFocused", [] { return Runtime::Get().IsFocused(); })
        .StaticProperty(
            "targetFrameRate", [] { return Runtime::Get().TargetFrameRate; },
            [](int rate) { Runtime::Get().TargetFrameRate = rate; })
        .StaticMethod("Quit", &Runtime::Quit);

    registry.Static("Engine.Scenes")
        .StaticReadOnly("activeName", [] { return Runtime::Get().Scene().ActiveName(); })
        .StaticMethod("Load", [](std::string name) { Runtime::Get().Scene().Load(std::move(name)); })
        .StaticMethod("GetRoots", [] { return Runtime::Get().Scene().Roots(); });
}

template <class R, class... Args>
auto OfPreferences(R (Preferences::*method)(Args...)) {
    return [method](Args... args) { return (Runtime::Get().Prefs().*method)(args...); };
}

template <class R, class... Args>
auto OfPreferences(R (Preferences::*method)(Args...) const) {
    return [method](Args... args) { return (Runtime::Get().Prefs().*method)(args...); };
}

void BindPreferences(Registry& registry) {
    registry.Static("Engine.Preferences")
        .StaticMethod("HasKey", OfPreferences(&Preferences::HasKey))
        .StaticMethod("GetString", OfPreferences(&Preferences::GetString))
        .Defaults("")
        .StaticMethod("GetInt", OfPreferences(&Preferences::GetInt))
        .Defaults(0)
        .StaticMethod("GetFloat", OfPreferences(&Preferences::GetFloat))
        .Defaults(0)
        .StaticMethod("SetString", OfPreferences(&Preferences::SetString))
        .StaticMethod("SetInt", OfPreferences(&Preferences::SetInt))
        .StaticMethod("SetFloat", OfPreferences(&Preferences::SetFloat))
        .StaticMethod("DeleteKey", OfPreferences(&Preferences::DeleteKey))
        .StaticMethod("DeleteAll", OfPreferences(&Preferences::DeleteAll))
        .StaticMethod("Save", OfPreferences(&Preferences::Save));
}

void BindLog(Registry& registry) {
    using Engine::LogType;
    registry.Enum<LogType>("Engine.LogType", {{"Error", LogType::Error},
                                              {"Assert", LogType::Assert},
                                              {"Warning", LogType::Warning},
                                              {"Log", LogType::Log},
                                              {"Exception", LogType::Exception}});
    registry.Static("Engine.Debug")
        .StaticMethod("Log", &Engine::LogInfo)
        .StaticMethod("LogWarning", &Engine::LogWarning)
        .StaticMethod("LogError", &Engine::LogError);
}

}  // namespace

void BindRuntime(Registry& registry) {
    BindTime(registry);
    BindScreen(registry);
    BindApplication(registry);
    BindPreferences(registry);
    BindLog(registry);
}

}  // namespace Binding
