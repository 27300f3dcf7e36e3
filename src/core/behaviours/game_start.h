#pragma once

#include <memory>

#include "engine/scene/behaviour.h"

namespace Game {

class LuaTableProxy;

// The start behaviour of the scene "Main": it hands the game to the script class "GameLuaStart" and completes
// asset requests once a frame.
//
// A soft restart ends in that scene too, with no launch behind it. It then loads the launch scene instead.
class GameStart final : public Engine::Behaviour {
    ENGINE_OBJECT(GameStart, Engine::Behaviour);

    static constexpr const char* kScene = "Main";

private:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    std::shared_ptr<LuaTableProxy> mGameStart;  // empty until the scripts' class has been made
};

}  // namespace Game
