#pragma once

#include <map>

#include "engine/assets/data_asset.h"
#include "engine/assets/texture.h"

namespace Engine {

// A named way of drawing. It is held and assigned; this engine runs no shader programs.
class Shader final : public DataAsset {
    ENGINE_OBJECT(Shader, DataAsset);

    // The built-in resource "Shaders/" + name; none when the package has no such shader.
    static Ref<Shader> Find(std::string_view name);
};

// A shader with values for its properties. Reading a property that was never set gives its neutral value.
class Material final : public Object {
    ENGINE_OBJECT(Material, Object);

    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(Ref<Shader> shader = nullptr) : UsedShader(std::move(shader)) {}

    Ref<Shader> UsedShader;

    // With the same name, shader and properties.
    Ref<Material> Copy() const;

    bool HasProperty(std::string_view name) const { return mProperties.contains(name); }

    float GetFloat(std::string_view name) const { return Read(name).number; }
    void SetFloat(std::string_view name, float value) { Edit(name).number = value; }
    Color GetColor(std::string_view name) const { return Read(name).color; }
    void SetColor(std::string_view name, Color value) { Edit(name).color = value; }
    Vector4 GetVector(std::string_view name) const { return Read(name).vector; }
    void SetVector(std::string_view name, Vector4 value) { Edit(name).vector = value; }
    Ref<Texture> GetTexture(std::string_view name) const { return Read(name).texture; }
    void SetTexture(std::string_view name, Ref<Texture> value) { Edit(name).texture = std::move(value); }
    Vector2 GetTextureOffset(std::string_view name) const { return Read(name).offset; }
    void SetTextureOffset(std::string_view name, Vector2 value) { Edit(name).offset = value; }
    Vector2 GetTextureScale(std::string_view name) const { return Read(name).scale; }
    void SetTextureScale(std::string_view name, Vector2 value) { Edit(name).scale = value; }

    Color MainColor() const { return GetColor(kMainColor); }
    void SetMainColor(Color value) { SetColor(kMainColor, value); }
    Ref<Texture> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(Ref<Texture> value) { SetTexture(kMainTexture, std::move(value)); }

private:
    struct Property {
        float number = 0;
        Color color;
        Vector4 vector{0};
        Ref<Texture> texture;
        Vector2 offset{0};
        Vector2 scale{1};
    };

    Property Read(std::string_view name) const;
    Property& Edit(std::string_view name) { return mProperties[std::string(name)]; }

    std::map<std::string, Property, std::less<>> mProperties;
};

}  // namespace Engine
