#pragma once
// The local player's character: registers itself as the local character and sets up the camera.

#include "controller/Character/BaseCharacter.h"

class PlayerCharacter : public BaseCharacter
{
public:
    // The local player's character; none once it has been destroyed.
    static PlayerCharacter* Local() { return s_Local.Get(); }

    void Initialize(int32_t actorId) override;
    void OnNetworkCharacterSpawned() override;
    void OnNetworkCharacterWillDespawn() override;
    // Attaches the camera rig to this character with the saved view type.
    virtual void SetupCamera();

protected:
    void OnDestroy() override;

private:
    // Lets go of the rig if it still follows this character.
    void ReleaseCamera();

    static inline Engine::Ref<PlayerCharacter> s_Local;
};
