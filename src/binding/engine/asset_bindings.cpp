#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/font.h"
#include "engine/assets/material.h"
#include "engine/assets/resources.h"
#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "engine/runtime/runtime.h"

namespace Binding {

using namespace Engine;

namespace {

void BindTextures(Registry& registry) {
    registry.Enum<TextureFormat>("Engine.TextureFormat", {{"Alpha8", TextureFormat::Alpha8},
                                                          {"RGB24", TextureFormat::RGB24},
                                                          {"RGBA32", TextureFormat::RGBA32},
                                                          {"ARGB32", TextureFormat::ARGB32}});
    registry.Class<Texture>("Engine.Texture")
        .ReadOnly("width", &Texture::Width)
        .ReadOnly("height", &Texture::Height)
        .ReadOnly("format", &Texture::Format);
    registry.Class<Texture2D>("Engine.Texture2D")
        .Constructor([](int width, int height, TextureFormat format) {
            return Create<Texture2D>(width, height, format);
        })
        .Defaults(TextureFormat::RGBA32)
        .ReadOnly("isReadable", &Texture2D::IsReadable)
        .Method("LoadImage", &Texture2D::LoadImage)
        .Defaults(false)
        .Method("GetPixel", &Texture2D::GetPixel)
        .Method("SetPixel", &Texture2D::SetPixel)
        .Method("EncodeToPNG", &Texture2D::EncodeToPNG)
        .Method("EncodeToJPG", &Texture2D::EncodeToJPG);
    registry.Class<Texture2DArray>("Engine.Texture2DArray")
        .Constructor([](int width, int height, int depth, TextureFormat format) {
            return Create<Texture2DArray>(width, height, depth, format);
        })
        .Defaults(TextureFormat::RGBA32)
        .ReadOnly("depth", &Texture2DArray::Depth)
        .Method("GetPixel", &Texture2DArray::GetPixel);
    registry.Class<RenderTexture>("Engine.RenderTexture")
        .Constructor([](int width, int height, int depth, TextureFormat format) {
            return Create<RenderTexture>(width, height, depth, format);
        })
        .Defaults(TextureFormat::ARGB32)
        .ReadOnly("depth", &RenderTexture::Depth);
    registry.Class<Sprite>("Engine.Sprite")
        .StaticMethod("Create",
                      [](Texture2D& texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                         std::optional<Vector4> border) {
                          return Sprite::Create(texture, rect, pivot, pixelsPerUnit,
                                                border.value_or(Vector4(0)));
                      })
        .Defaults(100, nullptr)
        .ReadOnly("texture", &Sprite::SourceTexture)
        .ReadOnly("rect", &Sprite::TextureRect)
        .ReadOnly("pivot", &Sprite::Pivot)
        .ReadOnly("border", &Sprite::Border)
        .ReadOnly("pixelsPerUnit", &Sprite::PixelsPerUnit);
}

void BindMaterials(Registry& registry) {
    registry.Class<Shader>("Engine.Shader").StaticMethod("Find", &Shader::Find);
    registry.Class<Material>("Engine.Material")
        .Constructor([](Ref<Shader> shader) { return Create<Material>(std::move(shader)); })
        .Constructor([](const Material& source) { return source.Copy(); })
        .Property("shader", &Material::UsedShader)
        .Property("color", &Material::MainColor, &Material::SetMainColor)
        .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture)
        .Method("HasProperty", &Material::HasProperty)
        .Method("GetFloat", &Material::GetFloat)
        .Method("SetFloat", &Material::SetFloat)
        .Method("GetColor", &Material::GetColor)
        .Method("SetColor", &Material::SetColor)
        .Method("GetVector", &Material::GetVector)
        .Method("SetVector", &Material::SetVector)
        .Method("GetTexture", &Material::GetTexture)
        .Method("SetTexture", &Material::SetTexture)
        .Method("GetTextureOffset", &Material::GetTextureOffset)
        .Method("SetTextureOffset", &Material::SetTextureOffset)
        .Method("GetTextureScale", &Material::GetTextureScale)
        .Method("SetTextureScale", &Material::SetTextureScale);
}

void BindArchives(Registry& registry) {
    registry.Class<AssetBundle>("Engine.AssetBundle")
        .Method("Contains", &AssetBundle::Contains)
        .Method("LoadAsset",
                [](AssetBundle& bundle, std::string_view name) { return bundle.LoadAsset(name); })
        .Method("LoadAsset", [](AssetBundle& bundle, std::string_view name,
                                const TypeInfo& type) { return bundle.LoadAsset(name, type); })
        .Method("LoadAllAssets", &AssetBundle::LoadAllAssets)
        .Method("Unload", &AssetBundle::Unload);
    registry.Static("Engine.Resources")
        .StaticMethod("Load", [](std::string_view name) { return Resources::Load(name); })
        .StaticMethod("Load",
                      [](std::string_view name, const TypeInfo& type) { return Resources::Load(name, type); })
        .StaticMethod("UnloadAsset", &Resources::UnloadAsset)
        .StaticMethod("UnloadUnusedAssets", [] { Runtime::Get().UnloadUnusedAssets(); });
}

}  // namespace

void BindAssets(Registry& registry) {
    registry.Class<TextAsset>("Engine.TextAsset")
        .ReadOnly("text", &TextAsset::Text)
        .ReadOnly("bytes", &TextAsset::Bytes);
    registry.Class<Font>("Engine.Font");
    registry.Class<AudioClip>("Engine.AudioClip")
        .ReadOnly("channels", &AudioClip::Channels)
        .ReadOnly("frequency", &AudioClip::Frequency)
        .ReadOnly("samples", &AudioClip::SampleCount)
        .ReadOnly("length", &AudioClip::Length);
    BindTextures(registry);
    BindMaterials(registry);
    BindArchives(registry);
}

}  // namespace Binding
