/*
 * Tests points against a rotated, scaled box and searches the active scene objects for an enabled
 * liquid that holds a point.
 */
#include "engine/render/LiquidVolume.h"

#include "engine/render/SceneWalk.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Engine
{

bool LiquidVolume::Contains(const glm::vec3& point) const
{
    const Transform& transform = GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    // Undoes only the rotation, so the offset stays in world units; scale goes onto the box size
    // below, and a zero scale never divides.
    const glm::vec3 offset = glm::inverse(transform.DrawRotation()) * (point - transform.DrawPoint(m_Centre));
    for (int axis = 0; axis < 3; ++axis)
    {
        // The absolute value lets mirrored scales work: size 4 at scale -2 reaches 4 either way.
        // Points exactly on a face count as inside.
        if (std::fabs(offset[axis]) > std::fabs(m_Size[axis] * scale[axis]) * 0.5f)
        {
            return false;
        }
    }
    return true;
}

float LiquidVolume::SurfaceHeight() const
{
    // On a tilted box this is the height at the middle of the top face.
    return GetTransform().DrawPoint(m_Centre + glm::vec3(0.0f, m_Size.y * 0.5f, 0.0f)).y;
}

LiquidVolume* LiquidVolume::Containing(const glm::vec3& point)
{
    LiquidVolume* found = nullptr;
    SceneWalk::ActiveObjects(Runtime::Current(),
                             [&](SceneObject& object)
                             {
                                 LiquidVolume* liquid = object.GetComponent<LiquidVolume>();
                                 if (liquid && liquid->Enabled() && liquid->Contains(point))
                                 {
                                     found = liquid;
                                     return false;
                                 }
                                 return true;
                             });
    return found;
}

} // namespace Engine
