/*
 * Rebuilds a material from its stored record. The Describe methods name the record's fields for
 * the engine. CreateMaterial gets the shader from the pool by its key, then applies the property
 * entries in order through ParseMaterialProprety, where the first token picks the setter and the
 * second names the property.
 */
#include "asset/assembly/asset_creator.h"

#include "asset/assembly/tokens.h"
#include "asset/pool/asset_pool.h"
#include "engine/assets/material.h"
#include "engine/scene/fields.h"

namespace Game {

void MaterialPropertyEntry::Describe(Engine::Fields& fields) {
    fields("tokens", tokens);
}

void MaterialScriptableObject::Describe(Engine::Fields& fields) {
    fields("type", type);
    fields("shaderKey", shaderKey);
    fields("shaderFileName", shaderFileName);
    fields("propertyTokenList", propertyTokenList);
}

Engine::Ref<Engine::Material> AssetCreator::CreateMaterial(const MaterialScriptableObject& obj) {
    auto material = Engine::Create<Engine::Material>(AssetPool::GetShader(obj.shaderKey));
    material->SetName(obj.Name());
    // The order matters when two entries set the same property: the later one wins.
    for (const MaterialPropertyEntry& property : obj.propertyTokenList)
        ParseMaterialProprety(*material, property.tokens);
    return material;
}

void AssetCreator::ParseMaterialProprety(Engine::Material& material, const std::vector<std::string>& tokens) {
    const Tokens at(tokens);
    const std::string& kind = at.Text(0);
    if (kind == FLOAT || kind == RANGE) {
        material.SetFloat(at.Text(1), at.Number(2));
    } else if (kind == COLOR) {
        material.SetColor(at.Text(1), {at.Number(2), at.Number(3), at.Number(4), at.Number(5)});
    } else if (kind == VECTOR) {
        material.SetVector(at.Text(1), {at.Number(2), at.Number(3), at.Number(4), at.Number(5)});
    } else if (kind == TEX_ENV) {
        // For example, "TexEnv", "_MainTex", "k", "0", "0", "2", "2" sets the texture with key
        // "k", at offset (0, 0) and scale (2, 2).
        material.SetTexture(at.Text(1), at.Object<Engine::Texture>(2));
        material.SetTextureOffset(at.Text(1), {at.Number(3), at.Number(4)});
        material.SetTextureScale(at.Text(1), {at.Number(5), at.Number(6)});
    }
}

}  // namespace Game
