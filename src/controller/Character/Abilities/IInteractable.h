#pragma once
// A scene object the character can interact with (the interact button shows while one is in reach).

namespace Engine
{
class SceneObject;
}

class BaseCharacter;

class IInteractable
{
public:
    virtual ~IInteractable() = default;
    virtual Engine::SceneObject* SceneObject() const = 0;
    virtual void Interact(BaseCharacter* character) = 0;
    virtual bool CanInteract(BaseCharacter* character) = 0;
};
