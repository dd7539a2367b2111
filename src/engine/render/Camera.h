#pragma once
// A view into the world: field of view, clip distances, which layers it sees, what it clears to,
// and conversions between world points and screen pixels. Screen pixels run from the bottom-left
// corner of the window (x right, y up); a point's screen z is its distance in front of the camera.

#include "engine/render/DrawList.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine
{

class Texture;

class Camera : public Component
{
public:
    // The enabled camera flagged as main in the loaded scenes (the camera rig's), or nullptr.
    static Camera* Main();

    bool IsMain() const { return m_Main; }
    void SetMain(bool main) { m_Main = main; }

    // Vertical, in degrees.
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float NearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float distance) { m_Near = distance; }
    float FarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float distance) { m_Far = distance; }
    // Bit n set: objects on layer n are drawn.
    uint32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (m_CullingMask >> layer) & 1u; }
    CameraClear ClearFlags() const { return m_Clear; }
    void SetClearFlags(CameraClear clear) { m_Clear = clear; }
    const glm::vec4& BackgroundColour() const { return m_Background; }
    void SetBackgroundColour(const glm::vec4& colour) { m_Background = colour; }
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float Depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    // The part of the screen drawn to, in 0..1 of the screen (x, y from the bottom left, width, height).
    const glm::vec4& ViewportRect() const { return m_Rect; }
    void SetViewportRect(const glm::vec4& rect) { m_Rect = rect; }

    // A render-target texture (Texture::RenderTarget) to draw into instead of the screen, before the
    // screen's views; its whole picture is the viewport. nullptr: the screen.
    const std::shared_ptr<Texture>& TargetTexture() const { return m_Target; }
    void SetTargetTexture(std::shared_ptr<Texture> target);

    // What it draws on in pixels: the window's drawable size (1280 x 720 when headless), or its
    // target texture's size.
    glm::vec2 ScreenSize() const;
    // This camera's part of the screen, in pixels.
    glm::vec4 PixelRect() const;
    float Aspect() const;

    // These map between the world and the screen as the camera is drawn (Transform::DrawPosition).
    // x, y in pixels from the bottom left, z = distance in front of the camera along its forward
    // axis (negative behind it, where x and y come out mirrored through the centre).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the camera through a pixel (z ignored), starting on the near plane.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    // The world point at pixel (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    // OpenGL-style matrices: the view looks down -z, so our left-handed z is flipped here.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The camera-space direction through pixel (x, y), reaching depth 1 (z ignored).
    glm::vec3 ScreenToLocalDirection(const glm::vec3& screen) const;

    bool m_Main = false;
    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    CameraClear m_Clear = CameraClear::Sky;
    glm::vec4 m_Background{0.19f, 0.3f, 0.47f, 1.0f};
    float m_Depth = 0.0f;
    glm::vec4 m_Rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> m_Target;
};

} // namespace Engine
