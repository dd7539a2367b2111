/*
 * Compiles a vertex and a fragment shader, links them, and sets uniforms on the result. Build must
 * succeed before uniforms are set, and since glUniform calls act on the program in use, Use comes
 * before Set. Location asks the driver once per name pointer and then answers from a small list.
 */
#include "engine/render/backend/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace Engine
{

GlProgram::~GlProgram()
{
    if (m_Program)
    {
        glDeleteProgram(m_Program);
    }
}

GLuint GlProgram::Compile(GLenum type, const char* source, std::string& problem)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        problem = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::Build(const char* vertex, const char* fragment, std::string& problem)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, problem);
    if (!vs)
    {
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, problem);
    if (!fs)
    {
        // The vertex shader already exists at this point and belongs to no program yet, so it has
        // to be deleted by hand.
        glDeleteShader(vs);
        return false;
    }
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vs);
    glAttachShader(m_Program, fs);
    glLinkProgram(m_Program);
    // Both shaders are still attached, so this only marks them; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetProgramInfoLog(m_Program, sizeof(log), nullptr, log);
        problem = std::string("link: ") + log;
        // m_Program stays set, so the destructor still deletes a program that did not link.
        return false;
    }
    return true;
}

GLint GlProgram::Location(const char* name)
{
    for (const auto& [key, location] : m_Locations)
    {
        if (key == name)
        {
            return location;
        }
    }
    GLint location = glGetUniformLocation(m_Program, name);
    // A name the program lacks gives -1, which is cached too; glUniform ignores location -1, so
    // setting it does nothing.
    m_Locations.emplace_back(name, location);
    return location;
}

void GlProgram::Set(const char* name, const glm::mat3& value)
{
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::Set(const char* name, const glm::mat4& value)
{
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace Engine
