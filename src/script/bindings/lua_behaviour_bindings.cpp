#include "binding/registry.h"
#include "script/components/lua_behaviours.h"

namespace Game {
namespace {

template <class T>
void BindPointerDriven(Binding::Registry& registry) {
    registry.Class<T>(T::StaticType().Name)
        .Method("SetClass", &T::SetClass)
        .Method("GetClass", &T::GetClass)
        .Method("OnPointerDown", [](T& self) { self.OnPointerDown({}); })
        .Method("OnPointerUp", [](T& self) { self.OnPointerUp({}); });
}

}  // namespace

void BindLuaBehaviourBase(Binding::Registry& registry) {
    registry.Class<LuaBehaviourBase>("LuaBehaviourBase").Method("SetClass", &LuaBehaviourBase::SetClass);
}

void BindLuaBehaviourDownUpBase(Binding::Registry& registry) {
    BindPointerDriven<LuaBehaviourDownUpBase>(registry);
}

void BindLuaBehaviourDownUpBaseWithoutUpdate(Binding::Registry& registry) {
    BindPointerDriven<LuaBehaviourDownUpBaseWithoutUpdate>(registry);
}

}  // namespace Game
