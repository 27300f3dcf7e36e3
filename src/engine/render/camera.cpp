/*
 * Converts between world, viewport and screen points, and keeps the list of running cameras that
 * Main searches. The conversions rest on ViewSizeAt, which gives the extent of the view at a
 * distance, and on the node's position and rotation. Screen points go through viewport points,
 * scaled by PixelSize, so a target texture changes the result just as the screen's size does.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/texture.h"
#include "engine/render/rendering.h"
#include "engine/render/running.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Engine {

Camera* Camera::Main() {
    for (Camera* camera : Running<Camera>()) {
        if (camera->Owner().Tag == "MainCamera")
            return camera;
    }
    return nullptr;
}

Vector2 Camera::PixelSize() const {
    if (TargetTexture)
        return Vector2(TargetTexture->Width(), TargetTexture->Height());
    const ScreenSettings& screen = Runtime::Get().Screen;
    return Vector2(screen.Width, screen.Height);
}

// With a field of view of 60 degrees, distance 10 gives a height of 2 * 10 * tan(30°), about
// 11.55, and on 1920 by 1080 pixels a width of about 20.5. An orthographic size of 5 gives a
// height of 10 at any distance.
Vector2 Camera::ViewSizeAt(float distance) const {
    const float height =
        2 * (Orthographic ? OrthographicSize : distance * std::tan(glm::radians(FieldOfView / 2)));
    const Vector2 pixels = PixelSize();
    return {height * pixels.x / pixels.y, height};
}

Vector3 Camera::Forward() const {
    return Node().Rotation() * Vector3(0, 0, 1);
}

// A camera takes no notice of its node's scale.
Matrix Camera::WorldToCamera() const {
    return glm::translate(glm::mat4_cast(glm::inverse(Node().Rotation())), -Node().Position());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 seen = MultiplyPoint(WorldToCamera(), world);
    const Vector2 view = ViewSizeAt(seen.z);
    // In perspective the view has no height at distance 0, and the test avoids dividing by it. The
    // x and y are then 0, while z is still reported.
    return {view.y == 0 ? Vector2(0) : Vector2(seen) / view + 0.5f, seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 seen((Vector2(viewport) - 0.5f) * ViewSizeAt(viewport.z), viewport.z);
    return Node().Position() + Node().Rotation() * seen;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToViewportPoint(world) * Vector3(PixelSize(), 1);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(screen / Vector3(PixelSize(), 1));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // The sideways offset for each unit ahead: zero at the middle of the screen, where the ray
    // runs along Forward. Orthographic rays are all parallel and differ only in origin.
    const Vector2 slope = Orthographic ? Vector2(0) : (screen / PixelSize() - 0.5f) * ViewSizeAt(1);
    return {ScreenToWorldPoint({screen, NearClipPlane}),
            Node().Rotation() * glm::normalize(Vector3(slope, 1))};
}

Matrix Camera::WorldToViewport() const {
    // The extent at distance 1, times the near distance, gives the edges that frustumLH_ZO expects
    // on the near plane. An orthographic view ignores the distance, so its half size is used as it
    // is.
    const Vector2 half = ViewSizeAt(1) / 2.0f;
    const Matrix projection =
        Orthographic
            ? glm::orthoLH_ZO(-half.x, half.x, -half.y, half.y, NearClipPlane, FarClipPlane)
            : glm::frustumLH_ZO(-half.x * NearClipPlane, half.x * NearClipPlane, -half.y * NearClipPlane,
                                half.y * NearClipPlane, NearClipPlane, FarClipPlane);
    // Moves x and y from the projection's -1 to 1 into 0 to 1: -1 * 0.5 + 0.5 is 0, and 1 * 0.5 +
    // 0.5 is 1. Depth already runs from 0 to 1.
    return glm::scale(glm::translate(Matrix(1), {0.5f, 0.5f, 0}), {0.5f, 0.5f, 1}) * projection *
           WorldToCamera();
}

void Camera::Render() {
    Rendering::Get().Prepare();
    if (TargetTexture)
        Rendering::Get().PaintTarget(*this);
}

void Camera::Describe(Fields& fields) {
    fields("orthographic", Orthographic);
    fields("orthographicSize", OrthographicSize);
    fields("fieldOfView", FieldOfView);
    fields("nearClipPlane", NearClipPlane);
    fields("farClipPlane", FarClipPlane);
    fields("depth", Depth);
    fields.Choice("clearFlags", ClearFlags, {"SolidColor", "Nothing"});
    fields("backgroundColor", BackgroundColor);
    fields("cullingMask", CullingMask);
}

void Camera::OnEnable() {
    Rendering::Get();  // nothing is composed until it exists
    Running<Camera>().push_back(this);
}

void Camera::OnDisable() {
    // The list holds plain pointers, so a camera has to leave it here or Main could return one
    // that no longer runs.
    std::erase(Running<Camera>(), this);
}

}  // namespace Engine
