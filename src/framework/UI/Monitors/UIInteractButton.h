#pragma once
// The interact button beside the touch controls: shown while the player's character has something
// it can use in reach and hidden otherwise. Pressing it is the character's own "Interact" input.

#include "framework/UI/Monitors/CharacterMonitor.h"

namespace Framework::UI::Monitors
{

class UIInteractButton : public CharacterMonitor
{
public:
    void OnAttachCharacter(BaseCharacter* character) override;
    void SetActive(bool active);
    void OnCharacterCanInteract(bool canInteract) { SetActive(canInteract); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    // The scene object whose events it hears, by id: the character may be gone when it lets go.
    int m_ListenedObject = 0;
};

} // namespace Framework::UI::Monitors
