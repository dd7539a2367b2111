#pragma once
// Where the game is heard from: the audio system places the listener at the first enabled
// listener's transform (the camera's) each frame.

#include "engine/scene/Component.h"

namespace Engine
{

class AudioSystem;

class AudioListener : public Component
{
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* m_System = nullptr;
};

} // namespace Engine
