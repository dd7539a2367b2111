/*
 * Finds the main camera and converts between world points, screen pixels and OpenGL matrices. The
 * conversions share two inputs: the transform's draw pose and PixelRect, which is the whole target
 * texture or the viewport's share of the screen. Camera space keeps z pointing forward until
 * ViewMatrix flips it. Cameras join a list on creation and leave it on destruction, and Main
 * searches that list instead of the scene.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <vector>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{

namespace
{

constexpr glm::vec2 HeadlessScreen{1280.0f, 720.0f};

// The cameras of the current runtime in the order they were made. Labels and bubbles ask for the
// main camera every frame until there is one; looking through these instead of the whole scene
// keeps that from costing every character a walk over every other.
std::vector<Camera*>& LiveCameras()
{
    static std::vector<Camera*> cameras;
    static uint64_t generation = 0;
    const uint64_t current = Runtime::Current().Generation();
    // A different generation means another runtime is current, so pointers kept from the previous
    // one are dropped before they can be followed.
    if (generation != current)
    {
        cameras.clear();
        generation = current;
    }
    return cameras;
}

// Width over height of a pixel rectangle (x, y, width, height); 1 for an empty one.
float AspectOf(const glm::vec4& rect)
{
    return rect.w > 0.0f ? rect.z / rect.w : 1.0f;
}

} // namespace

Camera* Camera::Main()
{
    // Must come before LiveCameras, which asks the current runtime for its generation.
    if (!Runtime::Exists())
    {
        return nullptr;
    }
    // When several cameras qualify, the one created first wins.
    for (Camera* camera : LiveCameras())
    {
        if (camera->Enabled() && camera->IsMain() && camera->Owner().ActiveInHierarchy())
        {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnCreate()
{
    LiveCameras().push_back(this);
}

void Camera::OnDestroy()
{
    std::erase(LiveCameras(), this);
}

void Camera::SetTargetTexture(std::shared_ptr<Texture> target)
{
    // A texture that is not a render target is treated like nullptr, which puts the camera back on
    // the screen.
    m_Target = target && target->IsRenderTarget() ? std::move(target) : nullptr;
}

glm::vec2 Camera::ScreenSize() const
{
    if (m_Target)
    {
        return glm::vec2(static_cast<float>(m_Target->Width()), static_cast<float>(m_Target->Height()));
    }
    if (RenderSystem* render = RenderSystem::Find())
    {
        glm::ivec2 size = render->ScreenSize();
        return glm::vec2(static_cast<float>(size.x), static_cast<float>(size.y));
    }
    return HeadlessScreen;
}

glm::vec4 Camera::PixelRect() const
{
    if (m_Target)
    {
        return glm::vec4(0.0f, 0.0f, static_cast<float>(m_Target->Width()), static_cast<float>(m_Target->Height()));
    }
    glm::vec2 screen = ScreenSize();
    return glm::vec4(m_Rect.x * screen.x, m_Rect.y * screen.y, m_Rect.z * screen.x, m_Rect.w * screen.y);
}

float Camera::Aspect() const
{
    return AspectOf(PixelRect());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    const Transform& transform = GetTransform();
    // Undoing position and then rotation gives camera space; the object's scale plays no part.
    glm::vec3 local = glm::inverse(transform.DrawRotation()) * (world - transform.DrawPosition());
    float tanHalf = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    glm::vec4 rect = PixelRect();
    float aspect = AspectOf(rect);
    // On the camera plane itself the projection is undefined; a tiny depth keeps it finite.
    float depth = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    float ndcX = local.x / (depth * tanHalf * aspect);
    float ndcY = local.y / (depth * tanHalf);
    // With a 60 degree field of view on 1280 x 720, local (0, 2.887, 5) has ndcY 1 and lands at
    // (640, 720, 5). The z returned is the real distance, not the adjusted depth.
    return glm::vec3(rect.x + (ndcX + 1.0f) * 0.5f * rect.z, rect.y + (ndcY + 1.0f) * 0.5f * rect.w, local.z);
}

glm::vec3 Camera::ScreenToLocalDirection(const glm::vec3& screen) const
{
    glm::vec4 rect = PixelRect();
    float tanHalf = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    // A rectangle without width or height yields 0, the centre direction, instead of dividing by
    // zero.
    float ndcX = rect.z > 0.0f ? (screen.x - rect.x) / rect.z * 2.0f - 1.0f : 0.0f;
    float ndcY = rect.w > 0.0f ? (screen.y - rect.y) / rect.w * 2.0f - 1.0f : 0.0f;
    // Left unnormalised on purpose of its z of 1: multiplying by a distance reaches exactly that
    // depth along the forward axis.
    return glm::vec3(ndcX * tanHalf * AspectOf(rect), ndcY * tanHalf, 1.0f);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const
{
    const Transform& transform = GetTransform();
    glm::vec3 local = ScreenToLocalDirection(screen);
    glm::quat rotation = transform.DrawRotation();
    Ray ray;
    // Scaling by the near distance before normalising puts the origin on the near plane for
    // off-centre pixels too.
    ray.Origin = transform.DrawPosition() + rotation * (local * m_Near);
    ray.Direction = glm::normalize(rotation * local);
    return ray;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    const Transform& transform = GetTransform();
    return transform.DrawPosition() + transform.DrawRotation() * (ScreenToLocalDirection(screen) * screen.z);
}

glm::mat4 Camera::ViewMatrix() const
{
    const Transform& transform = GetTransform();
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform.DrawPosition()) * glm::mat4_cast(transform.DrawRotation());
    glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // The flip applies last, in camera space: a point 5 in front ends up at z = -5.
    return flipZ * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return glm::perspective(glm::radians(m_FieldOfView), Aspect(), m_Near, m_Far);
}

} // namespace Engine
