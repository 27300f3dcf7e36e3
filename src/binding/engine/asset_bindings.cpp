/*
 * Declares the engine's asset classes to scripts: textures and sprites, shaders and materials,
 * archives and built-in resources, text, fonts and sound. BindAssets is the way in and runs the
 * three helpers on the same registry. A chain of calls builds up one record; Defaults and Doc
 * belong to what was declared just before them, so moving a line within a chain changes its
 * meaning. Defaults fill the last parameters. The texts have to be string literals, because the
 * records keep only a view of them.
 */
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
    // Names are tied to the C++ enumerators and not to their place in this list, so reordering it
    // changes no value.
    registry
        .Enum<TextureFormat>("Engine.TextureFormat", {{"Alpha8", TextureFormat::Alpha8},
                                                      {"RGB24", TextureFormat::RGB24},
                                                      {"RGBA32", TextureFormat::RGBA32},
                                                      {"ARGB32", TextureFormat::ARGB32}})
        .Doc(
            "How a device would store a texture's pixels. This client keeps every texture the same way, "
            "whatever its format.");
    // Declared once here for the classes that have Texture as a base: IndexInstance finds an
    // inherited property through PushInherited. Without a setter, assigning one raises
    // "Engine.Texture.width is read-only".
    registry.Class<Texture>("Engine.Texture")
        .Doc("Pixels that can be drawn. width and height are in pixels.")
        .ReadOnly("width", &Texture::Width)
        .ReadOnly("height", &Texture::Height)
        .ReadOnly("format", &Texture::Format);
    // Only the format may be left out of the constructor: Texture2D(64, 32) has three parameters
    // and one default, so RGBA32 is put at stack index 3. An explicit nil there gives the same.
    registry.Class<Texture2D>("Engine.Texture2D")
        .Doc(
            "A texture whose pixels scripts can read and write. Pixel coordinates count from the lower left "
            "corner.")
        .Constructor([](int width, int height, TextureFormat format) {
            return Create<Texture2D>(width, height, format);
        })
        .Defaults(TextureFormat::RGBA32)
        .Doc(
            "A transparent texture of that size in pixels. Raises an error for a size that no picture can "
            "have.")
        .ReadOnly("isReadable", &Texture2D::IsReadable)
        .Doc(
            "False after LoadImage was told to mark it so; then the pixel and encoding methods raise an "
            "error.")
        .Method("LoadImage", &Texture2D::LoadImage)
        .Defaults(false)
        .Doc(
            "Takes the size and pixels of a PNG or JPEG file; with true it is no longer readable. False, and "
            "nothing changes, when the bytes are neither.")
        .Method("GetPixel", &Texture2D::GetPixel)
        .Method("SetPixel", &Texture2D::SetPixel)
        .Doc("GetPixel and SetPixel clamp coordinates outside the texture.")
        .Method("EncodeToPNG", &Texture2D::EncodeToPNG)
        .Method("EncodeToJPG", &Texture2D::EncodeToJPG)
        .Doc("EncodeToPNG and EncodeToJPG give the file's bytes.");
    registry.Class<Texture2DArray>("Engine.Texture2DArray")
        .Doc("Pictures of one size, by element from 0. As a texture it shows the first.")
        .Constructor([](int width, int height, int depth, TextureFormat format) {
            return Create<Texture2DArray>(width, height, depth, format);
        })
        .Defaults(TextureFormat::RGBA32)
        .Doc(
            "Width and height in pixels, from 1 to 8192, and the number of elements, from 1 to 2048; all "
            "transparent. Raises an error for a size or a count out of range.")
        .ReadOnly("depth", &Texture2DArray::Depth)
        .Doc("The number of elements.")
        .Method("GetPixel", &Texture2DArray::GetPixel)
        .Doc(
            "Of an element, then x and y, which are clamped to the picture as Texture2D.GetPixel clamps "
            "them. "
            "Raises an error for an element that does not exist.");
    // The third argument is the depth buffer's bits here, but the number of elements for
    // Texture2DArray. It has no default in either; RenderTexture(256, 256, 24) leaves out only the
    // format, which is ARGB32 here and RGBA32 for the other textures.
    registry.Class<RenderTexture>("Engine.RenderTexture")
        .Doc("What a camera draws into instead of the screen. It starts transparent.")
        .Constructor([](int width, int height, int depth, TextureFormat format) {
            return Create<RenderTexture>(width, height, depth, format);
        })
        .Defaults(TextureFormat::ARGB32)
        .Doc(
            "Width and height in pixels, from 1 to 8192, and the bits of its depth buffer. Raises an error "
            "for another size, or a depth other than 0, 16, 24 or 32.")
        .ReadOnly("depth", &RenderTexture::Depth)
        .Doc("The bits of its depth buffer.");
    // Made through Create, as there is no constructor: calling the class itself raises
    // "Engine.Sprite has no constructor". Create has five parameters and two defaults, so after
    // texture, rect and pivot the value 100 goes to stack index 4 and nil to index 5. To give a
    // border but keep the usual scale, a script can pass nil as the fourth argument.
    registry.Class<Sprite>("Engine.Sprite")
        .Doc("A rectangle of a texture, as the interface draws it.")
        .StaticMethod("Create",
                      [](Texture2D& texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                         std::optional<Vector4> border) {
                          // A border left out or given as nil arrives as an empty optional and
                          // becomes four zeros, so the C++ function always gets a real vector.
                          return Sprite::Create(texture, rect, pivot, pixelsPerUnit,
                                                border.value_or(Vector4(0)));
                      })
        .Defaults(100, nullptr)
        .Doc(
            "A sprite of the rectangle in pixels, with the pivot as fractions of it, the pixels that make "
            "one world unit (100) and the borders (none). Raises an error when the rectangle leaves the "
            "texture or the pixels per unit are not positive.")
        .ReadOnly("texture", &Sprite::SourceTexture)
        .ReadOnly("rect", &Sprite::TextureRect)
        .Doc("In pixels, from the texture's lower left corner.")
        .ReadOnly("pivot", &Sprite::Pivot)
        .Doc("As fractions of the rectangle.")
        .ReadOnly("border", &Sprite::Border)
        .Doc("Left, bottom, right and top, in pixels: the edges that slicing does not stretch.")
        .ReadOnly("pixelsPerUnit", &Sprite::PixelsPerUnit);
}

void BindMaterials(Registry& registry) {
    // Without a constructor, scripts get a shader from Find or from a material's shader property.
    registry.Class<Shader>("Engine.Shader")
        .Doc("A named way of drawing. It is held and assigned; this client runs no shader programs.")
        .StaticMethod("Find", &Shader::Find)
        .Doc("The built-in resource \"Shaders/\" and the name; nil when the package has no such shader.");
    // The two constructors are overloads of one member, and Choose tells them apart by whether the
    // argument fits a shader or a material. The shader property is declared with a getter alone,
    // so another shader means another material; color and mainTexture have setters too.
    registry.Class<Material>("Engine.Material")
        .Doc(
            "A shader with values for its properties, by name. A property that was never set reads as 0, "
            "white, a zero vector, nil, a zero offset and a scale of 1.")
        .Constructor([](Ref<Shader> shader) { return Create<Material>(std::move(shader)); })
        .Constructor([](const Material& source) { return source.Copy(); })
        .Doc("For a shader, or a copy of another material with its name, shader and properties.")
        .Property("shader", &Material::UsedShader)
        .Property("color", &Material::MainColor, &Material::SetMainColor)
        .Doc("The property \"_Color\".")
        .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture)
        .Doc("The property \"_MainTex\".")
        .Method("HasProperty", &Material::HasProperty)
        .Doc("Whether the property has been set.")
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
        .Method("SetTextureScale", &Material::SetTextureScale)
        .Doc("The offset and scale of a texture property, in fractions of the texture.");
}

void BindArchives(Registry& registry) {
    // LoadAsset is declared twice to give it two forms, and lambdas are used because the name of
    // the C++ function alone could not stand for both calls. With only a name, the first form fits
    // without extra cost. With a class as well, CostOf rules the first form out, since it accepts
    // nothing but nil past a form's parameters.
    registry.Class<AssetBundle>("Engine.AssetBundle")
        .Doc(
            "An open archive. Each of its objects is made when it is first asked for, and again after it was "
            "destroyed. It stays open until it is unloaded. The game's archives belong to "
            "Game.Asset.AssetManager; unload none that it loaded.")
        .Method("Contains", &AssetBundle::Contains)
        .Doc("By an object's name or its source path.")
        .Method("LoadAsset",
                [](AssetBundle& bundle, std::string_view name) { return bundle.LoadAsset(name); })
        .Method("LoadAsset", [](AssetBundle& bundle, std::string_view name,
                                const TypeInfo& type) { return bundle.LoadAsset(name, type); })
        .Doc(
            "The object of that name or source path, of the class when one is given; nil when there is none. "
            "An object that cannot be made is logged and left out.")
        .Method("LoadAllAssets", &AssetBundle::LoadAllAssets)
        .Doc("In the archive's order.")
        .Method("Unload", &AssetBundle::Unload)
        .Doc("Closes the archive at once and, with true, destroys every object that was made from it.");
    // A static class has no instances, so its members are static and their first argument is at
    // stack index 1. Load has two forms in the same way as AssetBundle.LoadAsset.
    // UnloadUnusedAssets is wrapped in a lambda so that Runtime::Get runs at each call and not
    // once while the classes are being declared.
    registry.Static("Engine.Resources")
        .Doc(
            "The built-in resources: assets that come with the installation, found by name. The resource "
            "\"a/b\" is the package's archive \"resources/a/b.archive\". What was loaded stays until the "
            "client ends.")
        .StaticMethod("Load", [](std::string_view name) { return Resources::Load(name); })
        .StaticMethod("Load",
                      [](std::string_view name, const TypeInfo& type) { return Resources::Load(name, type); })
        .Doc(
            "The resource's first object, of the class when one is given; nil, and nothing logged, when "
            "there is none.")
        .StaticMethod("UnloadAsset", &Resources::UnloadAsset)
        .Doc("Destroys the object at once; its archive makes a new one when it is asked again.")
        .StaticMethod("UnloadUnusedAssets", [] { Runtime::Get().UnloadUnusedAssets(); })
        .Doc("Has the engine free the assets and templates that nothing holds, early in the next frame.");
}

}  // namespace

void BindAssets(Registry& registry) {
    // Nothing keeps the result of a property: each read goes through IndexInstance to the getter
    // again. A loop that indexes asset.bytes for each of 1,000 bytes would therefore copy 1,000
    // bytes 1,000 times, a million in all.
    registry.Class<TextAsset>("Engine.TextAsset")
        .Doc("The content of a file, as it was.")
        .ReadOnly("text", &TextAsset::Text)
        .Doc("The bytes as UTF-8 text, without a byte order mark.")
        .ReadOnly("bytes", &TextAsset::Bytes)
        .Doc(
            "A new copy of the whole content at every read, as text is too: read it once into a local rather "
            "than index asset.bytes in a loop. Writing to the copy leaves the asset alone.");
    // It has no members of its own, but declaring it gives it a name and a summary; otherwise it
    // would be an Opaque class.
    registry.Class<Font>("Engine.Font").Doc("A TrueType or OpenType file, for text components.");
    // Since samples counts frames, the number of channels plays no part in the duration: 88,200
    // frames at a frequency of 44,100 last 2 seconds in mono and in stereo, though stereo holds
    // 176,400 single values.
    registry.Class<AudioClip>("Engine.AudioClip")
        .Doc("Sound as data.")
        .ReadOnly("channels", &AudioClip::Channels)
        .ReadOnly("frequency", &AudioClip::Frequency)
        .Doc("Frames a second.")
        .ReadOnly("samples", &AudioClip::SampleCount)
        .Doc("Frames, that is samples per channel.")
        .ReadOnly("length", &AudioClip::Length)
        .Doc("In seconds.");
    BindTextures(registry);
    BindMaterials(registry);
    BindArchives(registry);
}

}  // namespace Binding
