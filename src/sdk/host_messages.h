// What the bridge components share in talking to the host.
#pragma once

#include <string_view>

#include "engine/platform/host_bridge.h"
#include "engine/scene/game_object.h"
#include "support/json_fwd.h"

namespace Game {

// Calls the activity. A failure is logged; without a host nothing happens.
void TryCallActivity(std::string_view method, const Engine::HostArgs& args = {});

// The object that the host addresses as `name`: the child of `parent`, or without a parent any object of
// that name. A missing one is made, and then survives scene loads unless it has a parent.
Engine::GameObject& FindOrCreateProxy(const std::string& name, const Engine::Ref<Engine::GameObject>& parent);

// Throws unless the message is a JSON object. The error does not quote it.
Support::Json ParseMessage(const std::string& message);

// Tells the scripts that the host's input dialog has closed. A blank message is ignored; one that is no
// JSON object with a "text" throws.
void RelayInputDialogClose(const std::string& message);

// Lets a payment request through once a second of game time, against double taps. A request that it
// holds back is logged with the name of the call.
class PaymentGuard {
public:
    bool Admit(std::string_view call);

private:
    double mClickChargeTime = 0;
};

}  // namespace Game
