#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_asset.h"

namespace Engine {
class Material;
}

namespace Game {

// One property of a material: its kind, its name, then its values.
struct MaterialPropertyEntry {
    std::vector<std::string> tokens;

    void Describe(Engine::Fields& fields);
};

// How a material is stored in an archive: with object keys in place of its shader and textures.
class MaterialScriptableObject final : public Engine::DataAsset {
    ENGINE_OBJECT(MaterialScriptableObject, DataAsset);

    std::string type = "Material";
    std::string shaderKey;
    std::string shaderFileName;
    std::vector<MaterialPropertyEntry> propertyTokenList;

    void Describe(Engine::Fields& fields) override;
};

// Builds materials from their records and the pool's objects. Bad tokens throw RangeError or FormatError.
class AssetCreator {
public:
    // The kinds of property.
    static constexpr std::string_view FLOAT = "float";     // value
    static constexpr std::string_view RANGE = "Range";     // value
    static constexpr std::string_view COLOR = "color";     // r, g, b, a
    static constexpr std::string_view VECTOR = "Vector";   // x, y, z, w
    static constexpr std::string_view TEX_ENV = "TexEnv";  // texture key, offset x, y, scale x, y

    static Engine::Ref<Engine::Material> CreateMaterial(const MaterialScriptableObject& obj);
    // An unknown kind is ignored.
    static void ParseMaterialProprety(Engine::Material& material, const std::vector<std::string>& tokens);
};

}  // namespace Game
