#pragma once
// Reads the player's named axes and buttons, by default from the engine's input; subclasses read
// another source. It also serves as the network input bridge that abilities test buttons through.

#include "controller/Input/IPlayerInput.h"
#include "controller/Networking/INetworkInputBridge.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

class PlayerInput : public Engine::Component, public IPlayerInput, public INetworkInputBridge
{
public:
    glm::vec2 LookDelta() const final { return m_LookDelta; }
    glm::vec2 ConsumeLookDelta() override;
    float GetAxisRaw(std::string_view axis) const final { return GetAxisRawInternal(axis); }
    bool GetButton(std::string_view buttonName) const final { return GetButtonInternal(buttonName); }
    bool GetButtonDown(std::string_view buttonName) const final { return GetButtonDownInternal(buttonName); }
    bool GetButtonUp(std::string_view buttonName) const final { return GetButtonUpInternal(buttonName); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

    virtual bool GetButtonInternal(std::string_view buttonName) const;
    virtual bool GetButtonDownInternal(std::string_view buttonName) const;
    virtual bool GetButtonUpInternal(std::string_view buttonName) const;
    virtual float GetAxisRawInternal(std::string_view axis) const;
    virtual void OnDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);
    virtual void OnRevive();

private:
    void SetListeners(bool add);

    glm::vec2 m_LookDelta{0.0f};
};
