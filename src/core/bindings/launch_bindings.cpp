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

template <class Record>
Binding::ClassBuilder<void> DocumentRecord(Binding::Registry& registry, std::string_view name) {
    return registry.Static(name)
        .StaticField("IsInit", &Record::IsInit)
        .StaticReadOnly("OriginName", &Record::OriginName)
        .StaticReadOnly("StreamingName", &Record::StreamingName)
        .StaticReadOnly("LocalName", &Record::LocalName);
}

}  // namespace

void BindBaseProcessor(Binding::Registry& registry) {
    registry.Class<BaseProcessor>("Game.Logic.BaseProcessor")
        .ReadOnly("Name", &BaseProcessor::Name)
        .Method("GetName", &BaseProcessor::GetName)
        .Method("Deal", &BaseProcessor::Deal)
        .Method("AddEndEvent", &BaseProcessor::AddEndEvent)
        .Method("SetEndEvent", &BaseProcessor::SetEndEvent)
        .Method("LogProcessorStep", &BaseProcessor::LogProcessorStep)
        .Defaults(0, 0);
}

void BindGameReset(Binding::Registry& registry) {
    registry.Class<GameReset>("Game.Logic.GameReset")
        .StaticMethod("GetInstance", &GameReset::GetInstance)
        .Method("Reset", &GameReset::Reset);
}

void BindMainThreadDeadCheck(Binding::Registry& registry) {
    registry.Static("MainThreadDeadCheck")
        .StaticMethod("Start", [] { MainThreadDeadCheck::Start(); })
        .StaticMethod("Abort", &MainThreadDeadCheck::Abort)
        .StaticMethod("AddFuncTrace", &MainThreadDeadCheck::AddFuncTrace)
        .StaticMethod("SetCurFrameCount", &MainThreadDeadCheck::SetCurFrameCount);
}

void BindGameUtility(Binding::Registry& registry) {
    registry.Static("GameUtility")
        .Constant("debugClientVersion", GameUtility::debugClientVersion)
        .StaticMethod("AllocMemoryFromHeap", &GameUtility::AllocMemoryFromHeap);
}

void BindLinkGame(Binding::Registry& registry) {
    registry.Class<LinkGame>("LinkGame")
        .Constructor<>()
        .Method("Start", &LinkGame::Start)
        .Method("Update", &LinkGame::Update)
        .Method("InitGame", &LinkGame::InitGame);
}

void BindNormalJson(Binding::Registry& registry) {
    registry.Class<NormalJson>("Game.Logic.NormalJson")
        .Constructor<std::string>()
        .Field("srcString", &NormalJson::srcString)
        .Field("table", &NormalJson::table);
}

void BindCSVersion(Binding::Registry& registry) {
    DocumentRecord<CSVersion>(registry, "Game.Logic.CSVersion")
        .StaticField("Version", &CSVersion::Version)
        .StaticField("platform", &CSVersion::platform)
        .StaticField("gameName", &CSVersion::gameName)
        .StaticField("loadAllRes", &CSVersion::loadAllRes)
        .StaticField("noSdk", &CSVersion::noSdk)
        .StaticField("isSubpackage", &CSVersion::isSubpackage)
        .StaticField("useKeepLoadingBg", &CSVersion::useKeepLoadingBg)
        // In seconds since 1970-01-01 00:00 on the local calendar.
        .StaticProperty(
            "openTime", [] { return static_cast<double>(CSVersion::openTime.time_since_epoch().count()); },
            [](std::uint32_t time) {
                CSVersion::openTime = std::chrono::local_seconds(std::chrono::seconds(time));
            })
        .StaticField("loadingIndex", &CSVersion::loadingIndex)
        .StaticField("loadingModelCount", &CSVersion::loadingModelCount)
        .StaticField("useZip", &CSVersion::useZip)
        .StaticField("sdkConfig", &CSVersion::sdkConfig)
        .StaticField("regionType", &CSVersion::regionType)
        .StaticField("cdnPath", &CSVersion::cdnPath)
        .StaticField("devIruCdnPath", &CSVersion::devIruCdnPath)
        .StaticField("defaultLanguage", &CSVersion::defaultLanguage)
        .StaticField("supportLanguage", &CSVersion::supportLanguage)
        .StaticMethod("InitCSVersion", &CSVersion::InitCSVersion)
        .StaticMethod("GetInfo", &CSVersion::GetInfo);
}

void BindInfoConfig(Binding::Registry& registry) {
    DocumentRecord<InfoConfig>(registry, "Game.Logic.InfoConfig")
        .StaticField("gid", &InfoConfig::gid)
        .StaticField("pid", &InfoConfig::pid)
        .StaticField("referer", &InfoConfig::referer)
        .StaticMethod("InitConfig", &InfoConfig::InitConfig);
}

}  // namespace Game
