#include "core/component_types.h"

#include "asset/asset_manager.h"
#include "core/behaviours/game_enter.h"
#include "core/behaviours/game_start.h"
#include "launcher_ui/component_types.h"
#include "script/units/unit_controller.h"
#include "sdk/legacy/game_adr.h"
#include "sdk/legacy/game_ios.h"

namespace Game {

void RegisterClientTypes() {
    Engine::RegisterComponentTypes<GameEnter, GameStart, GameAdr, GameIos>();
    RegisterAssetTypes();
    RegisterLauncherTypes();
    RegisterUnitTypes();
}

}  // namespace Game
