/*
 * Gives scripts their names for cameras, rays, interface vertices and the pointer, each tied to an
 * engine member or a small lambda. BindRendering hands one Registry to three helpers, which add
 * entries to it and keep nothing themselves. In a chain, a Doc or Defaults call belongs to
 * whatever was registered just before it, so the order of the calls carries meaning. The lambdas
 * run when a script uses the member, not while the bindings are made.
 */
#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/assets/texture.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/vertex_helper.h"

namespace Binding {
namespace {

using namespace Engine;

void BindCamera(Registry& registry) {
    registry
        .Enum<CameraClearFlags>("Engine.CameraClearFlags", {{"SolidColor", CameraClearFlags::SolidColor},
                                                            {"Nothing", CameraClearFlags::Nothing}})
        .Doc("What a camera draws over before its picture: its background colour, or nothing.");
    // Both parts are read-only to scripts, which keeps the direction at length 1. GetPoint's
    // distance depends on that: GetPoint(3) lies 3 units from the origin.
    registry.ValueType<Ray>("Engine.Ray")
        .Doc("A half-line from an origin in a direction.")
        .ReadOnly("origin", &Ray::origin)
        .ReadOnly("direction", &Ray::direction)
        .Doc("Of length 1.")
        .Method("GetPoint", &Ray::GetPoint)
        .Doc("The point at that distance from the origin.");
    // Most properties name a single engine member, so a script's value reaches it without a range
    // check here. As an example of the spaces, on a 1920 by 1080 screen the viewport point (0.5,
    // 0.5, 10) is the screen point (960, 540, 10), 10 units ahead of the camera. An
    // orthographicSize of 5 shows 10 world units from bottom to top.
    registry.Class<Camera>("Engine.Camera")
        .Doc(
            "Looks along its node's z axis; cameras draw in the order of their depth. A viewport point runs "
            "from (0, 0) at the lower left to (1, 1), a screen point is the same in pixels, and the z of "
            "both is the distance ahead of the camera.")
        .StaticReadOnly("main", &Camera::Main)
        .Doc("The first running camera whose object is tagged \"MainCamera\"; nil when there is none.")
        .Property("orthographic", &Camera::Orthographic)
        .Property("orthographicSize", &Camera::OrthographicSize)
        .Doc("Half the height of the view, in world units; 5 at start.")
        .Property("fieldOfView", &Camera::FieldOfView)
        .Doc("Vertical, in degrees; 60 at start.")
        .Property("nearClipPlane", &Camera::NearClipPlane)
        .Property("farClipPlane", &Camera::FarClipPlane)
        .Property("depth", &Camera::Depth)
        .Property("clearFlags", &Camera::ClearFlags)
        .Property("backgroundColor", &Camera::BackgroundColor)
        .Property("cullingMask", &Camera::CullingMask)
        .Doc("A bit for each layer that it sees; all at start.")
        .Property("targetTexture", &Camera::TargetTexture)
        .Doc("With one, the camera draws into it instead of onto the screen.")
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ScreenPointToRay",
                [](const Camera& camera, Vector3 screen) { return camera.ScreenPointToRay(Vector2(screen)); })
        .Doc("The ray through a screen point in pixels, from the near clip plane; z is ignored.")
        .Method("Render", &Camera::Render)
        .Doc("Draws into targetTexture now; does nothing without one.");
}

void BindVertices(Registry& registry) {
    using Byte = std::uint8_t;
    // One default for four parameters fills the last of them: Color32(255, 128, 0) becomes (255,
    // 128, 0, 255), while the three colour channels must be given.
    registry.ValueType<Color32>("Engine.Color32")
        .Doc("A colour of four channels from 0 to 255.")
        .Constructor([](Byte r, Byte g, Byte b, Byte a) {
            // Filled by position, so this relies on Color32 taking its channels in the order r, g,
            // b, a.
            return Color32{r, g, b, a};
        })
        .Defaults(255)
        .Doc("Alpha may be left out: 255.")
        .Field("r", &Color32::r)
        .Field("g", &Color32::g)
        .Field("b", &Color32::b)
        .Field("a", &Color32::a);
    registry.ValueType<UIVertex>("Engine.UIVertex")
        .Doc(
            "One corner of an interface triangle. Texture coordinates count from the lower left corner of a "
            "texture.")
        .Constructor([] { return UIVertex(); })
        .Doc("At the origin, white and opaque, with texture coordinates 0.")
        .Field("position", &UIVertex::position)
        .Doc("In the space of the graphic's node.")
        .Field("color", &UIVertex::color)
        .Field("uv0", &UIVertex::uv0)
        .Field("uv1", &UIVertex::uv1)
        .Doc(
            "A second pair of coordinates; a y above 0.5 on the first vertex of a triangle draws that "
            "triangle "
            "in grey.");
    // A quad is two triangles and so takes six entries in vertices. Changing an entry of a list
    // just read alters the copy; the change counts once the whole list is assigned back.
    // SetUIVertexUv1 with a y of 1 turns the whole graphic grey, since the first vertex of each
    // triangle then has a y above 0.5.
    registry.Class<VertexHelper>("Engine.UI.VertexHelper")
        .Doc("The geometry of a graphic while a mesh effect builds it, in the space of the graphic's node.")
        .Constructor<>()
        .Property("vertices", &VertexHelper::Vertices)
        .Doc("Three vertices for each triangle; a copy at every read, so change the list and set it whole.")
        .Method("SetUIVertexUv1", &VertexHelper::SetUIVertexUv1)
        .Doc("Sets uv1 of every vertex.");
}

void BindInput(Registry& registry) {
    registry
        .Enum<PointerButton>("Engine.PointerButton", {{"Left", PointerButton::Left},
                                                      {"Right", PointerButton::Right},
                                                      {"Middle", PointerButton::Middle}})
        .Doc("A mouse button; a finger counts as Left.");
    // Input::Get() is called again at each read, so a script sees the current state and not that
    // of binding time. A position of (0, 0, 0) can mean either no pointer or one exactly in the
    // lower left corner; the value alone cannot tell them apart.
    registry.Static("Engine.Input")
        .Doc("The pointer, as this frame sees it.")
        .StaticReadOnly("touchCount", [] { return Input::Get().TouchCount(); })
        .Doc("1 while the left button or a finger is down, else 0.")
        .StaticReadOnly("mousePosition",
                        [] { return Vector3(Input::Get().Position().value_or(Vector2(0)), 0); })
        .Doc(
            "In pixels from the lower left corner of the screen, with z 0; zero while there is no pointer on "
            "the screen.");
}

}  // namespace

// The helpers sit in an unnamed namespace and cannot be called from another source file, so a new
// one takes effect only once it is called here.
void BindRendering(Registry& registry) {
    BindCamera(registry);
    BindVertices(registry);
    BindInput(registry);
}

}  // namespace Binding
