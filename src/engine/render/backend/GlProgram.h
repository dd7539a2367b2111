#pragma once
// One linked GLSL program with its uniform locations looked up once per name.

#include <epoxy/gl.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{

class GlProgram
{
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's message in problem.
    bool Build(const char* vertex, const char* fragment, std::string& problem);
    void Use() const { glUseProgram(m_Program); }

    // Names are string literals: the cache keys on their address.
    GLint Location(const char* name);
    void Set(const char* name, int value) { glUniform1i(Location(name), value); }
    void Set(const char* name, float value) { glUniform1f(Location(name), value); }
    void Set(const char* name, const glm::vec3& value) { glUniform3f(Location(name), value.x, value.y, value.z); }
    void Set(const char* name, const glm::vec4& value) { glUniform4f(Location(name), value.x, value.y, value.z, value.w); }
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    static GLuint Compile(GLenum type, const char* source, std::string& problem);

    GLuint m_Program = 0;
    std::vector<std::pair<const char*, GLint>> m_Locations;
};

} // namespace Engine
