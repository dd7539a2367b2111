#pragma once
// A reference to a type kept in data as its full, namespace-qualified name ("Game.PowerUps.Shield").

#include <string>
#include <typeinfo>

namespace Kitbase
{

class TypeEnumBase
{
public:
    virtual ~TypeEnumBase() = default;

    const std::string& TypeString() const { return m_TypeString; }
    void SetTypeString(std::string typeString) { m_TypeString = std::move(typeString); }
    // The base type the named type must derive from.
    virtual const std::type_info& GetGenericType() const = 0;

protected:
    TypeEnumBase() = default;
    explicit TypeEnumBase(std::string typeString) : m_TypeString(std::move(typeString)) {}
    TypeEnumBase(const TypeEnumBase&) = default;
    TypeEnumBase& operator=(const TypeEnumBase&) = default;

private:
    std::string m_TypeString;
};

} // namespace Kitbase
