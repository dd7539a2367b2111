#pragma once
// Gives a bot template its mind: the navigation agent and the navigation movement ability, the
// lava agent with its behaviours and the lava steering, and the name and chat bubble over its head.

namespace Engine
{
class SceneObject;
}

class BotBrain
{
public:
    // Call after CharacterAbilitiesSetup::Build.
    static void Build(Engine::SceneObject& root);
};
