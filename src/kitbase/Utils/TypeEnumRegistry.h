#pragma once
// The class-wide list of T's subclasses that data may name, by full type name. The layer that
// defines the subclasses registers them at start-up (the power-up kinds: Register<Game::PowerUps::Shield>()).

#include "engine/core/TypeName.h"
#include "kitbase/Utils/TypeKind.h"

#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kitbase
{

template <class T> class TypeEnumRegistry
{
public:
    // Registers U under its full type name, with a default factory when U can be made that way.
    template <class U> static const TypeKind<T>& Register()
    {
        static_assert(std::is_base_of_v<T, U>, "a kind of T derives from T");
        typename TypeKind<T>::Factory factory;
        if constexpr (std::is_default_constructible_v<U> && !std::is_abstract_v<U>)
        {
            factory = [] { return std::unique_ptr<T>(std::make_unique<U>()); };
        }
        return Register(Engine::TypeNameOf<U>(), typeid(U), std::move(factory));
    }

    template <class U> static const TypeKind<T>& Register(typename TypeKind<T>::Factory factory)
    {
        static_assert(std::is_base_of_v<T, U>, "a kind of T derives from T");
        return Register(Engine::TypeNameOf<U>(), typeid(U), std::move(factory));
    }

    // Registers (or replaces) a kind under name.
    static const TypeKind<T>& Register(std::string name, const std::type_info& type,
                                       typename TypeKind<T>::Factory factory)
    {
        auto& kinds = Kinds();
        auto it = kinds.find(name);
        if (it != kinds.end())
        {
            it->second = TypeKind<T>(std::move(name), type, std::move(factory));
            return it->second;
        }
        std::string key = name;
        return kinds.emplace(std::move(key), TypeKind<T>(std::move(name), type, std::move(factory))).first->second;
    }

    // The kind registered under name, or nullptr.
    static const TypeKind<T>* Find(std::string_view name)
    {
        auto& kinds = Kinds();
        auto it = kinds.find(name);
        return it == kinds.end() ? nullptr : &it->second;
    }

    static void Unregister(std::string_view name)
    {
        auto& kinds = Kinds();
        if (auto it = kinds.find(name); it != kinds.end())
        {
            kinds.erase(it);
        }
    }

private:
    static std::map<std::string, TypeKind<T>, std::less<>>& Kinds()
    {
        static std::map<std::string, TypeKind<T>, std::less<>> kinds;
        return kinds;
    }
};

} // namespace Kitbase
