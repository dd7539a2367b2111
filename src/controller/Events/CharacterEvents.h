#pragma once
// Names of the events raised on one character's scene object (death, revive, grounding, abilities,
// skin, look source, perspective, pushes and freezes), each carrying its argument types.

#include "controller/Events/EventArgumentTypes.h"
#include "kitbase/Events/EventName.h"

#include <glm/vec3.hpp>

class CharacterEvents
{
public:
    template <class... Args> using Name = Kitbase::EventName<Args...>;

    static constexpr Name<bool> OnCharacterIsGroundedChanged{"OnCharacterIsGroundedChanged"};
    static constexpr Name<Ability*, bool> OnCharacterAbilityActive{"OnCharacterAbilityActive"};
    static constexpr Name<float> OnHeightChangeAdjustHeight{"OnHeightChangeAdjustHeight"};
    // Global: raised once the locally owned player character has spawned.
    static constexpr Name<BaseCharacter*> OnLocalCharacterSpawned{"OnLocalCharacterSpawned"};
    static constexpr Name<ILookSource*> OnCharacterAttachLookSource{"OnCharacterAttachLookSource"};
    static constexpr Name<CharacterSkin*> OnCharacterSkinChanged{"OnCharacterSkinChanged"};
    // position, force, killer (may be null)
    static constexpr Name<glm::vec3, glm::vec3, Engine::SceneObject*> OnCharacterDeath{"OnCharacterDeath"};
    // from, force, autoRevive
    static constexpr Name<BaseCharacter*, glm::vec3, bool> OnCharacterPush{"OnCharacterPush"};
    // from, showVisual, time in seconds
    static constexpr Name<BaseCharacter*, bool, float> OnCharacterFreeze{"OnCharacterFreeze"};
    static constexpr Name<> OnCharacterRevive{"OnCharacterRevive"};
    static constexpr Name<bool> OnPerspectiveChanged{"OnPerspectiveChanged"};
};
