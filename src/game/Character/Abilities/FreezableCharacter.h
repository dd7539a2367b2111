#pragma once
// The receiving side of the freeze, on every character: frozen from a freeze until its time is up
// or the character dies, with the icy look on the skin and ice around the body.

#include "controller/Character/Abilities/Ability.h"
#include "engine/core/Ref.h"
#include "game/PowerUps/PowerUpEffect.h"

#include <glm/vec3.hpp>
#include <memory>

class AudioClipSet;

namespace Engine
{
class Template;
class Texture;
} // namespace Engine

class FreezableCharacter : public Ability
{
public:
    // The icy look put on the whole skin while frozen; optional.
    void SetFreezeTexture(std::shared_ptr<Engine::Texture> texture) { m_FreezeTexture = std::move(texture); }
    // Ice made around the body while frozen (shown with the icy look); optional.
    void SetIceTemplate(const Engine::Template* ice) { m_Ice.SetTemplate(ice); }
    // Played when the freeze takes hold and when it thaws; optional.
    void SetFreezeClipSet(const AudioClipSet* clipSet) { m_FreezeClipSet = clipSet; }
    void SetUnfreezeClipSet(const AudioClipSet* clipSet) { m_UnfreezeClipSet = clipSet; }

    BaseCharacter* FreezeFrom() const { return m_FreezeFrom.Get(); }
    // Whether the icy look (texture and ice) is on.
    bool IsIcy() const { return m_IsIcy; }
    // The network time at which the freeze may end.
    float UnfreezeTime() const { return m_UnfreezeTime; }

    // Frozen until time seconds from now; a freeze while frozen only moves the end.
    void Freeze(bool showVisual, float time);

    bool CanStartAbility() override;
    bool CanStopAbility() override;
    bool ShouldBlockAbilityStart(Ability* startingAbility) override;
    void OnCreated() override;
    void OnStart() override;
    void OnDeinitialize() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    static float NetworkTime();
    void OnCharacterFreeze(BaseCharacter* from, bool showVisual, float time);
    void OnCharacterDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);
    void SetDeathListener(bool add);
    void SetIcyLook(bool icy);

    std::shared_ptr<Engine::Texture> m_FreezeTexture;
    const AudioClipSet* m_FreezeClipSet = nullptr;
    const AudioClipSet* m_UnfreezeClipSet = nullptr;
    Engine::Ref<BaseCharacter> m_FreezeFrom;
    bool m_ShowVisual = false;
    bool m_IsIcy = false;
    float m_UnfreezeTime = 0.0f;
    // Made on the first freeze, then shown and hidden.
    Game::PowerUps::PowerUpEffect m_Ice;
};
