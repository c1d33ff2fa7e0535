// GLSL programs through the OpenGL 2.0 entry points of the extension table, loaded by the first
// compilation.
#include "graphics/shader.h"

#include "files/fileSystem.h"
#include "graphics/glExtensions.h"
#include "graphics/openBatch.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace amb {

// Shared by every shader: while true, each non-empty log is printed.
bool Shader::m_verbose = true;

// Makes the program current for one uniform call when it is not in use, then program 0.
class Shader::UseForCall {
public:
    // The program is switched only when this shader is not in use. The destructor then puts back
    // program 0, not whichever program was current before.
    explicit UseForCall(const Shader& shader) : m_temporary(!shader.m_inUse)
    {
        if (m_temporary)
            glUseProgram(static_cast<GLuint>(shader.m_handle));
    }
    ~UseForCall()
    {
        if (m_temporary)
            glUseProgram(0);
    }
    UseForCall(const UseForCall&) = delete;
    UseForCall& operator=(const UseForCall&) = delete;

private:
    bool m_temporary;
};

Shader::Shader() = default;

// Both stages are compiled and then linked, and no result is checked. When no program could be
// created, link just returns false.
Shader::Shader(const std::string& vertexFile, const std::string& fragmentFile)
{
    compileFromFile(vertexFile, Vertex);
    compileFromFile(fragmentFile, Fragment);
    link();
}

Shader::Shader(const std::string& file, Type type)
{
    compileFromFile(file, type);
    link();
}

bool Shader::compileFromFile(const std::string& file, Type type)
{
    if (!fileExists(file)) {
        setLog("File not found.");
        return false;
    }
    return compileFromString(fileReadText(file), type);
}

bool Shader::compileFromString(const std::string& source, Type type)
{
    // load is cached, so the cost of this check falls on the first compilation. Without GLSL,
    // every call throws.
    if (!Extension::get().load(Extension::ShaderObjects))
        throw std::runtime_error("Shaders not supported.\n");
    // The program is created by the first compilation; later stages attach to the same program.
    if (m_handle < 1) {
        m_handle = static_cast<int>(glCreateProgram());
        if (m_handle == 0) {
            setLog("Unable to create shader program.");
            return false;
        }
    }
    GLenum stage;
    if (type == Vertex)
        stage = GL_VERTEX_SHADER;
    else if (type == Fragment)
        stage = GL_FRAGMENT_SHADER;
    else
        return false;

    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        // Once attached, the shader object belongs to the program and is not deleted here.
        glAttachShader(static_cast<GLuint>(m_handle), shader);
        return true;
    }
    // The compiler's message replaces any earlier log.
    getShaderInfoLog(shader);
    // Never attached, so nothing else would ever free it.
    glDeleteShader(shader);
    return false;
}

bool Shader::link()
{
    // Because a linked shader never links again, a stage compiled after a successful link never
    // becomes part of the program.
    if (m_linked)
        return true;
    if (m_handle <= 0)
        return false;
    const GLuint program = static_cast<GLuint>(m_handle);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) {
        m_linked = true;
        return true;
    }
    // The log is cleared first, so a failure with an empty info log leaves it empty and prints
    // nothing.
    m_log.clear();
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length > 0) {
        // One extra zero character keeps the text terminated whatever the driver writes.
        std::vector<GLchar> text(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        const std::string message(text.data());
        if (!message.empty())
            setLog(message);
    }
    return false;
}

void Shader::use() const
{
    // The open batch is closed even when the program is not linked and nothing else happens.
    closeOpenBatch();
    if (m_inUse || m_handle == 0 || !m_linked)
        return;
    glUseProgram(static_cast<GLuint>(m_handle));
    m_inUse = true;
}

void Shader::unuse() const
{
    closeOpenBatch();
    if (!m_inUse)
        return;
    glUseProgram(0);
    m_inUse = false;
}

// Without a program nothing was ever compiled, and the entry points may not even be loaded.
int Shader::getUniform(const std::string& name) const
{
    // Gives -1, the value OpenGL itself returns for an unknown uniform.
    if (m_handle <= 0)
        return -1;
    UseForCall current(*this);
    return glGetUniformLocation(static_cast<GLuint>(m_handle), name.c_str());
}

void Shader::uniform(unsigned location, float x) const
{
    closeOpenBatch();
    if (m_handle <= 0)
        return;
    UseForCall current(*this);
    // The location is converted back to GLint, so a -1 from getUniform, stored as unsigned,
    // reaches OpenGL as -1. OpenGL ignores a uniform call at location -1.
    glUniform1f(static_cast<GLint>(location), x);
}

void Shader::uniform(unsigned location, float x, float y) const
{
    closeOpenBatch();
    if (m_handle <= 0)
        return;
    UseForCall current(*this);
    glUniform2f(static_cast<GLint>(location), x, y);
}

void Shader::uniform(unsigned location, float x, float y, float z) const
{
    closeOpenBatch();
    if (m_handle <= 0)
        return;
    UseForCall current(*this);
    glUniform3f(static_cast<GLint>(location), x, y, z);
}

void Shader::uniform(unsigned location, float x, float y, float z, float w) const
{
    closeOpenBatch();
    if (m_handle <= 0)
        return;
    UseForCall current(*this);
    glUniform4f(static_cast<GLint>(location), x, y, z, w);
}

void Shader::sendUniform1i(const std::string& name, int value) const
{
    closeOpenBatch();
    if (m_handle <= 0)
        return;
    UseForCall current(*this);
    // The location is looked up on every call. An unknown name yields -1, which OpenGL ignores.
    glUniform1i(glGetUniformLocation(static_cast<GLuint>(m_handle), name.c_str()), value);
}

void Shader::sendUniform1f(const std::string& name, float value) const
{
    closeOpenBatch();
    if (m_handle <= 0)
        return;
    UseForCall current(*this);
    glUniform1f(glGetUniformLocation(static_cast<GLuint>(m_handle), name.c_str()), value);
}

void Shader::setLog(const std::string& text)
{
    // An empty text clears the log and prints nothing.
    m_log = text;
    if (m_verbose && !text.empty())
        std::printf("%s\n", text.c_str());
}

void Shader::getShaderInfoLog(unsigned shader)
{
    m_log.clear();
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A length of 0 leaves the log empty.
    if (length > 0) {
        std::vector<GLchar> text(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        setLog(text.data());
    }
}

} // namespace amb
