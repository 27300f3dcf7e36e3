#include "binding/registry.h"
#include "core/base/log.h"

namespace Game {

void BindLog(Binding::Registry& registry) {
    registry.Static("Game.Logic.Log")
        .Doc(
            "The client's levelled log, shared with native code. A line that scripts write is taken as it "
            "is, never as a format. Any thread.")
        .StaticMethod("SetLev", &Log::SetLev)
        .Doc(
            "Drops the lines below this level: Debug 1, Warn 2, Info 3, Error 4, Exception 5; 6 silences "
            "all. Info ranks above Warn.")
        .StaticMethod("Debug", [](std::string_view log) { Log::Debug(log); })
        .StaticMethod("Info", [](std::string_view log) { Log::Info(log); })
        .StaticMethod("Warn", [](std::string_view log) { Log::Warn(log); })
        .StaticMethod("Error", [](std::string_view log) { Log::Error(log); })
        .StaticProperty("printWay", &Log::printWay)
        .Doc("True: lines go straight to standard output instead of the engine's log.");
}

}  // namespace Game
