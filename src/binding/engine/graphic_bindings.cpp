/*
 * Registers what the interface draws for scripts: canvases and their scaling, graphics, images,
 * texts and the enums that these use. BindGraphics runs one function for each group. Images and
 * texts keep part of their look in a style object, read with Style() and replaced with SetStyle();
 * StyleBinder passes its members off as properties of the component. What belongs to the component
 * itself is registered on the plain builder before StyleBinder wraps it. The strings are the names
 * that scripts use, and need not match the C++ members behind them.
 */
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
    // T follows from the builder passed in, so BindImage and BindText name no template argument.
    explicit StyleBinder(ClassBuilder<T> builder) : mBuilder(builder) {}

    // Value and Style are deduced from the member pointer: &ImageStyle::FillAmount makes Style an
    // ImageStyle. T must offer Style() and a SetStyle() that takes the whole style.
    template <class Value, class Style>
    StyleBinder& Property(std::string_view name, Value Style::*member) {
        // Both lambdas capture the member pointer by value, since they outlive this call. The
        // getter returns the member by value, so no reference into the style gets out.
        mBuilder.Property(
            name, [member](const T& self) { return self.Style().*member; },
            [member](T& self, Value value) {
                // Changes a copy and hands the whole style back, so that the component learns of
                // the change in SetStyle; writing into its style directly would go round that.
                // Setting fillAmount thus sends the present rotation, fillMethod and the rest
                // along with the one new value.
                Style style = self.Style();
                style.*member = std::move(value);
                self.SetStyle(style);
            });
        // Returning the binder keeps the rest of the chain on style members. Field, Method and the
        // like are not offered here, so they have to come before the wrapping.
        return *this;
    }

    StyleBinder& Doc(std::string_view summary) {
        mBuilder.Doc(summary);
        return *this;
    }

private:
    ClassBuilder<T> mBuilder;
};

void BindCanvas(Registry& registry) {
    using enum RenderMode;
    // The table names the values without their type thanks to using enum. Enums opened in the same
    // function must not share a value name.
    registry
        .Enum<RenderMode>("Engine.RenderMode", {{"ScreenSpaceOverlay", ScreenSpaceOverlay},
                                                {"ScreenSpaceCamera", ScreenSpaceCamera},
                                                {"WorldSpace", WorldSpace}})
        .Doc(
            "Where a root canvas draws: over everything, in front of a camera at planeDistance, or in the "
            "world.");
    // The writable properties name one member for both directions, with no setter function in
    // between. At a scaleFactor of 1.5, a width of 100 units covers 150 pixels.
    registry.Class<Canvas>("Engine.Canvas")
        .Doc(
            "Draws the graphics on and below its object: parents behind children, earlier siblings behind "
            "later ones. A root canvas, unless in world space, sizes and places its node to cover the "
            "screen. A canvas below another is part of it, or with overrideSorting takes its own place in "
            "the drawing order; the root's mode, camera and layer hold either way.")
        .Property("renderMode", &Canvas::Mode)
        .Property("worldCamera", &Canvas::WorldCamera)
        .Doc(
            "Without one, ScreenSpaceCamera is an overlay and WorldSpace takes the pointer through the main "
            "camera.")
        .Property("planeDistance", &Canvas::PlaneDistance)
        .Doc("From worldCamera, in world units; 100 at start.")
        .Property("overrideSorting", &Canvas::OverrideSorting)
        .Property("sortingLayerID", &Canvas::SortingLayer)
        .Property("sortingOrder", &Canvas::SortingOrder)
        .ReadOnly("scaleFactor", &Canvas::ScaleFactor)
        .Doc("Screen pixels for each unit of the canvas.");

    using enum ScreenMatchMode;
    registry
        .Enum<ScreenMatchMode>(
            "Engine.UI.ScreenMatchMode",
            {{"MatchWidthOrHeight", MatchWidthOrHeight}, {"Expand", Expand}, {"Shrink", Shrink}})
        .Doc(
            "How a canvas scaler fits its reference resolution to the screen: by width or height as "
            "matchWidthOrHeight says, keeping all of the reference area on the screen (Expand), or keeping "
            "the screen within it (Shrink).");
    // With a reference of 1280 by 720 and a screen of 1920 by 1440, the width asks for a scale of
    // 1.5 and the height for 2. Expand takes 1.5, so that the whole reference area fits; Shrink
    // takes 2. MatchWidthOrHeight at 0.5 gives the square root of 1.5 * 2, about 1.73. As the
    // fraction is not clamped, 2 goes past the height's scale, to 2 * 2 / 1.5, about 2.67.
    registry.Class<CanvasScaler>("Engine.UI.CanvasScaler")
        .Doc(
            "Beside a root canvas that is not in world space: scales it, so that a layout made for one "
            "resolution serves every screen. On a canvas below another it does nothing.")
        .Property("referenceResolution", &CanvasScaler::ReferenceResolution)
        .Doc("In pixels; 1280 by 720 at start. An axis below 1 counts as 1.")
        .Property("screenMatchMode", &CanvasScaler::MatchMode)
        .Doc("Expand at start.")
        .Property("matchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight)
        .Doc(
            "For MatchWidthOrHeight: 0 follows the width, 1 the height, and a fraction between blends the "
            "two "
            "scales geometrically; 0 at start. It is not clamped.");
}

void BindGraphic(Registry& registry) {
    // color, alpha and grey are written through setter functions, which is how a change to them
    // leads to a rebuild. alpha is part of color, so a later write to color replaces it.
    // SetVerticesDirty serves changes that no setter reports. A nil canvas and a depth of -1 are
    // ordinary answers that scripts have to allow for.
    registry.Class<Graphic>("Engine.UI.Graphic")
        .Doc(
            "Something that a canvas draws in the rectangle of its node, and that the pointer can hit. Its "
            "geometry is rebuilt before a frame is drawn, and only when a setter, the rectangle or the "
            "canvas's scale has changed it.")
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Doc("Multiplies what is drawn.")
        .Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha)
        .Doc("The alpha of color, clamped to 0 to 1.")
        .Property("grey", &Graphic::Grey, &Graphic::SetGrey)
        .Doc("Draws it in grey.")
        .Property("material", &Graphic::Material)
        .Doc("Its main colour multiplies what is drawn; nil is the default.")
        .Property("raycastTarget", &Graphic::RaycastTarget)
        .Doc("Whether the pointer can hit it; true at start.")
        .ReadOnly("canvas", &Graphic::GetCanvas)
        .Doc("The nearest running canvas at or above its object; nil when there is none.")
        .ReadOnly("depth", &Graphic::Depth)
        .Doc("Its place in its canvas's last frame, counted from the back; -1 before it was drawn.")
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Doc("Has its geometry rebuilt before the next frame is drawn.");
    // With several effects on one object, a later one works on the vertices as the earlier one
    // left them, so swapping two components can change the picture.
    registry.Class<MeshEffect>("Engine.UI.MeshEffect")
        .Doc(
            "Rewrites the geometry of the graphic on its object at every rebuild. Several apply in component "
            "order.")
        .Method("ModifyMesh", &MeshEffect::ModifyMesh)
        .Doc("Rewrites the vertices given; does nothing unless the effect is running.");
}

void BindImage(Registry& registry) {
    // The parentheses hold Image's own members; the calls after them go to ImageStyle. spriteKey
    // and materialKey are plain fields: an image that already has a sprite keeps it when its key
    // changes, as the asset is asked for on enabling and when it is missing. The meaning of
    // fillOrigin depends on fillMethod: 1 is right for Horizontal, top for Vertical, the upper
    // left corner for Radial90, left for Radial180 and right for Radial360. Setting fillMethod
    // leaves that number alone, so a change of method may call for a new origin.
    StyleBinder(
        registry.Class<Image>("Engine.UI.Image")
            .Doc("A sprite, or without one a rectangle of plain colour. One pixel of the sprite is one unit "
                 "of the canvas.")
            .StaticField("GetSprite", &Image::GetSprite)
            .StaticField("GetMaterial", &Image::GetMaterial)
            .Doc("GetSprite and GetMaterial are asked with the key when an image is enabled that has a key "
                 "and lacks the asset. The launch sets both to Game.Asset.AssetManager.GetUIAssemblyObject.")
            .Field("spriteKey", &Image::SpriteKey)
            .Field("materialKey", &Image::MaterialKey)
            .Doc("spriteKey and materialKey are object keys of the asset pool.")
            .Property("sprite", &Image::CurrentSprite, &Image::SetSprite)
            .Property("spritePadding", &Image::SpritePadding)
            .Doc("Left, bottom, right and top, on top of the sprite's own padding; it shows with the next "
                 "rebuild.")
            .Method("SetNativeSize", &Image::SetNativeSize)
            .Doc("Gives the rectangle the size of the sprite."))
        .Property("type", &ImageStyle::Type)
        .Property("rotation", &ImageStyle::Rotation)
        .Property("preserveAspect", &ImageStyle::PreserveAspect)
        .Doc("For Simple and Filled images.")
        .Property("useSpriteMesh", &ImageStyle::UseSpriteMesh)
        .Doc("For Simple images: the sprite's own quad, which is never rotated.")
        .Property("fillCenter", &ImageStyle::FillCenter)
        .Doc("For Sliced and Tiled images; true at start.")
        .Property("fillMethod", &ImageStyle::Method)
        .Property("fillOrigin", &ImageStyle::FillOrigin)
        .Doc(
            "Where the fill starts, from 0. Horizontal: left, right. Vertical: bottom, top. Radial90: the "
            "corners clockwise from the lower left. Radial180: bottom, left, top, right. Radial360: bottom, "
            "right, top, left.")
        .Property("fillClockwise", &ImageStyle::FillClockwise)
        .Property("fillAmount", &ImageStyle::FillAmount)
        .Doc("From 0 to 1, clamped.");

    using enum ImageType;
    using enum ImageRotation;
    using enum FillMethod;
    // The three enums of an image are opened together, which works because their value names are
    // all distinct. A new value must not repeat a name from the other two.
    registry
        .Enum<ImageType>("Engine.UI.Image.Type", {{"Simple", Simple},
                                                  {"Sliced", Sliced},
                                                  {"Tiled", Tiled},
                                                  {"Filled", Filled},
                                                  {"Mirror", Mirror}})
        .Doc(
            "How an image lays its sprite into its rectangle: stretched, sliced by its borders, tiled, "
            "filled to fillAmount, or repeated in mirror images as its rotation says.");
    // For a Simple image, Rotation90 puts the sprite's top at the right. For a Mirror image the
    // values no longer mean angles, so changing type also changes what the stored rotation does.
    registry
        .Enum<ImageRotation>("Engine.UI.Image.Rotation", {{"None", None},
                                                          {"Rotation90", Rotation90},
                                                          {"Rotation180", Rotation180},
                                                          {"Rotation270", Rotation270},
                                                          {"FlipHorizontal", FlipHorizontal},
                                                          {"FlipVertical", FlipVertical}})
        .Doc(
            "Turns a Simple image clockwise or flips it. For a Mirror image it says how the picture is "
            "repeated: Rotation90 and FlipHorizontal side by side, Rotation180 and FlipVertical one above "
            "the other, and Rotation270 in four quarters.");
    // At a fillAmount of 0.25, Horizontal shows a quarter of the width, and Radial360 a quarter
    // turn round the centre from the side that fillOrigin names.
    registry
        .Enum<FillMethod>("Engine.UI.Image.FillMethod", {{"Horizontal", Horizontal},
                                                         {"Vertical", Vertical},
                                                         {"Radial90", Radial90},
                                                         {"Radial180", Radial180},
                                                         {"Radial360", Radial360}})
        .Doc(
            "How a Filled image grows with its fill amount: from a side, or round a corner, an edge or the "
            "centre.");
}

void BindText(Registry& registry) {
    // Scripts reach a text's event through GraphicUpdateCompletedCall. As it is raised after the
    // rebuild, a listener can read VisibleLines for the new geometry.
    registry.Event<TextUpdateCompleteEvent>("Engine.UI.TextUpdateCompleteEvent")
        .Doc("Raised after every rebuild of a text's geometry.");
    // langId is a plain field, and writing it leaves the text as it is, because GetLanguage is
    // asked when a text is made or copied. preferredHeight depends on the present width, so the
    // width has to be set before it is read. A fontSize of 400 reads back as 400 and is drawn at
    // 300. Best fit has the same upper bound: with resizeTextMaxSize at 400 the search begins at
    // 300, and with the starting values it goes from 40 down to 10.
    StyleBinder(registry.Class<Text>("Engine.UI.Text")
                    .Doc("A text that a canvas draws with a font, in its node's rectangle.")
                    .StaticField("GetFont", &Text::GetFont)
                    .Doc("Asked with the key when a text is enabled that has a key and no font. The launch "
                         "sets it to Game.Asset.AssetManager.GetUIAssemblyObject.")
                    .StaticField("GetLanguage", &Text::GetLanguage)
                    .Doc("Asked with the langId, and its answer set as the text, when a text with a langId "
                         "is made from a template or copied by Instantiate; not when a text is read, nor "
                         "when the language changes. Nil sets the empty text; a langId of 0 asks nothing.")
                    .Field("fontKey", &Text::FontKey)
                    .Doc("An object key of the asset pool.")
                    .Field("langId", &Text::LangId)
                    .Property("text", &Text::GetText, &Text::SetText)
                    .Property("GraphicUpdateCompletedCall", &Text::GraphicUpdateCompletedCall)
                    .Doc("Raised after every rebuild of its geometry.")
                    .ReadOnly("VisibleLines", &Text::VisibleLines)
                    .Doc("Of the last rebuild.")
                    .ReadOnly("preferredWidth", &Text::PreferredWidth)
                    .ReadOnly("preferredHeight", &Text::PreferredHeight)
                    .Doc("What the text needs to be shown whole: its width without wrapping, and its height "
                         "when wrapped at its present width."))
        .Property("font", &FontData::Font)
        .Doc("What it lacks comes from the system's fonts.")
        .Property("fontSize", &FontData::FontSize)
        .Doc("Drawn at a size from 1 to 300, whatever is set; it reads back as set.")
        .Property("alignment", &FontData::Alignment)
        .Property("lineSpacing", &FontData::LineSpacing)
        .Doc("In lines; 1 at start.")
        .Property("supportRichText", &FontData::RichText)
        .Doc("Reads <color=#RRGGBB>...</color>, also with alpha or a colour's name; true at start.")
        .Property("horizontalOverflow", &FontData::HorizontalOverflow)
        .Property("verticalOverflow", &FontData::VerticalOverflow)
        .Property("enbaleBestFit", &FontData::EnableBestFit)
        .Doc(
            "In place of fontSize: the largest size from resizeTextMaxSize (40), at most 300, down to "
            "resizeTextMinSize (10) that shows every character, or the least when none does. With "
            "resizeTextMaxSize below resizeTextMinSize nothing is drawn.")
        .Property("resizeTextMinSize", &FontData::MinSize)
        .Property("resizeTextMaxSize", &FontData::MaxSize);

    using enum TextAnchor;
    registry
        .Enum<TextAnchor>("Engine.TextAnchor", {{"UpperLeft", UpperLeft},
                                                {"UpperCenter", UpperCenter},
                                                {"UpperRight", UpperRight},
                                                {"MiddleLeft", MiddleLeft},
                                                {"MiddleCenter", MiddleCenter},
                                                {"MiddleRight", MiddleRight},
                                                {"LowerLeft", LowerLeft},
                                                {"LowerCenter", LowerCenter},
                                                {"LowerRight", LowerRight}})
        .Doc("Where a text sits in its rectangle.");
    // Both wrap modes have a value called Overflow, so opening the two with using enum would make
    // that name clash; hence the full names here.
    registry
        .Enum<HorizontalWrapMode>("Engine.HorizontalWrapMode", {{"Wrap", HorizontalWrapMode::Wrap},
                                                                {"Overflow", HorizontalWrapMode::Overflow}})
        .Doc("Whether a text wraps at the width of its rectangle or runs beyond it.");
    // The two modes act together: wrapping at a smaller width makes more lines, and with Truncate
    // those that no longer fit are not shown.
    registry
        .Enum<VerticalWrapMode>("Engine.VerticalWrapMode", {{"Truncate", VerticalWrapMode::Truncate},
                                                            {"Overflow", VerticalWrapMode::Overflow}})
        .Doc("Whether the lines of a text that do not fit in its rectangle are left out or shown.");
}

}  // namespace

void BindGraphics(Registry& registry) {
    BindCanvas(registry);
    BindGraphic(registry);
    BindImage(registry);
    BindText(registry);
}

}  // namespace Binding
