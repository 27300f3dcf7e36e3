#pragma once

#include "engine/scene/component.h"

namespace Game {

// Gives the renderers on its object and its active children one sorting order, once.
class SortingOrderCtrl final : public Engine::Component {
    ENGINE_OBJECT(SortingOrderCtrl, Engine::Component);

    int order = 0;
    bool init = false;  // done; a script clears it to run Awake again

    void Awake() override;
    void Describe(Engine::Fields& fields) override;
};

}  // namespace Game
