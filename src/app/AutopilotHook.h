#pragma once
// Puts the autopilot on the local player's character each time one spawns, working the controls
// through a scripted input source of the game's input (added here when the run has no input yet).

#include <memory>

class BaseCharacter;

namespace Engine
{
class Runtime;
class ScriptedInput;
} // namespace Engine

namespace App
{

class AutopilotHook
{
public:
    // handBack: a person at the window takes over with any key, click or pad button.
    AutopilotHook(Engine::Runtime& runtime, bool handBack);
    ~AutopilotHook();
    AutopilotHook(const AutopilotHook&) = delete;
    AutopilotHook& operator=(const AutopilotHook&) = delete;

    void OnLocalCharacterSpawned(BaseCharacter* character);

private:
    Engine::ScriptedInput* m_Script = nullptr;
    // Set once a person took over; none when nobody can.
    std::shared_ptr<bool> m_HandedBack;
};

} // namespace App
