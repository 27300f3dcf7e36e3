#include "asset/graphics/copy_texture_utility.h"
#include "asset/graphics/cs_shader_manager.h"
#include "binding/registry.h"
#include "engine/assets/material.h"

namespace Game {

void BindCSShaderManager(Binding::Registry& registry) {
    registry.Class<CSShaderManager>("Game.Logic.CSShaderManager")
        .Constant("UnlitTexture", CSShaderManager::UnlitTexture)
        .Constant("SceneUnitAlpaha", CSShaderManager::SceneUnitAlpaha)
        .Constant("ParticlesAdditive_UI", CSShaderManager::ParticlesAdditive_UI)
        .Constant("ParticlesAlphaBlended_UI", CSShaderManager::ParticlesAlphaBlended_UI)
        .StaticMethod("GetInstance", &CSShaderManager::GetInstance)
        .Method("GetShader", &CSShaderManager::GetShader)
        .Method("InitShader", &CSShaderManager::InitShader)
        .Method("OnObjectLoaded", &CSShaderManager::OnObjectLoaded);
}

void BindCopyTextureUtility(Binding::Registry& registry) {
    registry.Static("CopyTextureUtility")
        .StaticField("IsForceUseFallback", &CopyTextureUtility::IsForceUseFallback)
        .StaticReadOnly("isNotSupport", &CopyTextureUtility::IsNotSupport)
        .StaticMethod("CheckTextureFormat", &CopyTextureUtility::CheckTextureFormat)
        .StaticMethod("Copy", &CopyTextureUtility::Copy);
}

}  // namespace Game
