// One GLSL program built from a vertex and a fragment source (or one of them), with the last
// compiler or linker message kept as its log, and uniforms set by location or by name.
#pragma once

#include <string>

#pragma GCC visibility push(default)
namespace amb {

class Shader {
public:
    // Any int is a Type (a caller's unknown stage is refused, not undefined).
    enum Type : int {
        Vertex = 0,  // GL_VERTEX_SHADER
        Fragment = 1 // GL_FRAGMENT_SHADER
    };

    Shader();
    // Compiles both files and links; a stage that fails does not stop the others.
    Shader(const std::string& vertexFile, const std::string& fragmentFile);
    Shader(const std::string& file, Type type);

    // False with the log "File not found." when the file does not exist.
    bool compileFromFile(const std::string& file, Type type);
    // Compiles and attaches one stage; the log takes the compiler's messages on failure.
    // Throws std::runtime_error "Shaders not supported.\n" when the driver has no GLSL.
    bool compileFromString(const std::string& source, Type type);
    // Links once; a linked shader answers true without linking again.
    bool link();

    // Makes the program current when it is linked; unuse puts program 0 back.
    void use() const;
    void unuse() const;

    // These make the program current for their own duration when it is not in use.
    int getUniform(const std::string& name) const;
    void uniform(unsigned location, float x) const;
    void uniform(unsigned location, float x, float y) const;
    void uniform(unsigned location, float x, float y, float z) const;
    void uniform(unsigned location, float x, float y, float z, float w) const;
    void sendUniform1i(const std::string& name, int value) const;
    void sendUniform1f(const std::string& name, float value) const;

    // Sets the log and prints it ("%s\n" on the standard output) while m_verbose is set.
    void setLog(const std::string& text);
    // The log becomes the shader object's info log (empty when it has none).
    void getShaderInfoLog(unsigned shader);

    std::string log() const { return m_log; }
    int getHandle() const { return m_handle; }
    bool isLinked() const { return m_linked; }

    static bool m_verbose;

private:
    class UseForCall;

    int m_handle = 0;
    bool m_linked = false;
    mutable bool m_inUse = false;
    std::string m_log;
};

} // namespace amb
#pragma GCC visibility pop
