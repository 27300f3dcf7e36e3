#pragma once

#include <chrono>
#include <string_view>

#include "engine/scene/geometry.h"

namespace Game {

// The uniform scale with which a background of that size covers the screen. The canvas is taken to keep all
// of 1280 x 720 in view.
float BackgroundScale(Engine::Vector2 pictureSize);

// Which background a player sees: 2001 to 2006 on the first six days from registration, later 1001 or 1002
// as `heads` says. The two times are the preferences' texts, in seconds on the local calendar.
int BackgroundIndexOn(std::chrono::local_days today, std::string_view timeReg, std::string_view timeLogin,
                      bool heads);

}  // namespace Game
