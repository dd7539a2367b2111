/*
 * Registers two templates under fixed resource paths, each of which adds one component to the root
 * object it is given.
 */
#include "monetization/MonetizationTemplates.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "monetization/MonetizationManager.h"
#include "monetization/keys.h"

namespace Monetization
{

void MonetizationTemplates::Register(Engine::Resources& resources)
{
    resources.Register(Keys, std::make_unique<Engine::Template>(
                                 "keys", [](Engine::SceneObject& root) { root.AddComponent<keys>(); }));
    resources.Register(MonetizationManager,
                       std::make_unique<Engine::Template>("MonetizationManager", [](Engine::SceneObject& root) {
                           // The namespace is needed: inside this class the plain name means the
                           // path constant, not the component type.
                           root.AddComponent<Monetization::MonetizationManager>();
                       }));
}

} // namespace Monetization
