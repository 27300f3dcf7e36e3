// The steps, the restart, the watchdog and the configuration records as scripts see them.

#include "binding/registry.h"
#include "core/behaviours/game_reset.h"
#include "core/config/cs_version.h"
#include "core/config/info_config.h"
#include "core/config/normal_json.h"
#include "core/launch/base_processor.h"
#include "core/utils/game_utility.h"
#include "core/watch/main_thread_dead_check.h"

namespace Game {
namespace {

// Registers what the two configuration records have in common and returns the builder, so that
// each caller chains its own fields onto the same script table. A Record must have static members
// IsInit, OriginName, StreamingName and LocalName, or the instantiation fails to compile.
template <class Record>
Binding::ClassBuilder<void> DocumentRecord(Binding::Registry& registry, std::string_view name,
                                           std::string_view summary) {
    // The chain ends at LocalName, so a caller goes on with a new field first: a Doc placed
    // directly after the call would describe LocalName. Scripts can write IsInit, while the three
    // names are read-only.
    return registry.Static(name)
        .Doc(summary)
        .StaticField("IsInit", &Record::IsInit)
        .Doc("True once a document has been read into it.")
        .StaticReadOnly("OriginName", &Record::OriginName)
        .Doc(
            "The document's file name as it was written; StreamingName and LocalName are its stored names in "
            "the package and in the local resource folder.")
        .StaticReadOnly("StreamingName", &Record::StreamingName)
        .StaticReadOnly("LocalName", &Record::LocalName);
}

}  // namespace

void BindBaseProcessor(Binding::Registry& registry) {
    // The numbers come from the C++ enum itself, so scripts follow when a stage is renumbered; the
    // three names are fixed here, and a new stage needs an entry of its own.
    registry
        .Enum<ProcessorStep>(
            "Game.Logic.ProcessorStep",
            {{"Ctor", ProcessorStep::Ctor}, {"Deal", ProcessorStep::Deal}, {"Fire", ProcessorStep::Fire}})
        .Doc("The stage that a step's log line names, for BaseProcessor:LogProcessorStep; there is no 2.");
    // No constructor is registered, so scripts work with steps that native code hands them. Order
    // matters to them: a step may run to its end inside Deal, and an end action added after that
    // never runs, so call AddEndEvent before Deal. SetEndEvent throws away what others have added;
    // use AddEndEvent on a step that other code also waits for.
    registry.Class<BaseProcessor>("Game.Logic.BaseProcessor")
        .Doc(
            "One launch step: Deal starts it, it runs at once or over later frames, and its end runs the end "
            "actions once. A network step that fails or times out may leave a copy for a later retry.")
        .ReadOnly("Name", &BaseProcessor::Name)
        .Method("GetName", &BaseProcessor::GetName)
        .Doc("The name of the step's class; Name is the same.")
        .Method("Deal", &BaseProcessor::Deal)
        .Doc("Starts the step, and again when called again; what it raises reaches the caller.")
        .Method("AddEndEvent", &BaseProcessor::AddEndEvent)
        .Doc("Runs the function once when the step ends; never, when it has ended already.")
        .Method("SetEndEvent", &BaseProcessor::SetEndEvent)
        .Doc("The same, in place of the end actions added before.")
        .Method("LogProcessorStep", &BaseProcessor::LogProcessorStep)
        .Defaults(0, 0)
        .Doc(
            "Logs the step line under the step's name for a stage, as a number: 0 made, 1 dealt, 3 ended. "
            "Times are in seconds since start-up; 0 means now.");
}

void BindGameReset(Binding::Registry& registry) {
    // Scripts call `GameReset.GetInstance():Reset()`. As the restart waits for the late update,
    // the lines after the call still run, with the old objects in place; nothing that they set up
    // on those objects outlasts the frame.
    registry.Class<GameReset>("Game.Logic.GameReset")
        .Doc(
            "The soft restart: it tears down every manager, scene object, script and archive, and starts the "
            "client over in the same process.")
        .StaticMethod("GetInstance", &GameReset::GetInstance)
        .Doc("On the persistent scene object \"GameResetProxy\", made on first use.")
        .Method("Reset", &GameReset::Reset)
        .Doc(
            "The restart begins at the end of this frame, in the next late update; a restart under way "
            "absorbs the request. It sets Time.timeScale back to 1, destroys every root object but its own, "
            "those kept across scenes too, and loads the scene \"Main\"; a step of it that fails is logged "
            "and the others still run.");
}

void BindMainThreadDeadCheck(Binding::Registry& registry) {
    // The time to an alarm depends on where the last change falls between two looks. With looks at
    // 0, 6 and 12 s, a number that last changes just before 6 is found unchanged at 12, about 6 s
    // later; one that last changes just after 0 is new at 6 and also found unchanged at 12, about
    // 12 s later. A long blocking load can therefore set it off as a real hang does. Since the
    // watch ends after its alarm, a new one takes Abort and then Start. The lambda around Start
    // gives scripts a call without arguments or result.
    registry.Static("MainThreadDeadCheck")
        .Doc(
            "A watchdog that scripts start and feed: when the frame number that they set is the same at two "
            "looks 6 s apart, so 6 to 12 s after it last changed, a thread of its own writes their last 1000 "
            "trace lines to \"ThreadDeadRecord.txt\" in the data folder, logs an error and ends.")
        .StaticMethod("Start", [] { MainThreadDeadCheck::Start(); })
        .Doc(
            "Replaces an earlier record with a test line and starts the watch; raises an error when the "
            "record cannot be written. Does nothing after an earlier Start, even one that has ended, until "
            "Abort.")
        .StaticMethod("Abort", &MainThreadDeadCheck::Abort)
        .Doc("Stops the watch; a quit and a soft restart do it too.")
        .StaticMethod("AddFuncTrace", &MainThreadDeadCheck::AddFuncTrace)
        .Doc(
            "Any thread. Adds a trace line; the oldest goes beyond 1000. Nil takes a slot but writes no "
            "line.")
        .StaticMethod("SetCurFrameCount", &MainThreadDeadCheck::SetCurFrameCount)
        .Doc("Any thread. The frame number that the watch compares; call it every frame.");
}

void BindGameUtility(Binding::Registry& registry) {
    // debugClientVersion is passed as a value, not as a pointer to the variable as the static
    // fields in this file are.
    registry.Static("GameUtility")
        .Doc("A memory test for scripts.")
        .Constant("debugClientVersion", GameUtility::debugClientVersion)
        .StaticMethod("AllocMemoryFromHeap", &GameUtility::AllocMemoryFromHeap)
        .Doc(
            "Allocates that many megabytes for a moment and frees them. Raises an error for a negative size "
            "or one above the device's memory.");
}

void BindLinkGame(Binding::Registry& registry) {
    // The empty hooks still have to be registered: in Lua, calling a method that is missing raises
    // an error, so dropping one would break scripts that call it.
    registry.Class<LinkGame>("LinkGame")
        .Doc("Hooks that scripts may call; this client hangs nothing on them, and all three do nothing.")
        .Constructor<>()
        .Method("Start", &LinkGame::Start)
        .Method("Update", &LinkGame::Update)
        .Method("InitGame", &LinkGame::InitGame);
}

void BindNormalJson(Binding::Registry& registry) {
    // Both fields can be written, and neither follows the other: after a change of srcString,
    // table still holds the first text's content, so make a new NormalJson for a new text. For
    // [1,null,3] the table has 1 at index 1, nothing at 2 and 3 at index 3. Lua's `#` is not
    // reliable across such a hole, and ipairs stops before it.
    registry.Class<NormalJson>("Game.Logic.NormalJson")
        .Doc("A JSON text and the script table made from it. Main thread only.")
        .Constructor<std::string>()
        .Field("srcString", &NormalJson::srcString)
        .Doc("The text given. Setting it later parses nothing anew.")
        .Field("table", &NormalJson::table)
        .Doc(
            "The object or array of the text as a table, made once by the constructor; nil for any other "
            "JSON, for a blank text, and for a text that is no JSON, which gives a warning. A JSON null is "
            "left out, with an error in the log, so an array that holds one has a hole there.");
}

void BindCSVersion(Binding::Registry& registry) {
    // These are statics, so they outlive a soft restart, which stays in the same process.
    // InitCSVersion reads over the values held, so a value that the document leaves out keeps its
    // earlier content, not its start value. Values that the context takes at launch are separate
    // from then on: a later write to cdnPath does not change ctx.CdnPath until the next launch
    // takes it.
    DocumentRecord<CSVersion>(
        registry, "Game.Logic.CSVersion",
        "The build settings, read from the build settings XML of the package at each launch. Scripts may "
        "read and change them; the launch reads them on the main thread before any worker does.")
        .StaticField("Version", &CSVersion::Version)
        .Doc("The build's version, \"1.2.243\" until a document says otherwise.")
        .StaticField("platform", &CSVersion::platform)
        .StaticField("gameName", &CSVersion::gameName)
        .Doc("The game's key; ctx.GameName takes it at each launch.")
        .StaticField("loadAllRes", &CSVersion::loadAllRes)
        .Doc(
            "Whether the package holds every resource: it chooses the first-setup tag, the first-run unpack "
            "and the patch difference.")
        .StaticField("noSdk", &CSVersion::noSdk)
        .Doc(
            "Whether the build runs without the SDK; ctx.NoSdk takes it at each launch. True until a "
            "document says otherwise.")
        .StaticField("isSubpackage", &CSVersion::isSubpackage)
        .Doc("Whether resources come as background sub-packages; the sub-package manager takes it.")
        .StaticField("useKeepLoadingBg", &CSVersion::useKeepLoadingBg)
        .Doc("For scripts; nothing native reads it.")
        // In seconds since 1970-01-01 00:00 on the local calendar.
        .StaticProperty(
            "openTime", [] { return static_cast<double>(CSVersion::openTime.time_since_epoch().count()); },
            [](std::uint32_t time) {
                // local_seconds carries no time zone, so the number is stored without conversion:
                // 86400 is midnight one day after the epoch wherever the device is, and reads back
                // as 86400. The unsigned parameter rules out times before the epoch. The getter
                // returns a double, which holds every 32-bit second count exactly.
                CSVersion::openTime = std::chrono::local_seconds(std::chrono::seconds(time));
            })
        .Doc("In seconds since 1970-01-01 00:00 on the local calendar; not part of the document.")
        .StaticField("loadingIndex", &CSVersion::loadingIndex)
        .Doc(
            "The number of the loading page's background in review mode, \"loading_\" and this; 1001 at "
            "start.")
        .StaticField("loadingModelCount", &CSVersion::loadingModelCount)
        .Doc("The number of model pictures that the loading page of a full-resource package shows.")
        .StaticField("useZip", &CSVersion::useZip)
        .Doc("Not part of the document.")
        .StaticField("sdkConfig", &CSVersion::sdkConfig)
        .Doc("For scripts; \"{}\" at start.")
        .StaticField("regionType", &CSVersion::regionType)
        .Doc("The build's region, which the SDK manager takes once a document has been read; China before.")
        .StaticField("cdnPath", &CSVersion::cdnPath)
        .Doc("The content root; ctx.CdnPath takes it at each launch.")
        .StaticField("devIruCdnPath", &CSVersion::devIruCdnPath)
        .Doc("The content root of the first-zone build, in place of cdnPath.")
        .StaticField("defaultLanguage", &CSVersion::defaultLanguage)
        .Doc(
            "The language chosen when no other source gives one, and in place of one that the build cannot "
            "play; \"cn\" at start.")
        .StaticField("supportLanguage", &CSVersion::supportLanguage)
        .Doc("The languages of the build, as codes split by \"|\".")
        .StaticMethod("InitCSVersion", &CSVersion::InitCSVersion)
        .Doc(
            "Decodes the document's bytes as stored at that location (unless the flag says not to) and reads "
            "its values over those held. Raises an error when the text is no XML; a single bad value is "
            "logged and skipped.")
        .StaticMethod("GetInfo", &CSVersion::GetInfo)
        .Doc("A log line of gameName, noSdk, cdnPath and devIruCdnPath.");
}

void BindInfoConfig(Binding::Registry& registry) {
    // gid and pid are the fallback, not the ids in force: the launch copies them to the context
    // while it still has its start values. A script that wants the ids in use reads
    // ctx.PlatformChannleId and ctx.ChannelGroupId, and a write here after the launch has taken
    // them does not reach those.
    DocumentRecord<InfoConfig>(registry, "Game.Logic.InfoConfig",
                               "The channel that the package was made for, read from the configuration XML; "
                               "it counts when the SDK names none. Main thread only.")
        .StaticField("gid", &InfoConfig::gid)
        .Doc("The platform channel id.")
        .StaticField("pid", &InfoConfig::pid)
        .Doc("The channel group id.")
        .StaticField("referer", &InfoConfig::referer)
        .StaticMethod("InitConfig", &InfoConfig::InitConfig)
        .Doc(
            "Decodes the document's bytes as stored at that location (unless the flag says not to) and reads "
            "them. Raises an error when the text is no XML.");
}

}  // namespace Game
