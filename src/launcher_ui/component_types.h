#pragma once

namespace Game {

// Lets scenes and templates name the widgets and the mesh effects, and archives hold the launcher's text
// document. Call it before the first scene is read; again is harmless.
void RegisterLauncherTypes();

}  // namespace Game
