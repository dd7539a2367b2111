#include "framework/UI/Shop/SkinShopRotation.h"

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Framework::UI::Shop
{

void SkinShopRotation::OnUpdate()
{
    const Engine::Input* input = Engine::Input::Find();
    if (!input || !input->Pointer().Held)
    {
        return;
    }
    // The pointer's own motion, so a finger turns the model as the mouse does.
    const float mouseX = input->Pointer().Delta.x * PointerUnitsPerPixel;
    if (mouseX == 0.0f)
    {
        return;
    }
    Engine::Transform& transform = GetTransform();
    const float degrees = -m_RotationSpeed * mouseX * Engine::Time::DeltaTime();
    transform.SetLocalRotation(transform.LocalRotation() * Engine::Math::Euler(glm::vec3(0.0f, degrees, 0.0f)));
}

} // namespace Framework::UI::Shop
