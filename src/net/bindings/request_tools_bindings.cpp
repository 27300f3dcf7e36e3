#include "binding/registry.h"
#include "net/http/object_extension_web.h"
#include "net/http/request_tools.h"

namespace Game {

// A part of the class ObjectExtension.
void BindSharedWebOperations(Binding::Registry& registry) {
    registry.Static("ObjectExtension")
        .StaticMethod("SendWebRequestAsync", &ObjectExtension::SendWebRequestAsync)
        .AllowNil()
        .StaticMethod("CheckError", &ObjectExtension::CheckError)
        .AllowNil()
        .StaticMethod("DisposeAll", &ObjectExtension::DisposeAll)
        .AllowNil();
}

void BindRequestTools(Binding::Registry& registry) {
    registry.Static("Game.Logic.RequestTools")
        .StaticMethod("AddRandom", &RequestTools::AddRandom)
        .StaticMethod("ReplaceHttps", &RequestTools::ReplaceHttps)
        .StaticMethod("GetUrlArgsForm", &RequestTools::GetUrlArgsForm)
        .StaticMethod("SetRequestHeader", &RequestTools::SetRequestHeader)
        .AllowNil()
        .StaticMethod("CheckIsHttps", &RequestTools::CheckIsHttps)
        .StaticProperty("UseEventMode", &RequestTools::UseEventMode)
        .StaticProperty("IsShowLog", &RequestTools::IsShowLog);
}

}  // namespace Game
