#pragma once
// A template and how many inactive copies of it the object pool makes in advance.

#include <cstdint>

namespace Engine
{
class Template;
}

namespace Kitbase
{

class PreloadedTemplate
{
public:
    PreloadedTemplate(const Engine::Template* source, int32_t count) : m_Template(source), m_Count(count) {}

    const Engine::Template* Template() const { return m_Template; }
    int32_t Count() const { return m_Count; }

private:
    const Engine::Template* m_Template;
    int32_t m_Count;
};

} // namespace Kitbase
