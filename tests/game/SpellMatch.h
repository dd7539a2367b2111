#pragma once
// A running match on the test map with the bots' minds taken out, so that the characters stand
// where a test puts them and only use the power-ups the test starts.

#include "support/GameFixture.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/CharacterLocomotionHandler.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameMatch.h"
#include "game/AI/LavaNpcAgent.h"

#include <vector>

namespace Tests
{

class SpellMatch : public GameFixture
{
protected:
    void StartMatch()
    {
        StartMainScene();
        Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
        ASSERT_TRUE(StartGameAndWait());
        for (const Engine::Ref<BaseCharacter>& character : framework->CurrentMatch()->Characters())
        {
            m_Characters.push_back(character);
            if (auto* agent = character->GetComponent<LavaNpcAgent>())
            {
                Runtime().Destroy(*agent);
            }
        }
        ASSERT_EQ(m_Characters.size(), 6u);
        // Everybody out of the way, behind the origin on the 40 m floor, facing +z.
        for (size_t i = 0; i < m_Characters.size(); ++i)
        {
            Place(i, {-10.0f + 4.0f * static_cast<float>(i), 0.0f, -16.0f});
        }
        Frame();
    }

    BaseCharacter& At(size_t index) { return *m_Characters.at(index).Get(); }
    Framework::Character::FrameworkCharacter& FrameworkOf(size_t index)
    {
        return *At(index).GetComponent<Framework::Character::FrameworkCharacter>();
    }
    template <class T> T& AbilityOf(size_t index) { return *At(index).CharacterAbilities()->GetAbility<T>(); }

    // Puts a character's body at position, turned to yaw degrees, at once.
    void Place(size_t index, const glm::vec3& position, float yaw = 0.0f)
    {
        BaseCharacter& character = At(index);
        character.CharacterLocomotion()->Teleport(position);
        character.GetTransform().SetPosition(position);
        character.CharacterLocomotionHandler()->Rotate(yaw);
        character.GetTransform().SetRotation(Engine::Math::Euler(0.0f, yaw, 0.0f));
    }

    bool RunSeconds(float seconds)
    {
        const float end = Engine::Time::Now() + seconds;
        return RunUntil([&] { return Engine::Time::Now() >= end; }, static_cast<int>(seconds * 70.0f) + 10);
    }
    bool RunUntilTime(float time)
    {
        return RunUntil([&] { return Engine::Time::Now() >= time; }, 2000);
    }

    std::vector<Engine::Ref<BaseCharacter>> m_Characters;
};

} // namespace Tests
