#pragma once
// Where a character looks from: a point and a direction. The camera rig is the player's look source;
// LocalLookSource offers the head of a character that no local camera drives.

#include <glm/vec3.hpp>

namespace Engine
{
class SceneObject;
}

class ILookSource
{
public:
    virtual ~ILookSource() = default;
    virtual Engine::SceneObject* SceneObject() const = 0;
    virtual glm::vec3 GetLookPosition() const = 0;
    virtual glm::vec3 GetLookDirection() const = 0;
};
