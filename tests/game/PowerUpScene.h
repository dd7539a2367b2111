#pragma once
// A floor and shipped characters placed on it by hand, outside any match: enough for power-ups,
// pushes and swings to act on each other.

#include "support/GameFixture.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/BaseCharacter.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/Templates/GameTemplates.h"

#include <glm/vec3.hpp>

namespace Tests
{

class PowerUpScene : public GameFixture
{
protected:
    struct Character
    {
        Engine::SceneObject* Object = nullptr;
        BaseCharacter* Base = nullptr;
        Framework::Character::FrameworkCharacter* Framework = nullptr;
        CharacterAbilities* Abilities = nullptr;

        template <class T> T* Ability() const { return Abilities->GetAbility<T>(); }
        template <class T> T* PowerUp() const { return Framework->GetPowerUp<T>(); }
    };

    void SetUp() override
    {
        GameFixture::SetUp();
        Engine::SceneObject& floor = Engine::SceneObject::Create("Floor");
        floor.AddComponent<Engine::BoxCollider>(glm::vec3(60.0f, 1.0f, 60.0f), glm::vec3(0.0f, -0.5f, 0.0f));
    }

    // A bot (or the player) standing at position, turned by yaw degrees; its power-ups are set up
    // after the frame this runs.
    Character Spawn(const glm::vec3& position, float yaw = 0.0f, bool player = false)
    {
        const char* name = player ? GameTemplates::PlayerCharacter : GameTemplates::BotCharacter;
        const Engine::Template* body = Runtime().GetResources().Load<Engine::Template>(name);
        Engine::SceneObject& object = body->Instantiate(position, Engine::Math::Euler(0.0f, yaw, 0.0f));
        Character character;
        character.Object = &object;
        character.Base = object.GetComponent<BaseCharacter>();
        character.Framework = object.GetComponent<Framework::Character::FrameworkCharacter>();
        character.Abilities = object.GetComponent<CharacterAbilities>();
        return character;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    static float Now() { return Engine::Time::Now(); }
};

} // namespace Tests
