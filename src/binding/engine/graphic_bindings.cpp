#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/assets/font.h"
#include "engine/assets/material.h"
#include "engine/assets/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Binding {
namespace {

using namespace Engine;

// Offers members of a component's Style() as properties of the component itself.
template <class T>
class StyleBinder {
public:
    explicit StyleBinder(ClassBuilder<T> builder) : mBuilder(builder) {}

    template <class Value, class Style>
    StyleBinder& Property(std::string_view name, Value Style::*member) {
        mBuilder.Property(
            name, [member](const T& self) { return self.Style().*member; },
            [member](T& self, Value value) {
                Style style = self.Style();
                style.*member = std::move(value);
                self.SetStyle(style);
            });
        return *this;
    }

private:
    ClassBuilder<T> mBuilder;
};

void BindCanvas(Registry& registry) {
    using enum RenderMode;
    registry.Enum<RenderMode>("Engine.RenderMode", {{"ScreenSpaceOverlay", ScreenSpaceOverlay},
                                                    {"ScreenSpaceCamera", ScreenSpaceCamera},
                                                    {"WorldSpace", WorldSpace}});
    registry.Class<Canvas>("Engine.Canvas")
        .Property("renderMode", &Canvas::Mode)
        .Property("worldCamera", &Canvas::WorldCamera)
        .Property("planeDistance", &Canvas::PlaneDistance)
        .Property("overrideSorting", &Canvas::OverrideSorting)
        .Property("sortingLayerID", &Canvas::SortingLayer)
        .Property("sortingOrder", &Canvas::SortingOrder)
        .ReadOnly("scaleFactor", &Canvas::ScaleFactor);

    using enum ScreenMatchMode;
    registry.Enum<ScreenMatchMode>(
        "Engine.UI.ScreenMatchMode",
        {{"MatchWidthOrHeight", MatchWidthOrHeight}, {"Expand", Expand}, {"Shrink", Shrink}});
    registry.Class<CanvasScaler>("Engine.UI.CanvasScaler")
        .Property("referenceResolution", &CanvasScaler::ReferenceResolution)
        .Property("screenMatchMode", &CanvasScaler::MatchMode)
        .Property("matchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight);
}

void BindGraphic(Registry& registry) {
    registry.Class<Graphic>("Engine.UI.Graphic")
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha)
        .Property("grey", &Graphic::Grey, &Graphic::SetGrey)
        .Property("material", &Graphic::Material)
        .Property("raycastTarget", &Graphic::RaycastTarget)
        .ReadOnly("canvas", &Graphic::GetCanvas)
        .ReadOnly("depth", &Graphic::Depth)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty);
    registry.Class<MeshEffect>("Engine.UI.MeshEffect").Method("ModifyMesh", &MeshEffect::ModifyMesh);
}

void BindImage(Registry& registry) {
    StyleBinder(registry.Class<Image>("Engine.UI.Image")
                    .StaticField("GetSprite", &Image::GetSprite)
                    .StaticField("GetMaterial", &Image::GetMaterial)
                    .Field("spriteKey", &Image::SpriteKey)
                    .Field("materialKey", &Image::MaterialKey)
                    .Property("sprite", &Image::CurrentSprite, &Image::SetSprite)
                    .Property("spritePadding", &Image::SpritePadding)
                    .Method("SetNativeSize", &Image::SetNativeSize))
        .Property("type", &ImageStyle::Type)
        .Property("rotation", &ImageStyle::Rotation)
        .Property("preserveAspect", &ImageStyle::PreserveAspect)
        .Property("useSpriteMesh", &ImageStyle::UseSpriteMesh)
        .Property("fillCenter", &ImageStyle::FillCenter)
        .Property("fillMethod", &ImageStyle::Method)
        .Property("fillOrigin", &ImageStyle::FillOrigin)
        .Property("fillClockwise", &ImageStyle::FillClockwise)
        .Property("fillAmount", &ImageStyle::FillAmount);

    using enum ImageType;
    using enum ImageRotation;
    using enum FillMethod;
    registry.Enum<ImageType>(
        "Engine.UI.Image.Type",
        {{"Simple", Simple}, {"Sliced", Sliced}, {"Tiled", Tiled}, {"Filled", Filled}, {"Mirror", Mirror}});
    registry.Enum<ImageRotation>("Engine.UI.Image.Rotation", {{"None", None},
                                                              {"Rotation90", Rotation90},
                                                              {"Rotation180", Rotation180},
                                                              {"Rotation270", Rotation270},
                                                              {"FlipHorizontal", FlipHorizontal},
                                                              {"FlipVertical", FlipVertical}});
    registry.Enum<FillMethod>("Engine.UI.Image.FillMethod", {{"Horizontal", Horizontal},
                                                             {"Vertical", Vertical},
                                                             {"Radial90", Radial90},
                                                             {"Radial180", Radial180},
                                                             {"Radial360", Radial360}});
}

void BindText(Registry& registry) {
    registry.Event<TextUpdateCompleteEvent>("Engine.UI.TextUpdateCompleteEvent");
    StyleBinder(registry.Class<Text>("Engine.UI.Text")
                    .StaticField("GetFont", &Text::GetFont)
                    .StaticField("GetLanguage", &Text::GetLanguage)
                    .Field("fontKey", &Text::FontKey)
                    .Field("langId", &Text::LangId)
                    .Property("text", &Text::GetText, &Text::SetText)
                    .Property("GraphicUpdateCompletedCall", &Text::GraphicUpdateCompletedCall)
                    .ReadOnly("VisibleLines", &Text::VisibleLines)
                    .ReadOnly("preferredWidth", &Text::PreferredWidth)
                    .ReadOnly("preferredHeight", &Text::PreferredHeight))
        .Property("font", &FontData::Font)
        .Property("fontSize", &FontData::FontSize)
        .Property("alignment", &FontData::Alignment)
        .Property("lineSpacing", &FontData::LineSpacing)
        .Property("supportRichText", &FontData::RichText)
        .Property("horizontalOverflow", &FontData::HorizontalOverflow)
        .Property("verticalOverflow", &FontData::VerticalOverflow)
        .Property("enbaleBestFit", &FontData::EnableBestFit)
        .Property("resizeTextMinSize", &FontData::MinSize)
        .Property("resizeTextMaxSize", &FontData::MaxSize);

    using enum TextAnchor;
    registry.Enum<TextAnchor>("Engine.TextAnchor", {{"UpperLeft", UpperLeft},
                                                    {"UpperCenter", UpperCenter},
                                                    {"UpperRight", UpperRight},
                                                    {"MiddleLeft", MiddleLeft},
                                                    {"MiddleCenter", MiddleCenter},
                                                    {"MiddleRight", MiddleRight},
                                                    {"LowerLeft", LowerLeft},
                                                    {"LowerCenter", LowerCenter},
                                                    {"LowerRight", LowerRight}});
    registry.Enum<HorizontalWrapMode>(
        "Engine.HorizontalWrapMode",
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    registry.Enum<VerticalWrapMode>("Engine.VerticalWrapMode", {{"Truncate", VerticalWrapMode::Truncate},
                                                                {"Overflow", VerticalWrapMode::Overflow}});
}

}  // namespace

void BindGraphics(Registry& registry) {
    BindCanvas(registry);
    BindGraphic(registry);
    BindImage(registry);
    BindText(registry);
}

}  // namespace Binding
