/*
 * Describes two unrelated graphics helpers to scripts: the table of shaders by name and the
 * copying of textures into arrays. The shader manager is bound as a class with an instance,
 * reached through GetInstance, while the copy utility has only static members. The bindings
 * forward straight to the C++ members, so the Doc texts carry the rules that a script must follow.
 */
#include "asset/graphics/copy_texture_utility.h"
#include "asset/graphics/cs_shader_manager.h"
#include "binding/registry.h"
#include "engine/assets/material.h"

namespace Game {

// Scripts get the instance from GetInstance, as no constructor is bound. The constants are the
// keys for GetShader. For an added shader, InitShader comes first, and GetShader belongs in its
// callback, since before that the name may be unregistered and raise an error.
void BindCSShaderManager(Binding::Registry& registry) {
    registry.Class<CSShaderManager>("Game.Logic.CSShaderManager")
        .Doc(
            "Shaders by short name: the four whose names are constants here come with the installation, and "
            "scripts add others from archives. Names stay across a soft restart. Main thread only.")
        .Constant("UnlitTexture", CSShaderManager::UnlitTexture)
        .Constant("SceneUnitAlpaha", CSShaderManager::SceneUnitAlpaha)
        .Constant("ParticlesAdditive_UI", CSShaderManager::ParticlesAdditive_UI)
        .Constant("ParticlesAlphaBlended_UI", CSShaderManager::ParticlesAlphaBlended_UI)
        .StaticMethod("GetInstance", &CSShaderManager::GetInstance)
        .Method("GetShader", &CSShaderManager::GetShader)
        .Doc(
            "The shader registered under the name; nil for a built-in one that the installation lacks, and "
            "for an added one that a soft restart destroyed. Raises an error for a name that was never "
            "registered.")
        .Method("InitShader", &CSShaderManager::InitShader)
        .Doc(
            "Loads the asset (path, hold time in seconds) and registers its shader of the given name; then "
            "calls back on a later frame, also when the asset has no such shader, and at once, with a "
            "warning, for a path that names no asset. Registering a name that a "
            "living shader has already is an error, and the callback does not run.")
        .Method("OnObjectLoaded", &CSShaderManager::OnObjectLoaded)
        .Doc(
            "The second half of InitShader, for an asset that is loaded: looks in the first archive of its "
            "dependencies, raises an error when that archive is not loaded, and then calls back at once.");
}

// A script calls CheckTextureFormat before it creates the array, and Copy after. Both read
// IsForceUseFallback at the time of the call, so the flag must not change in between: an array
// made in the source's own format while copying was direct would otherwise be handed ARGB32
// pixels.
void BindCopyTextureUtility(Binding::Registry& registry) {
    registry.Static("CopyTextureUtility")
        .Doc(
            "Copies a texture into one element of a texture array: directly where the device can, otherwise "
            "by way of a temporary texture in ARGB32.")
        .StaticField("IsForceUseFallback", &CopyTextureUtility::IsForceUseFallback)
        .Doc("Makes Copy always take the temporary texture; false at start.")
        .StaticReadOnly("isNotSupport", &CopyTextureUtility::IsNotSupport)
        .Doc("True when the device cannot copy textures.")
        .StaticMethod("CheckTextureFormat", &CopyTextureUtility::CheckTextureFormat)
        .Doc(
            "The format that an array must have to take textures of this format: the same when Copy copies "
            "directly, else ARGB32.")
        .StaticMethod("Copy", &CopyTextureUtility::Copy)
        .Doc(
            "Copies the texture into element N (from 0) of the array. Raises an error when the sizes differ "
            "or the array has no such element; differing formats are only logged, as \"Texture Format Do't "
            "Match-->\".");
}

}  // namespace Game
