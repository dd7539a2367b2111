#pragma once
// Interacts with the interactable object in reach, and tells the interact button (through
// "OnCharacterCanInteract") whenever one comes into or goes out of reach.

#include "controller/Character/Abilities/DetectObjectBase.h"
#include "controller/Character/Abilities/IInteractable.h"
#include "engine/core/Ref.h"

namespace Framework::Character::Abilities
{

class Interact : public DetectObjectBase
{
public:
    IInteractable* Interactable() const { return m_Interactable.Get(); }

    bool ValidateObject(Engine::SceneObject* obj) override;
    void OnDetected(Engine::SceneObject* obj) override;
    void OnUndetected(Engine::SceneObject* obj) override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    void RaiseCanInteract(bool canInteract);

    Engine::Ref<IInteractable> m_Interactable;
};

} // namespace Framework::Character::Abilities
