#pragma once
// The scene-wide holder of the camera rig and the character manager.

#include "engine/core/Ref.h"
#include "framework/Core/CharacterManager.h"
#include "kitbase/Singletons/Singleton.h"

namespace Framework
{


class GameComponents final : public Kitbase::Singleton<GameComponents>
{
public:
    Framework::CharacterManager* CharacterManager() const { return m_CharacterManager.Get(); }
    void SetCharacterManager(Framework::CharacterManager* manager) { m_CharacterManager = manager; }

private:
    Engine::Ref<Framework::CharacterManager> m_CharacterManager;
};

} // namespace Framework
