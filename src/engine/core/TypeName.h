#pragma once
// Readable full type names ("Framework.UIManager") for component registries and log lines.

#include <string>
#include <typeinfo>

namespace Engine
{

// The demangled name of a type with "::" written as ".", as the game's data and logs spell it.
std::string ReadableTypeName(const std::type_info& type);

template <class T> const std::string& TypeNameOf()
{
    static const std::string name = ReadableTypeName(typeid(T));
    return name;
}

} // namespace Engine
