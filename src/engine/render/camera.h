#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Engine {

class Texture;

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};  // of length 1

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor = 0, Nothing = 1 };

// Looks along its node's z axis. Cameras draw in the order of their Depth.
//
// A viewport point runs from (0, 0) at the lower left to (1, 1); a screen point is the same in pixels. The z
// of both is the distance ahead of the camera.
class Camera final : public Component {
    ENGINE_OBJECT(Camera, Component);

    // The first running camera whose object is tagged "MainCamera", or null.
    static Camera* Main();

    bool Orthographic = false;
    float OrthographicSize = 5;  // half the height of the view, in world units
    float FieldOfView = 60;      // vertical, in degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;
    float Depth = 0;
    CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    Color BackgroundColor{0, 0, 0, 1};
    int CullingMask = -1;  // a bit for each layer that it sees
    // A render target: with one, the camera draws into it instead of onto the screen.
    Ref<Texture> TargetTexture;

    Vector2 PixelSize() const;
    // What it sees at that distance, in world units.
    Vector2 ViewSizeAt(float distance) const;
    Vector3 Forward() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Starts on the near clip plane.
    Ray ScreenPointToRay(Vector2 screen) const;
    Matrix WorldToViewport() const;

    // Draws into TargetTexture now. Does nothing without one.
    void Render();

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Matrix WorldToCamera() const;
};

}  // namespace Engine
