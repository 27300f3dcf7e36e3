#pragma once

namespace Game {

// Lets scenes and templates name the components of every subsystem. Call it before the first scene is read.
void RegisterClientTypes();

}  // namespace Game
