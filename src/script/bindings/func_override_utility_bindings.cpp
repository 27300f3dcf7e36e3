#include "binding/registry.h"
#include "script/utils/func_override_utility.h"

namespace Game {

void BindFuncOverrideUtility(Binding::Registry& registry) {
    registry.Static("FuncOverrideUtility")
        .StaticMethod("CreateRT", &FuncOverrideUtility::CreateRT)
        .StaticMethod("EventSystemRaycastAll", &FuncOverrideUtility::EventSystemRaycastAll);
}

}  // namespace Game
