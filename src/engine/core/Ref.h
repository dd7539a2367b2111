#pragma once
// A non-owning handle to a scene object or component (or an interface it implements) that reads as
// none once the object has been destroyed. The only way game code keeps an object across frames.

#include "engine/core/Object.h"

#include <type_traits>

namespace Engine
{

template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    // From a live object pointer; T may be an interface the object implements.
    Ref(T* pointer) { Reset(pointer); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Token(other.Token()), m_Pointer(other.Get())
    {
        if (m_Token)
        {
            m_Token->Retain();
        }
    }

    Ref(const Ref& other) : m_Token(other.m_Token), m_Pointer(other.m_Pointer)
    {
        if (m_Token)
        {
            m_Token->Retain();
        }
    }

    Ref(Ref&& other) noexcept : m_Token(other.m_Token), m_Pointer(other.m_Pointer)
    {
        other.m_Token = nullptr;
        other.m_Pointer = nullptr;
    }

    Ref& operator=(const Ref& other)
    {
        if (this != &other)
        {
            Ref copy(other);
            Swap(copy);
        }
        return *this;
    }

    Ref& operator=(Ref&& other) noexcept
    {
        Ref moved(std::move(other));
        Swap(moved);
        return *this;
    }

    Ref& operator=(T* pointer)
    {
        Reset(pointer);
        return *this;
    }

    ~Ref()
    {
        if (m_Token)
        {
            m_Token->Release();
        }
    }

    // The object, or nullptr once it has been destroyed (or when the handle is empty).
    T* Get() const { return m_Token && m_Token->Target ? m_Pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Handles are equal when they name the same live object; two dead handles are equal.
    template <class U> bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(const T* pointer) const { return Get() == pointer; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    LifeToken* Token() const { return m_Token; }

private:
    void Reset(T* pointer)
    {
        LifeToken* token = nullptr;
        if (pointer)
        {
            const Object* object = AsObject(pointer);
            token = object ? object->Token() : nullptr;
        }
        if (token)
        {
            token->Retain();
        }
        if (m_Token)
        {
            m_Token->Release();
        }
        m_Token = token;
        m_Pointer = token ? pointer : nullptr;
    }

    static const Object* AsObject(T* pointer)
    {
        if constexpr (std::is_base_of_v<Object, T>)
        {
            return pointer;
        }
        else
        {
            return dynamic_cast<const Object*>(pointer);
        }
    }

    void Swap(Ref& other) noexcept
    {
        std::swap(m_Token, other.m_Token);
        std::swap(m_Pointer, other.m_Pointer);
    }

    LifeToken* m_Token = nullptr;
    T* m_Pointer = nullptr;
};

} // namespace Engine
