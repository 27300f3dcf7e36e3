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
    registry.Enum<CameraClearFlags>("Engine.CameraClearFlags", {{"SolidColor", CameraClearFlags::SolidColor},
                                                                {"Nothing", CameraClearFlags::Nothing}});
    registry.ValueType<Ray>("Engine.Ray")
        .ReadOnly("origin", &Ray::origin)
        .ReadOnly("direction", &Ray::direction)
        .Method("GetPoint", &Ray::GetPoint);
    registry.Class<Camera>("Engine.Camera")
        .StaticReadOnly("main", &Camera::Main)
        .Property("orthographic", &Camera::Orthographic)
        .Property("orthographicSize", &Camera::OrthographicSize)
        .Property("fieldOfView", &Camera::FieldOfView)
        .Property("nearClipPlane", &Camera::NearClipPlane)
        .Property("farClipPlane", &Camera::FarClipPlane)
        .Property("depth", &Camera::Depth)
        .Property("clearFlags", &Camera::ClearFlags)
        .Property("backgroundColor", &Camera::BackgroundColor)
        .Property("cullingMask", &Camera::CullingMask)
        .Property("targetTexture", &Camera::TargetTexture)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ScreenPointToRay",
                [](const Camera& camera, Vector3 screen) { return camera.ScreenPointToRay(Vector2(screen)); })
        .Method("Render", &Camera::Render);
}

void BindVertices(Registry& registry) {
    using Byte = std::uint8_t;
    registry.ValueType<Color32>("Engine.Color32")
        .Constructor([](Byte r, Byte g, Byte b, Byte a) {
            return Color32{r, g, b, a};
        })
        .Defaults(255)
        .Field("r", &Color32::r)
        .Field("g", &Color32::g)
        .Field("b", &Color32::b)
        .Field("a", &Color32::a);
    registry.ValueType<UIVertex>("Engine.UIVertex")
        .Constructor([] { return UIVertex(); })
        .Field("position", &UIVertex::position)
        .Field("color", &UIVertex::color)
        .Field("uv0", &UIVertex::uv0)
        .Field("uv1", &UIVertex::uv1);
    registry.Class<VertexHelper>("Engine.UI.VertexHelper")
        .Constructor<>()
        .Property("vertices", &VertexHelper::Vertices)
        .Method("SetUIVertexUv1", &VertexHelper::SetUIVertexUv1);
}

void BindInput(Registry& registry) {
    registry.Enum<PointerButton>(
        "Engine.PointerButton",
        {{"Left", PointerButton::Left}, {"Right", PointerButton::Right}, {"Middle", PointerButton::Middle}});
    registry.Static("Engine.Input")
        .StaticReadOnly("touchCount", [] { return Input::Get().TouchCount(); })
        .StaticReadOnly("mousePosition",
                        [] { return Vector3(Input::Get().Position().value_or(Vector2(0)), 0); });
}

}  // namespace

void BindRendering(Registry& registry) {
    BindCamera(registry);
    BindVertices(registry);
    BindInput(registry);
}

}  // namespace Binding
