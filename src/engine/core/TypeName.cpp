/*
 * Demangles a type's name and rewrites its scope separators as dots, falling back to the raw name
 * when demangling fails.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine
{

std::string ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string result;
    result.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i)
    {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
        {
            result.push_back('.');
            // Skips the second colon, so A::B becomes A.B.
            ++i;
        }
        else
        {
            result.push_back(name[i]);
        }
    }
    return result;
}

} // namespace Engine
