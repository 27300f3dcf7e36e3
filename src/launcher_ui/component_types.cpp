/*
 * Registers the launcher's component classes and its data asset class with the engine. The two
 * kinds go through separate calls, so a new widget or effect belongs in the first list.
 */
#include "launcher_ui/component_types.h"

#include "launcher_ui/effects/outline_ex.h"
#include "launcher_ui/effects/ui_fade_color.h"
#include "launcher_ui/texts/cn_res_asset_object.h"
#include "launcher_ui/ui_fade_in_out.h"
#include "launcher_ui/widgets/custom_buttons.h"
#include "launcher_ui/widgets/fix_screen_manager.h"
#include "launcher_ui/widgets/pointer_relays.h"
#include "launcher_ui/widgets/sorting_order_ctrl.h"
#include "launcher_ui/widgets/transition_button.h"

namespace Game {

void RegisterLauncherTypes() {
    Engine::RegisterComponentTypes<CustomButton, CustomDragButton, CustomEnterExsitButton, TransitionButton,
                                   UIDragBehaviour, PageTabbedController, UIEventGraphic, DummyImage,
                                   SortingOrderCtrl, FixScreenManager, UIFadeColor, OutlineEx, UIFadeInOut>();
    // CnRes requests this type from the built-in resources and casts the archive's object to it.
    Engine::RegisterDataAssetTypes<CnResAssetObject>();
}

}  // namespace Game
