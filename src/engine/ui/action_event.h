#pragma once

#include "support/event.h"

namespace Engine {

// An event without arguments that scripts can hold, make and replace, so components keep it in a shared_ptr.
class ActionEvent : public Support::Event<> {
public:
    virtual ~ActionEvent() = default;
};

// Null is nobody to tell.
inline void Raise(const std::shared_ptr<ActionEvent>& event) {
    if (event)
        event->Invoke();
}

}  // namespace Engine
