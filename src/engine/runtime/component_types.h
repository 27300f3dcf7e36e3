#pragma once

namespace Engine {

// Lets scenes and templates name the engine's own components. Each new runtime calls it.
void RegisterEngineComponents();

}  // namespace Engine
