/*
 * Binds two sets of static functions for the scripts' HTTP work: one sends, checks and releases
 * engine web requests, the other prepares addresses, forms and headers and holds two switches. A
 * script usually builds the address, sets the headers, sends, tests CheckError inside the function
 * it passed, and calls DisposeAll last.
 */
#include "binding/registry.h"
#include "net/http/object_extension_web.h"
#include "net/http/request_tools.h"

namespace Game {

// A part of the class ObjectExtension.
void BindSharedWebOperations(Binding::Registry& registry) {
    // AllowNil follows each of the three, so nil reaches the C++ function, which has an answer for
    // it, and a script need not test first. CheckError is false for a request still under way, so
    // it tells of success only after the request has ended.
    registry.Static("ObjectExtension")
        .StaticMethod("SendWebRequestAsync", &ObjectExtension::SendWebRequestAsync)
        .AllowNil()
        .Doc(
            "Sends an engine web request; the function runs once on the main thread with its operation when "
            "it has ended. It never runs for a nil request, nor once the context that sent it has been "
            "disposed.")
        .StaticMethod("CheckError", &ObjectExtension::CheckError)
        .AllowNil()
        .Doc("True for a nil or failed request; false for one that succeeded or is still under way.")
        .StaticMethod("DisposeAll", &ObjectExtension::DisposeAll)
        .AllowNil()
        .Doc("Releases the request's download handler, then the request. Nil is ignored.");
}

void BindRequestTools(Binding::Registry& registry) {
    registry.Static("Game.Logic.RequestTools")
        .Doc("Helpers for the client's HTTP requests: addresses, form fields and headers.")
        .StaticMethod("AddRandom", &RequestTools::AddRandom)
        .Doc(
            "With true, adds the argument \"random\", from 0 to 999, to the address or its query, so that "
            "no cache answers; with false, gives the address unchanged.")
        .StaticMethod("ReplaceHttps", &RequestTools::ReplaceHttps)
        .Doc("The address with \"https://\" turned into \"http://\"; any other address unchanged.")
        .StaticMethod("GetUrlArgsForm", &RequestTools::GetUrlArgsForm)
        .Doc(
            "A form of the members of a JSON object, each as text. A fault is logged, and the members "
            "converted before it are kept.")
        .StaticMethod("SetRequestHeader", &RequestTools::SetRequestHeader)
        .AllowNil()
        .Doc(
            "Sets the members of a JSON object as headers of the request. A header that the request refuses "
            "is logged and ends the call.")
        .StaticMethod("CheckIsHttps", &RequestTools::CheckIsHttps)
        .Doc("Whether the address starts with \"https://\", in small letters.")
        .StaticProperty("UseEventMode", &RequestTools::UseEventMode)
        .Doc(
            "Whether a WebRequest chains its tries through events (the default) or runs them as a routine "
            "over frames.")
        .StaticProperty("IsShowLog", &RequestTools::IsShowLog)
        .Doc("Whether the request trace lines are written to the log; off by default.");
}

}  // namespace Game
