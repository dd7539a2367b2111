#pragma once
// The untyped half of a bus or scheduler callback: which object it is bound to and which function
// it calls. Two bound calls are equal when both of those are the same.

#include "engine/core/Object.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Kitbase
{

class BoundCall
{
public:
    // True when the call holds a function (bound or free).
    explicit operator bool() const { return m_Call != nullptr; }
    // True for a free function, or while the bound object has not been destroyed.
    bool IsTargetAlive() const { return !m_Token || m_Token->Target != nullptr; }
    const void* Target() const { return m_Target; }

    // For log lines: the target's description ("Jump (Jump)", a type name, "null" once destroyed).
    std::string DescribeTarget() const;
    // For log lines: the label given when binding, else the function's type.
    std::string DescribeFunction() const;

    bool operator==(const BoundCall& other) const;

protected:
    using ErasedCall = void (*)();
    using Describer = std::string (*)(const void* target);

    BoundCall() = default;
    BoundCall(const BoundCall& other);
    BoundCall& operator=(const BoundCall& other);
    ~BoundCall();

    void SetTarget(const void* target, Engine::LifeToken* token, Describer describe);

    template <class M> void SetFunction(M function, ErasedCall call, const char* label)
    {
        static_assert(sizeof(M) <= sizeof(m_Function), "function pointer does not fit a bound call");
        static_assert(std::is_trivially_copyable_v<M>);
        std::memcpy(m_Function, &function, sizeof(M));
        m_FunctionType = &typeid(M);
        m_Call = call;
        m_Label = label;
    }

    template <class M> M Function() const
    {
        M function;
        std::memcpy(&function, m_Function, sizeof(M));
        return function;
    }

    ErasedCall m_Call = nullptr;

private:
    const void* m_Target = nullptr;
    Engine::LifeToken* m_Token = nullptr;
    Describer m_Describe = nullptr;
    alignas(std::max_align_t) unsigned char m_Function[2 * sizeof(void*)] = {};
    const std::type_info* m_FunctionType = nullptr;
    const char* m_Label = nullptr;
};

} // namespace Kitbase
