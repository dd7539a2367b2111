#pragma once
// What reads the player's input: the look delta, named raw axes and named buttons.

#include <glm/vec2.hpp>
#include <string_view>

class IPlayerInput
{
public:
    virtual ~IPlayerInput() = default;
    virtual glm::vec2 LookDelta() const = 0;
    virtual glm::vec2 ConsumeLookDelta() = 0;
    virtual float GetAxisRaw(std::string_view buttonName) const = 0;
    virtual bool GetButton(std::string_view buttonName) const = 0;
    virtual bool GetButtonDown(std::string_view buttonName) const = 0;
};
