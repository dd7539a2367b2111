#pragma once
// Makes sure the camera rig follows the local player once it spawns, in the saved perspective. The
// player character normally attaches the rig itself; this covers a character setup that does not,
// and does nothing when the rig already follows someone.

#include "controller/Events/EventArgumentTypes.h"
#include "engine/scene/Component.h"

namespace App
{

class WindowedCameraHookup : public Engine::Component
{
protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLocalCharacterSpawned(BaseCharacter* character);
};

} // namespace App
