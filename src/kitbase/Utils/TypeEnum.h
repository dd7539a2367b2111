#pragma once
// A subclass kind of T named in data by its full type name (TypeEnum<PowerUp> holding
// "Game.PowerUps.Shield"); GetValue looks the name up in TypeEnumRegistry<T>.

#include "engine/core/TypeName.h"
#include "kitbase/Utils/TypeEnumBase.h"
#include "kitbase/Utils/TypeEnumRegistry.h"

#include <string>
#include <typeinfo>

namespace Kitbase
{

template <class T> class TypeEnum final : public TypeEnumBase
{
public:
    TypeEnum() = default;
    // Stores type's full name.
    explicit TypeEnum(const std::type_info& type) : TypeEnumBase(Engine::ReadableTypeName(type)) {}
    // A full type name as read from data.
    explicit TypeEnum(std::string typeString) : TypeEnumBase(std::move(typeString)) {}
    template <class U> static TypeEnum Of() { return TypeEnum(typeid(U)); }

    // The registered kind whose full name equals TypeString, or nullptr.
    const TypeKind<T>* GetValue() const { return TypeEnumRegistry<T>::Find(TypeString()); }
    const std::type_info& GetGenericType() const override { return typeid(T); }
};

} // namespace Kitbase
