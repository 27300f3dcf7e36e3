/*
 * Registers three components that pass engine events on to an instance of a script class. The base
 * one is bound by itself, with SetClass alone. The two pointer-driven ones go through one
 * template, so scripts get the same methods on both, and only the type and the summary text
 * differ. Nothing is kept here between calls.
 */
#include "binding/registry.h"
#include "script/components/lua_behaviours.h"

namespace Game {
namespace {

// T must offer StaticType().Name, SetClass and GetClass, and an OnPointerDown and OnPointerUp that
// accept {}. A type that lacks one of them fails to compile here, not when a script calls it.
template <class T>
void BindPointerDriven(Binding::Registry& registry, std::string_view summary) {
    // The two lambdas let a script press and release without an argument: {} stands in for the
    // pointer event, so a handler reached this way gets no real position or button.
    registry.Class<T>(T::StaticType().Name)
        .Doc(summary)
        .Method("SetClass", &T::SetClass)
        .Doc(
            "Makes className.New() the instance, calls its AfterInit with the object's node and gives it. "
            "When New fails it raises an error and keeps the old instance.")
        .Method("GetClass", &T::GetClass)
        .Doc("The instance, or nil.")
        .Method("OnPointerDown", [](T& self) { self.OnPointerDown({}); })
        .Doc("Calls the instance's OnPointerDown, as a press does; OnPointerUp likewise.")
        .Method("OnPointerUp", [](T& self) { self.OnPointerUp({}); });
}

}  // namespace

void BindLuaBehaviourBase(Binding::Registry& registry) {
    registry.Class<LuaBehaviourBase>("LuaBehaviourBase")
        .Doc(
            "A component through which a script class gives a scene object its behaviour: it calls Start and "
            "FixedUpdate on the instance. A missing method is skipped and a failing one logged. Each method "
            "is looked up on the instance once, at its first call, so one added or replaced after that is "
            "not seen until the next SetClass.")
        .Method("SetClass", &LuaBehaviourBase::SetClass)
        .Doc(
            "Makes className.New() the instance. When New fails it raises an error and keeps the old "
            "instance.");
}

void BindLuaBehaviourDownUpBase(Binding::Registry& registry) {
    BindPointerDriven<LuaBehaviourDownUpBase>(
        registry,
        "A component through which a script class gives a scene object its behaviour: it calls Start with "
        "the object's node, FixedUpdate, OnPointerDown and OnPointerUp on the instance. A missing method is "
        "skipped and a failing one logged. Each method is looked up on the instance once, at its first call, "
        "so one added or replaced after that is not seen until the next SetClass.");
}

void BindLuaBehaviourDownUpBaseWithoutUpdate(Binding::Registry& registry) {
    BindPointerDriven<LuaBehaviourDownUpBaseWithoutUpdate>(
        registry,
        "LuaBehaviourDownUpBase without FixedUpdate: it calls Start with the object's node, OnPointerDown "
        "and OnPointerUp on the instance. Each method is looked up on the instance once, at its first call, "
        "so one added or replaced after that is not seen until the next SetClass.");
}

}  // namespace Game
