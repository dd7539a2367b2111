/*
 * Numbers objects and, on destruction, clears the token's target before dropping the object's
 * hold, so surviving handles read null.
 */
#include "engine/core/Object.h"

namespace Engine
{
namespace
{
int g_NextInstanceId = 1;
}

void LifeToken::Release()
{
    if (--Holders == 0)
    {
        delete this;
    }
}

Object::Object() : m_InstanceId(g_NextInstanceId++), m_Token(new LifeToken{this, 1}) {}

Object::~Object()
{
    m_Token->Target = nullptr;
    m_Token->Release();
}

} // namespace Engine
