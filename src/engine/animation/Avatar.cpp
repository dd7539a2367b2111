/*
 * Fills an avatar with default bone names and checks that the needed ones are mapped.
 */
#include "engine/animation/Avatar.h"

namespace Engine
{

Avatar::Avatar()
{
    for (int i = 0; i < HumanBoneCount; ++i)
    {
        // A copy of its own, so SetBoneName can replace it for one avatar.
        m_Names[i] = std::string(HumanBoneName(static_cast<HumanBone>(i)));
    }
}

const Avatar& Avatar::Humanoid()
{
    static const Avatar humanoid;
    return humanoid;
}

bool Avatar::IsHuman() const
{
    for (int i = 0; i < HumanBoneCount; ++i)
    {
        const auto bone = static_cast<HumanBone>(i);
        if (bone != HumanBone::Chest && bone != HumanBone::Neck && m_Names[i].empty())
        {
            return false;
        }
    }
    return true;
}

} // namespace Engine
