#pragma once
// The framework's part of every character: carries its fake nickname (drawn when it is created), puts
// its catalogue skin on when it spawns and removes it from the world when the match ends. The
// power-ups join it later.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/Core/GameMatch.h"
#include "framework/Nicknames/FakeNickname.h"

class BaseCharacter;

namespace Framework::Character
{

class FrameworkCharacter : public Engine::Component
{
public:
    const Framework::FakeNickname& FakeNickname() const { return m_FakeNickname; }
    // Replaces the drawn name (the spawner does so when two bots of a match drew the same one).
    void SetFakeNickname(Framework::FakeNickname nickname);
    ::BaseCharacter* BaseCharacter() const { return m_Character.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // Swaps the template's default skin for the catalogue's (the saved one for the player).
    void PutOnSkin();
    void OnMatchEnded(GameMatchResult result);

    Framework::FakeNickname m_FakeNickname;
    Engine::Ref<::BaseCharacter> m_Character;
};

} // namespace Framework::Character
