#pragma once
// A callback with a fixed argument list: an object and one of its member functions, or a free
// function. The bus and the scheduler store these; a call to a destroyed object is skipped.

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "kitbase/Events/BoundCall.h"

#include <type_traits>

namespace Kitbase
{

template <class... Args> class Action : public BoundCall
{
public:
    using FreeFunction = void (*)(Args...);

    Action() = default;

    // A free function; label names it in log lines.
    Action(FreeFunction function, const char* label = nullptr)
    {
        if (function)
        {
            SetFunction(function, reinterpret_cast<ErasedCall>(&CallFree), label);
        }
    }

    // target's member function; label (a string literal) names it in log lines. An empty action
    // when target is null.
    template <class T, class U>
    static Action Bind(T* target, void (U::*method)(Args...), const char* label = nullptr)
    {
        return BindMember<U>(target, method, label);
    }

    template <class T, class U>
    static Action Bind(const T* target, void (U::*method)(Args...) const, const char* label = nullptr)
    {
        return BindMember<const U>(target, method, label);
    }

    static Action Bind(FreeFunction function, const char* label = nullptr) { return Action(function, label); }

    // Calls the function; does nothing when empty or when the target has been destroyed.
    void operator()(Args... args) const
    {
        if (m_Call && IsTargetAlive())
        {
            reinterpret_cast<Thunk>(m_Call)(*this, static_cast<Args&&>(args)...);
        }
    }

    bool operator==(const Action& other) const { return BoundCall::operator==(other); }

private:
    using Thunk = void (*)(const Action&, Args...);

    template <class U, class T, class M> static Action BindMember(T* target, M method, const char* label)
    {
        static_assert(std::is_base_of_v<std::remove_const_t<U>, std::remove_const_t<T>>,
                      "the method must belong to the target's class");
        Action action;
        if (!target || !method)
        {
            return action;
        }
        U* self = target;
        action.SetTarget(self, TokenOf(self), &DescribeTargetOf<U>);
        action.SetFunction(method, reinterpret_cast<ErasedCall>(&CallMember<U, M>), label);
        return action;
    }

    template <class U> static Engine::LifeToken* TokenOf(U* target)
    {
        using Plain = std::remove_const_t<U>;
        if constexpr (std::is_base_of_v<Engine::Object, Plain>)
        {
            return static_cast<const Engine::Object*>(target)->Token();
        }
        else if constexpr (std::is_polymorphic_v<Plain>)
        {
            const auto* object = dynamic_cast<const Engine::Object*>(target);
            return object ? object->Token() : nullptr;
        }
        else
        {
            return nullptr;
        }
    }

    template <class U> static std::string DescribeTargetOf(const void* target)
    {
        using Plain = std::remove_const_t<U>;
        if constexpr (std::is_polymorphic_v<Plain>)
        {
            if (const auto* object = dynamic_cast<const Engine::Object*>(static_cast<const Plain*>(target)))
            {
                return object->Describe();
            }
        }
        return Engine::TypeNameOf<Plain>();
    }

    template <class U, class M> static void CallMember(const Action& self, Args... args)
    {
        U* target = static_cast<U*>(const_cast<void*>(self.Target()));
        (target->*self.template Function<M>())(static_cast<Args&&>(args)...);
    }

    static void CallFree(const Action& self, Args... args)
    {
        self.template Function<FreeFunction>()(static_cast<Args&&>(args)...);
    }
};

} // namespace Kitbase
