/*
 * Raises OnClick when a pointer click arrives and the inherited Answers accepts it; a null OnClick
 * tells nobody.
 */
#pragma once

#include "engine/ui/action_event.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_OBJECT(Button, Selectable);

    std::shared_ptr<ActionEvent> OnClick = std::make_shared<ActionEvent>();

    void OnPointerClick(const PointerEventData& event) override {
        if (Answers(event))
            Raise(OnClick);
    }
};

}  // namespace Engine
