#pragma once
// What the ground a collider belongs to is made of ("Stone", "Grass", "Wood", "Metal"): footsteps on
// it sound of it. Maps put it on their solid pieces.

#include "engine/scene/Component.h"

#include <string>

class GroundSurface : public Engine::Component
{
public:
    GroundSurface() = default;
    explicit GroundSurface(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }

private:
    std::string m_Name;
};
