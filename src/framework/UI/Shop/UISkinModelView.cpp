#include "framework/UI/Shop/UISkinModelView.h"

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "kitbase/Utils/LayerManager.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace Framework::UI::Shop
{
namespace
{
constexpr float FieldOfView = 30.0f;
// The standard figure with a tall hat, and a little air around it.
constexpr float FramedHalfHeight = 1.18f;
// Arms, tails and capes: the widest skins with a little air.
constexpr float FramedHalfWidth = 0.66f;
constexpr float LookHeight = 0.98f;
// The camera stands this far round from the sun, so the model's front is lit and its side shaded.
constexpr float SunOffsetDegrees = 35.0f;
} // namespace

Engine::Transform* UISkinModelView::Container() const
{
    Engine::SceneObject* container = m_Container.Get();
    return container ? &container->GetTransform() : nullptr;
}

void UISkinModelView::OnCreate()
{
    m_Image = GetComponent<Engine::UIImage>();
    if (!m_Image)
    {
        m_Image = &Owner().AddComponent<Engine::UIImage>();
    }
    m_Image.Get()->SetColour({1.0f, 1.0f, 1.0f, 0.0f});
    m_Image.Get()->SetRaycastTarget(false);
    BuildStudio();
}

void UISkinModelView::BuildStudio()
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::SceneObject& studio = runtime.CreateObject(Owner().Name() + "Studio");
    studio.GetTransform().SetPosition(m_StudioPosition);
    Engine::SceneObject& container = Engine::SceneObject::Create("Model", studio.GetTransform());
    Engine::SceneObject& eye = Engine::SceneObject::Create("Camera", studio.GetTransform());
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.SetMain(false);
    camera.SetCullingMask(1u << Kitbase::LayerManager::UILayer);
    camera.SetClearFlags(Engine::CameraClear::SolidColour);
    camera.SetBackgroundColour({0.0f, 0.0f, 0.0f, 0.0f});
    camera.SetFieldOfView(FieldOfView);
    camera.SetNearClipPlane(0.5f);
    // Without a picture to draw into it would draw over the screen.
    camera.SetEnabled(false);
    m_Studio = &studio;
    m_Container = &container;
    m_Camera = &camera;
    Frame(1.0f);
    studio.SetActive(Owner().ActiveInHierarchy());
}

void UISkinModelView::Frame(float aspect)
{
    Engine::Camera* camera = m_Camera.Get();
    if (!camera || aspect <= 0.0f)
    {
        return;
    }
    // Far enough for the whole figure to fit both ways, whatever the widget's shape.
    const float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    const float distance = std::max(FramedHalfHeight / tanHalf, FramedHalfWidth / (tanHalf * aspect));
    Engine::Transform& eye = camera->GetTransform();
    eye.SetLocalPosition({0.0f, LookHeight, distance});
    // Level, looking back along the studio's -z at the model's front.
    eye.SetLocalRotation(Engine::Math::Euler(glm::vec3(0.0f, 180.0f, 0.0f)));
    camera->SetFarClipPlane(distance + 4.0f);
}

void UISkinModelView::OnEnable()
{
    if (Engine::SceneObject* studio = m_Studio.Get())
    {
        studio->SetActive(true);
    }
}

void UISkinModelView::OnDisable()
{
    if (Engine::SceneObject* studio = m_Studio.Get())
    {
        studio->SetActive(false);
    }
}

void UISkinModelView::OnDestroy()
{
    if (Engine::SceneObject* studio = m_Studio.Get())
    {
        Engine::Runtime::Current().Destroy(*studio);
    }
}

void UISkinModelView::OnAfterFrame()
{
    Engine::RenderSystem* render = Engine::RenderSystem::Find();
    Engine::Camera* camera = m_Camera.Get();
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    Engine::UIImage* image = m_Image.Get();
    if (!render || render->IsHeadless() || !camera || !rect || !image)
    {
        return;
    }
    const glm::vec4 drawn = rect->WorldRect();
    const int width = std::clamp(static_cast<int>(std::lround(drawn.z)) * Supersample, 0, MaxTextureSide);
    const int height = std::clamp(static_cast<int>(std::lround(drawn.w)) * Supersample, 0, MaxTextureSide);
    if (width < Supersample || height < Supersample)
    {
        camera->SetEnabled(false);
        return;
    }
    if (!m_Picture || m_Picture->Width() != width || m_Picture->Height() != height)
    {
        m_Picture = Engine::Texture::RenderTarget(width, height);
        camera->SetTargetTexture(m_Picture);
        image->SetTexture(m_Picture);
        image->SetColour({1.0f, 1.0f, 1.0f, 1.0f});
        Frame(static_cast<float>(width) / static_cast<float>(height));
    }
    camera->SetEnabled(true);
    FaceTheLight();
}

void UISkinModelView::FaceTheLight()
{
    Engine::SceneObject* studio = m_Studio.Get();
    if (!m_Sun)
    {
        m_Sun = Engine::Runtime::Current().FindObjectOfType<Engine::DirectionalLight>();
    }
    const Engine::DirectionalLight* sun = m_Sun.Get();
    if (!studio || !sun)
    {
        return;
    }
    const glm::vec3 travel = sun->GetTransform().Forward();
    if (std::fabs(travel.x) + std::fabs(travel.z) < 1e-4f)
    {
        return;
    }
    // The camera looks along the studio's -z: turned so that it looks the way the light goes,
    // it sees the side the light falls on.
    const float sunHeading = glm::degrees(std::atan2(travel.x, travel.z));
    studio->GetTransform().SetEulerAngles({0.0f, sunHeading + SunOffsetDegrees - 180.0f, 0.0f});
}

} // namespace Framework::UI::Shop
