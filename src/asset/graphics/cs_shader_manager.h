#pragma once

#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "support/event.h"
#include "support/text.h"

namespace Engine {
class Shader;
}

namespace Game {

// Shaders by short name: four that come with the installation, and those that scripts add from archives.
// It outlives a soft restart, which destroys the added shaders but leaves their names. Main thread only.
class CSShaderManager : public std::enable_shared_from_this<CSShaderManager> {
public:
    static constexpr const char* UnlitTexture = "UnlitTexture";
    static constexpr const char* SceneUnitAlpaha = "SceneUnitAlpaha";
    static constexpr const char* ParticlesAdditive_UI = "ParticlesAdditive_UI";
    static constexpr const char* ParticlesAlphaBlended_UI = "ParticlesAlphaBlended_UI";

    static CSShaderManager& GetInstance();
    CSShaderManager();

    // None for a built-in shader that the package lacks. Throws KeyError for a name that was never added.
    Engine::Ref<Engine::Shader> GetShader(const std::string& name) const;

    // Loads the asset and adds its shader of that name. `completed` runs whether or not there is one, also
    // for an asset without archives, but not when a living shader has the name already: that is an error of
    // the request.
    void InitShader(const std::string& path, int holdTime, const std::string& shaderName,
                    Support::Action completed);
    void OnObjectLoaded(const std::string& path, const std::string& name, const Support::Action& completed);

private:
    Support::TextMap<Engine::Ref<Engine::Shader>> mShaderDict;
};

}  // namespace Game
