/*
 * Exposes the engine's process-wide services to scripts as static tables: clock, screen settings,
 * application facts, scene loading, stored preferences and the log. BindRuntime runs one helper
 * for each area, all on the same Registry. The state stays in the engine; the getters and setters
 * are lambdas that fetch it through Runtime::Get() or Time() at each call, so making the bindings
 * reads none of it. Small templates turn pointers to members into such lambdas, and Within guards
 * the two clock settings that have limits.
 */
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

// Makes a getter for one field of the launch options. The pointer to the member is captured by
// value because the lambda outlives this call.
template <class M>
auto Option(M RuntimeOptions::*member) {
    // The lambda's deduced return type is a plain value, so a caller gets a copy of the option and
    // cannot change the runtime's own through it.
    return [member] { return Runtime::Get().Options.*member; };
}

// Adds a readable and writable screen setting. M is deduced from the member, so getter and setter
// agree on the type, be it a number or a switch. The setter stores what it is given; a setting
// that needs limits would want a check such as Within.
template <class M>
void AddScreenSetting(ClassBuilder<void>& screen, std::string_view name, M ScreenSettings::*member) {
    screen.StaticProperty(
        name, [member] { return Runtime::Get().Screen.*member; },
        [member](M value) { Runtime::Get().Screen.*member = value; });
}

// Returns the value unchanged when it lies within the bounds, both ends included, and throws
// otherwise. Callers assign the result, so a throw comes before the assignment and the old setting
// stays: with bounds 0.001 and 10, a value of 10 is stored, while 11 raises the error and changes
// nothing.
float Within(float value, float lowest, float highest) {
    // Written as a negated "inside" test so that NaN is refused: each comparison with NaN is
    // false, and the negation makes that a throw. Testing for value < lowest || value > highest
    // would let NaN through into the clock.
    if (!(value >= lowest && value <= highest))
        throw Support::RangeError("{} is not between {} and {}", value, lowest, highest);
    return value;
}

void BindTime(Registry& registry) {
    // A timeScale of 0 is allowed and stops game time, while the unscaled values go on. The bounds
    // limit the work of a frame: at scale 100 with a step of 0.001, a real frame of 0.02 seconds
    // is 2 seconds of game time, or 2000 fixed steps. A smaller step or a greater scale would
    // raise that further.
    registry.Static("Engine.Time")
        .Doc("The engine's clock, in seconds.")
        .StaticReadOnly("time", [] { return Time().Now(); })
        .Doc("Game time at the start of the frame: scaled by timeScale, and short of what long stalls took.")
        .StaticReadOnly("deltaTime", [] { return Time().DeltaTime(); })
        .Doc("Game time since the frame before; during a fixed step, fixedDeltaTime.")
        .StaticReadOnly("unscaledTime", [] { return Time().UnscaledNow(); })
        .Doc(
            "Real time at the start of the frame; unscaledDeltaTime is the real time since the frame before.")
        .StaticReadOnly("unscaledDeltaTime", [] { return Time().UnscaledDeltaTime(); })
        .StaticReadOnly("realtimeSinceStartup", [] { return Time().SinceStartup(); })
        .Doc("Real time since start-up; it also moves during a frame.")
        .StaticReadOnly("frameCount", [] { return Time().FrameCount(); })
        .Doc("The frames begun so far.")
        // Beyond these bounds one frame would run fixed steps without end.
        .StaticProperty(
            "timeScale", [] { return Time().TimeScale; },
            [](float scale) { Time().TimeScale = Within(scale, 0, 100); })
        .Doc("How fast game time runs against real time; 1 at start. Raises an error outside 0 to 100.")
        .StaticProperty(
            "fixedDeltaTime", [] { return Time().FixedDeltaTime; },
            [](float seconds) { Time().FixedDeltaTime = Within(seconds, 0.001f, 10); })
        .Doc(
            "The length of a fixed step in game seconds; 0.02 at start. Raises an error outside 0.001 to "
            "10.");
}

void BindScreen(Registry& registry) {
    // Kept in a named variable because AddScreenSetting takes the builder by non-const reference,
    // which a temporary could not bind to.
    auto screen = registry.Static("Engine.Screen");
    screen.Doc("The screen's size and what the application asks of it.")
        .StaticReadOnly("width", [] { return Runtime::Get().Screen.Width; })
        .StaticReadOnly("height", [] { return Runtime::Get().Screen.Height; })
        .Doc("width and height are in pixels, and follow the window.")
        .Constant("NEVER_SLEEP", ScreenSettings::kNeverSleep)
        .Constant("SYSTEM_SLEEP", ScreenSettings::kSystemSleep)
        .Doc("Values of sleepTimeout: never dim the screen, or as the system settings say (at start).");
    // From here on the settings are plain fields of ScreenSettings, writable by scripts; width and
    // height above stay read-only because they follow the window.
    AddScreenSetting(screen, "sleepTimeout", &ScreenSettings::SleepTimeout);
    AddScreenSetting(screen, "vSyncCount", &ScreenSettings::VSyncCount);
    AddScreenSetting(screen, "autorotateToLandscapeLeft", &ScreenSettings::AutorotateToLandscapeLeft);
    AddScreenSetting(screen, "autorotateToLandscapeRight", &ScreenSettings::AutorotateToLandscapeRight);
    AddScreenSetting(screen, "autorotateToPortrait", &ScreenSettings::AutorotateToPortrait);
    AddScreenSetting(screen, "autorotateToPortraitUpsideDown",
                     &ScreenSettings::AutorotateToPortraitUpsideDown);
    // Comes after the last setting on purpose: this one text speaks for the six settings added
    // above, which have none of their own.
    screen.Doc(
        "sleepTimeout, vSyncCount and the autorotate switches say what the application asks of the phone: "
        "when the screen may dim, vertical sync, and the orientations that it may turn to. The launch asks "
        "for no dimming, no vertical sync and landscape only; this desktop client keeps the values for a "
        "port.");
}

void BindApplication(Registry& registry) {
    using Engine::Platform;
    // MacEditor is listed although this client does not report it, so a script that compares the
    // platform with it still finds the name and simply gets false.
    registry
        .Enum<Platform>("Engine.Platform", {{"MacEditor", Platform::MacEditor},
                                            {"Pc", Platform::Pc},
                                            {"Ios", Platform::Ios},
                                            {"Android", Platform::Android}})
        .Doc(
            "The platforms that a build can report; MacEditor is the editor. This client reports Android, "
            "Ios or Pc, as its launch chose, and never MacEditor.");
    // Option serves the values that are plain fields of the options. The streaming and cache
    // folders come from methods that build them from another folder, so they need lambdas of their
    // own: with a data folder of "/data", temporaryCachePath is "/data/cache". The targetFrameRate
    // setter passes on 0 or a negative number as it is; the meaning of 60 is applied by the loop,
    // not here.
    registry.Static("Engine.Application")
        .Doc("The running application: its platform, identity, folders and frame rate.")
        .StaticReadOnly("platform", Option(&RuntimeOptions::TargetPlatform))
        .Doc("The platform that the client was started as; Android unless told otherwise.")
        .StaticReadOnly("identifier", Option(&RuntimeOptions::Identifier))
        .Doc("The bundle id, such as \"com.tavorogame.morvane\".")
        .StaticReadOnly("version", Option(&RuntimeOptions::Version))
        .StaticReadOnly("systemLanguage", Option(&RuntimeOptions::SystemLanguage))
        .Doc("The device's language by its English name, such as \"English\".")
        .StaticReadOnly("dataPath", Option(&RuntimeOptions::PackageFolder))
        .Doc("The installation package's folder, which is never written.")
        .StaticReadOnly("persistentDataPath", Option(&RuntimeOptions::DataFolder))
        .Doc("The data folder: the only place that the client writes.")
        .StaticReadOnly("streamingAssetsPath", [] { return Runtime::Get().Options.StreamingFolder(); })
        .Doc("The package's streaming files: dataPath + \"/streaming\".")
        .StaticReadOnly("temporaryCachePath", [] { return Runtime::Get().Options.CacheFolder(); })
        .Doc("persistentDataPath + \"/cache\".")
        .StaticReadOnly("isFocused", [] { return Runtime::Get().IsFocused(); })
        .StaticProperty(
            "targetFrameRate", [] { return Runtime::Get().TargetFrameRate; },
            [](int rate) { Runtime::Get().TargetFrameRate = rate; })
        .Doc("Frames a second that the loop aims at; 0 or less means 60.")
        .StaticMethod("Quit", &Runtime::Quit)
        .Doc("Ends the application after the current frame. Any thread.");

    // Load takes its name by value and moves it on, so the request does not lean on the script's
    // string. Since the change waits for the end of the frame, activeName and GetRoots still
    // describe the old scene right after the call; after Load("A") and Load("B") in one frame, B
    // is loaded.
    registry.Static("Engine.Scenes")
        .Doc("The loaded scene.")
        .StaticReadOnly("activeName", [] { return Runtime::Get().Scene().ActiveName(); })
        .StaticMethod("Load", [](std::string name) { Runtime::Get().Scene().Load(std::move(name)); })
        .Doc(
            "Replaces the scene at the end of the frame; of several requests the last counts. Only objects "
            "kept with DontDestroyOnLoad stay. A scene that cannot be read is logged, and the old one stays.")
        .StaticMethod("GetRoots", [] { return Runtime::Get().Scene().Roots(); })
        .Doc(
            "The root objects, active or not, in the order in which they became roots; hidden ones are left "
            "out.");
}

// Wraps a method of Preferences as a free callable, so that scripts need no object. The parameter
// types are taken from the method itself, which gives the registry a concrete signature instead of
// a generic one. The object is looked up at each call.
template <class R, class... Args>
auto OfPreferences(R (Preferences::*method)(Args...)) {
    return [method](Args... args) { return (Runtime::Get().Prefs().*method)(args...); };
}

// The same for const methods: a pointer to one is a different type, which the overload above
// cannot match. Changing a method's constness in Preferences therefore needs no change to the
// bindings.
template <class R, class... Args>
auto OfPreferences(R (Preferences::*method)(Args...) const) {
    return [method](Args... args) { return (Runtime::Get().Prefs().*method)(args...); };
}

void BindPreferences(Registry& registry) {
    // Each getter's default fills its last parameter, the fallback. A key written with SetString
    // and read with GetInt gives the fallback: 7 for GetInt(key, 7), and 0 when none is passed. As
    // neither case raises an error, a script that must tell a missing key from a stored 0 has to
    // ask HasKey.
    registry.Static("Engine.Preferences")
        .Doc(
            "Small values that outlive the process, by key. A value read as another kind than it was written "
            "gives the fallback. They are saved on pause and on quit too.")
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
        .Doc(
            "Takes out every key, the client's own too: among them the player's language (\"CurLanguage\", "
            "\"LastLanguage\"), the state of the patch download (\"Client_PatchDownState\"), the A/B "
            "variant, the device id and the flags of the funnel reports. The next launch picks the "
            "language again as on a first one; to clear a game's own values, delete its keys one by one.")
        .StaticMethod("Save", OfPreferences(&Preferences::Save))
        .Doc("Replaces the file whole, if anything changed; false, and a log line, when that fails.");
}

void BindLog(Registry& registry) {
    using Engine::LogType;
    // Assert and Exception have no writer in Engine.Debug below; they are named here so that a log
    // callback can recognise entries of those kinds.
    registry
        .Enum<LogType>("Engine.LogType", {{"Error", LogType::Error},
                                          {"Assert", LogType::Assert},
                                          {"Warning", LogType::Warning},
                                          {"Log", LogType::Log},
                                          {"Exception", LogType::Exception}})
        .Doc("The kind of an entry of the engine's log, as the log callback of ctx receives it.");
    registry.Static("Engine.Debug")
        .Doc("Writes to the engine's log, which ctx:SetEngineLogEnabled switches off but for exceptions.")
        .StaticMethod("Log", &Engine::LogInfo)
        .StaticMethod("LogWarning", &Engine::LogWarning)
        .StaticMethod("LogError", &Engine::LogError);
}

}  // namespace

// The one way in from outside, since the helpers above have internal linkage; a further area needs
// its own call here.
void BindRuntime(Registry& registry) {
    BindTime(registry);
    BindScreen(registry);
    BindApplication(registry);
    BindPreferences(registry);
    BindLog(registry);
}

}  // namespace Binding
