#pragma once
// The lava's bubbling: a looping sound on the lava's surface straight below (or above) the listener,
// so it grows louder as the lava rises towards whoever hears it, and fades as they climb away.

#include "engine/scene/Component.h"

class LavaSound : public Engine::Component
{
public:
    static constexpr const char* DefaultClip = "LavaBubbling";
    // Full level within this height of the surface, a tenth of it ten times as far.
    static constexpr float NearDistance = 3.0f;
    static constexpr float FarDistance = 60.0f;

    // Adds the sound under the lava's root.
    static void Build(Engine::SceneObject& lavaRoot);

protected:
    void OnStart() override;
    void OnUpdate() override;
};
