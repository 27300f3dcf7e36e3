/*
 * Finds shaders among the built-in resources and copies materials with their property table; a
 * copy shares the textures, but later edits stay separate.
 */
#include "engine/assets/material.h"

#include "engine/assets/resources.h"

namespace Engine {

Ref<Shader> Shader::Find(std::string_view name) {
    return Resources::Load<Shader>("Shaders/" + std::string(name));
}

Ref<Material> Material::Copy() const {
    Ref<Material> copy = Create<Material>(UsedShader);
    copy->SetName(Name());
    copy->mProperties = mProperties;
    return copy;
}

Material::Property Material::Read(std::string_view name) const {
    const auto found = mProperties.find(name);
    // A missing name reads as a default Property, such as scale 1, and adds no entry.
    return found == mProperties.end() ? Property() : found->second;
}

}  // namespace Engine
