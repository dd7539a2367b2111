#pragma once
// How a label or sprite is turned: always square to the camera, or by its object's rotation (then
// readable from the side its forward axis points to).

namespace Engine
{

enum class Facing
{
    Camera,
    Transform,
};

} // namespace Engine
