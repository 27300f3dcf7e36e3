#include "launcher_ui/widgets/sorting_order_ctrl.h"

#include "engine/assets/renderers.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"

namespace Game {

void SortingOrderCtrl::Awake() {
    if (std::exchange(init, true))
        return;
    for (Engine::Renderer* renderer : Owner().GetComponentsInChildren<Engine::Renderer>())
        renderer->SortingOrder = order;
}

void SortingOrderCtrl::Describe(Engine::Fields& fields) {
    fields("order", order);
    fields("init", init);
}

}  // namespace Game
