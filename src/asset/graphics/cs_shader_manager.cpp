/*
 * Keeps a table from short names to shaders, filled with four entries at construction and extended
 * on request. InitShader has AssetManager load an asset, OnObjectLoaded then searches its first
 * archive and registers the match, and GetShader reads the table.
 */
#include "asset/graphics/cs_shader_manager.h"

#include "asset/asset_manager.h"
#include "engine/assets/material.h"
#include "engine/runtime/runtime.h"
#include "support/error.h"

namespace Game {

using Engine::Shader;

CSShaderManager& CSShaderManager::GetInstance() {
    return Engine::Runtime::Get().Service<CSShaderManager>();
}

CSShaderManager::CSShaderManager()
    : mShaderDict{{UnlitTexture, Shader::Find("Morvane/UnlitTextureClient")},
                  {SceneUnitAlpaha, Shader::Find("Morvane/SceneUnitAlpaha")},
                  {ParticlesAdditive_UI, Shader::Find("Morvane/ParticlesAdditive_UI")},
                  {ParticlesAlphaBlended_UI, Shader::Find("Morvane/ParticlesAlphaBlended_UI")}} {}

Engine::Ref<Shader> CSShaderManager::GetShader(const std::string& name) const {
    const auto found = mShaderDict.find(name);
    // Only a missing name is an error. A name whose shader was not found or has been destroyed is
    // still in the table and yields an empty reference.
    if (found == mShaderDict.end())
        throw Support::KeyError("no shader is registered as \"{}\"", name);
    return found->second;
}

void CSShaderManager::InitShader(const std::string& path, int holdTime, const std::string& shaderName,
                                 Support::Action completed) {
    // The callback holds a shared pointer, so the manager lives until the load completes. The
    // manager must itself be owned by a shared pointer for this to work.
    AssetManager::GetAsset(
        path, holdTime,
        [self = shared_from_this(), shaderName, completed = std::move(completed)](const std::string& loaded) {
            self->OnObjectLoaded(loaded, shaderName, completed);
        });
}

void CSShaderManager::OnObjectLoaded(const std::string& path, const std::string& name,
                                     const Support::Action& completed) {
    const std::vector<std::string> physicalPaths = AssetManager::GetDependentPhysicalPaths(path);
    // An asset without archives has no shader either, and the caller waits for `completed` all the same.
    const ObjectList objects = physicalPaths.empty()
                                   ? ObjectList()
                                   : AssetManager::GetObjectListByPhysicalPath(physicalPaths.front());
    for (const ObjectRef& object : objects) {
        const auto shader = Engine::Cast<Shader>(object);
        if (!shader || shader->Name() != name)
            continue;
        // Tests the reference and not just the name: an entry that is empty or whose shader is
        // destroyed counts as free, so the name can be registered again after a soft restart.
        if (mShaderDict[name])
            throw Support::ArgumentError("a shader is registered as \"{}\" already", name);
        mShaderDict[name] = shader;
        break;
    }
    // Runs after the table is updated, so the callback can already call GetShader.
    if (completed)
        completed();
}

}  // namespace Game
