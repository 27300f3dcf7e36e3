#pragma once

namespace Game {

// Lets scenes and templates name the widgets, the mesh effects and the engine's interface components, and
// archives hold the launcher's text document. Call it before the first scene is read; again is harmless.
void RegisterLauncherTypes();

}  // namespace Game
