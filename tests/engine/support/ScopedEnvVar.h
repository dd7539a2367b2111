#pragma once
// Sets (or unsets) one environment variable for the length of a test and puts the old value back.

#include <cstdlib>
#include <optional>
#include <string>

namespace Tests
{

class ScopedEnvVar
{
public:
    // A null value unsets the variable.
    ScopedEnvVar(std::string name, const char* value) : m_Name(std::move(name))
    {
        if (const char* old = std::getenv(m_Name.c_str()))
        {
            m_Old = old;
        }
        Apply(value);
    }
    ~ScopedEnvVar() { Apply(m_Old ? m_Old->c_str() : nullptr); }
    ScopedEnvVar(const ScopedEnvVar&) = delete;
    ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;

private:
    void Apply(const char* value)
    {
        if (value != nullptr)
        {
            setenv(m_Name.c_str(), value, 1);
        }
        else
        {
            unsetenv(m_Name.c_str());
        }
    }

    std::string m_Name;
    std::optional<std::string> m_Old;
};

} // namespace Tests
