#pragma once
// How a force handed to a character's locomotion is meant; the locomotion adds every force to its
// decaying external force alike and keeps the mode only for the caller's intent.

enum class ForceMode
{
    Force,
    Impulse,
    VelocityChange,
    Acceleration,
};
