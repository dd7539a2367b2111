#pragma once
// One registered subclass of T: its full type name ("Game.PowerUps.Shield"), its type, and a
// factory when the subclass can be made without arguments.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace Kitbase
{

template <class T> class TypeKind
{
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    TypeKind(std::string name, const std::type_info& type, Factory factory)
        : m_Name(std::move(name)), m_Type(&type), m_Factory(std::move(factory))
    {
    }

    const std::string& Name() const { return m_Name; }
    const std::type_info& Type() const { return *m_Type; }
    // True when object is exactly of this kind.
    bool IsKindOf(const T& object) const { return typeid(object) == *m_Type; }
    bool CanCreate() const { return static_cast<bool>(m_Factory); }
    // A new object of this kind, or nullptr without a factory.
    std::unique_ptr<T> Create() const { return m_Factory ? m_Factory() : nullptr; }

private:
    std::string m_Name;
    const std::type_info* m_Type;
    Factory m_Factory;
};

} // namespace Kitbase
