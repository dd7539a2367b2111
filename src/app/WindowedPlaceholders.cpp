/*
 * Paints the shop icons once on creation, then waits for each match to start and gives bare map
 * colliders a visible box. OnDestroy takes back the subscription made in OnCreate, so the event
 * does not call a component that is gone.
 */
#include "app/WindowedPlaceholders.h"

#include "controller/Events/Events.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/Skins/SkinIconPainter.h"
#include "kitbase/Events/EventHandler.h"

namespace App
{
namespace
{

constexpr const char* PartName = "PlaceholderPart";

} // namespace

void WindowedPlaceholders::OnCreate()
{
    // The shop's skin icons are drawn from the models themselves, once, now that a window exists.
    Framework::Skins::SkinIconPainter::PaintIcons();
    Kitbase::EventHandler::Subscribe(Events::OnMatchStarted,
                                     Kitbase::Action<>::Bind(this, &WindowedPlaceholders::DressMatch, "DressMatch"));
}

void WindowedPlaceholders::OnDestroy()
{
    // Bound with the same object, method and name as in OnCreate, so that it stands for that
    // subscription.
    Kitbase::EventHandler::Unsubscribe(Events::OnMatchStarted,
                                       Kitbase::Action<>::Bind(this, &WindowedPlaceholders::DressMatch, "DressMatch"));
}

void WindowedPlaceholders::DressMatch()
{
    DressColliders();
}

// A box dressed before is passed over on a later match: the part made here sits under its object
// and has a renderer, which the look-up finds.
void WindowedPlaceholders::DressColliders()
{
    std::vector<Engine::BoxCollider*> boxes;
    Engine::Runtime::Current().FindObjectsOfType(boxes);
    for (Engine::BoxCollider* box : boxes)
    {
        Engine::SceneObject& object = box->Owner();
        // The look-up in children starts with the object itself.
        // Switched-off colliders are no map: the skins' ragdoll bones carry them until they fall.
        if (!box->Enabled() || box->IsTrigger() || box->AttachedRigidBody() ||
            object.GetComponentInChildren<Engine::Renderer>(true))
        {
            continue;
        }
        Engine::SceneObject& look = Engine::SceneObject::Create(PartName, object.GetTransform());
        look.SetLayer(object.Layer());
        auto& renderer = look.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box(box->Size()),
                                                                 Engine::Material::Create({0.55f, 0.52f, 0.48f, 1.0f}));
        renderer.GetMaterial().SetMainTexture(
            Engine::Texture::Checker(64, 8, {0.6f, 0.57f, 0.52f, 1.0f}, {0.5f, 0.47f, 0.43f, 1.0f}));
        // The tiling follows the footprint, so large floors do not stretch the checker: a box 20
        // by 8 in X and Z gets a scale of 5 by 2.
        renderer.GetMaterial().SetTextureScale({box->Size().x / 4.0f, box->Size().z / 4.0f});
        // A collider's centre may lie away from its object's origin.
        look.GetTransform().SetLocalPosition(box->Centre());
    }
}

} // namespace App
