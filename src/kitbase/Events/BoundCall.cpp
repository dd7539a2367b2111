/*
 * Keeps a callback's target, its function as raw bytes and a counted hold on the target's life
 * token. The hold keeps the token alive, not the target, so a call can still ask whether its
 * object exists after that object is gone. Copies take their own hold, and the destructor gives it
 * back.
 */
#include "kitbase/Events/BoundCall.h"

#include "engine/core/TypeName.h"

#include <cstring>

namespace Kitbase
{

BoundCall::BoundCall(const BoundCall& other)
    : m_Call(other.m_Call), m_Target(other.m_Target), m_Token(other.m_Token), m_Describe(other.m_Describe),
      m_FunctionType(other.m_FunctionType), m_Label(other.m_Label)
{
    std::memcpy(m_Function, other.m_Function, sizeof(m_Function));
    if (m_Token)
    {
        m_Token->Retain();
    }
}

BoundCall& BoundCall::operator=(const BoundCall& other)
{
    if (this == &other)
    {
        return *this;
    }
    if (other.m_Token)
    {
        other.m_Token->Retain();
    }
    if (m_Token)
    {
        m_Token->Release();
    }
    m_Call = other.m_Call;
    m_Target = other.m_Target;
    m_Token = other.m_Token;
    m_Describe = other.m_Describe;
    std::memcpy(m_Function, other.m_Function, sizeof(m_Function));
    m_FunctionType = other.m_FunctionType;
    m_Label = other.m_Label;
    return *this;
}

BoundCall::~BoundCall()
{
    if (m_Token)
    {
        m_Token->Release();
    }
}

void BoundCall::SetTarget(const void* target, Engine::LifeToken* token, Describer describe)
{
    // Retain comes before release, since the new token may be the one already held, and releasing
    // first could drop its last hold.
    if (token)
    {
        token->Retain();
    }
    if (m_Token)
    {
        m_Token->Release();
    }
    m_Target = target;
    m_Token = token;
    m_Describe = describe;
}

std::string BoundCall::DescribeTarget() const
{
    if (!m_Target)
    {
        return "";
    }
    // A destroyed target leaves its old address in m_Target, so the describer must not be reached
    // with it.
    if (!IsTargetAlive())
    {
        return "null";
    }
    return m_Describe ? m_Describe(m_Target) : "";
}

std::string BoundCall::DescribeFunction() const
{
    if (m_Label)
    {
        return m_Label;
    }
    return m_FunctionType ? Engine::ReadableTypeName(*m_FunctionType) : "";
}

// The function buffer starts zeroed and is copied whole, so the bytes past a shorter pointer
// compare equal too.
bool BoundCall::operator==(const BoundCall& other) const
{
    // The call thunk is one per target class and signature, so it stands for the function's type.
    return m_Call == other.m_Call && m_Target == other.m_Target && m_Token == other.m_Token &&
           std::memcmp(m_Function, other.m_Function, sizeof(m_Function)) == 0;
}

} // namespace Kitbase
