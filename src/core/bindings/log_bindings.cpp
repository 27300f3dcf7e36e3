#include "binding/registry.h"
#include "core/base/log.h"

namespace Game {

void BindLog(Binding::Registry& registry) {
    registry.Static("Game.Logic.Log")
        .StaticMethod("SetLev", &Log::SetLev)
        .StaticMethod("Debug", [](std::string_view log) { Log::Debug(log); })
        .StaticMethod("Info", [](std::string_view log) { Log::Info(log); })
        .StaticMethod("Warn", [](std::string_view log) { Log::Warn(log); })
        .StaticMethod("Error", [](std::string_view log) { Log::Error(log); })
        .StaticProperty("printWay", &Log::printWay);
}

}  // namespace Game
