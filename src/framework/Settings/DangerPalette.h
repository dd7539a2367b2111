#pragma once
// The colours of the lava and of the danger cues, in the game's own look or in the one that reads
// for red-green colour blindness: there the lava burns violet with yellow-white cracks, so it stands
// apart from grass and rock by hue and brightness, and warnings turn magenta.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Framework::Settings
{

class DangerPalette
{
public:
    struct Lava
    {
        glm::vec3 Glow;
        glm::vec3 Crust;
        // What a camera inside the lava clears to, and the glow pulsing over it.
        glm::vec3 Inside;
        glm::vec3 InsideGlow;
    };

    static Lava LavaColours(bool colourBlindSafe);
    // The colour of a warning (a timer running out, a threat near).
    static glm::vec4 Danger(bool colourBlindSafe);
    // The palette the player chose (the settings manager's, else the game's own).
    static bool ColourBlindSafeChosen();
};

} // namespace Framework::Settings
