// The process-wide table of the OpenGL extensions the engine uses, and the entry points beyond
// OpenGL 1.1 as function-pointer variables named as the OpenGL functions (amb::glCreateShader...).
// They live in namespace amb: <GL/gl.h> already declares some of these names as functions.
#pragma once

#include "graphics/glEntryPoints.h"

#include <GL/gl.h>
#include <GL/glext.h>

#pragma GCC visibility push(default)
namespace amb {

#define AMB_GL_DECLARE_POINTER(type, name) extern type name;
AMB_GL_MULTITEXTURE(AMB_GL_DECLARE_POINTER)
AMB_GL_VERTEX_BUFFER_OBJECT(AMB_GL_DECLARE_POINTER)
AMB_GL_FRAMEBUFFER_OBJECT(AMB_GL_DECLARE_POINTER)
AMB_GL_SHADER_OBJECTS(AMB_GL_DECLARE_POINTER)
#undef AMB_GL_DECLARE_POINTER

// No kind fetches it: the program fills it at start-up with glGetProcAddress.
extern PFNGLBLENDFUNCSEPARATEPROC glBlendFuncSeparate;

class Extension {
public:
    enum Kind : int {
        Multitexture = 1,           // "GL_ARB_multitexture"
        VertexBufferObject = 2,     // "GL_ARB_vertex_buffer_object"
        FramebufferObject = 4,      // "GL_EXT_framebuffer_object"
        ShaderObjects = 8,          // "GL_ARB_shader_objects": the OpenGL 2.0 functions
        AnisotropicFilter = 16,     // "GL_EXT_texture_filter_anisotropic": enumerants only
        FramebufferMultisample = 32 // "GL_EXT_framebuffer_multisample": detected, never loaded
    };

    // The table, built on the first call from the current context's extension string.
    static Extension& get();

    Extension();

    // Re-reads the extension string: forgets what was loaded and marks what the driver lists
    // (nothing without a current context).
    void checkAll();
    bool supported(Kind kind) const;
    bool loaded(Kind kind) const;
    // Fetches a kind's entry points; false for an unlisted kind, 32, or several bits at once.
    bool load(Kind kind);

private:
    int m_supported = 0;
    int m_loaded = 0;
};

// The address of an OpenGL entry point, or null when the current driver does not provide it:
// decided from GL_VERSION and the extension string for the functions the engine knows (the
// lists above and glBlendFuncSeparate); other names get whatever the window system answers.
void* glGetProcAddress(const char* name);

} // namespace amb
#pragma GCC visibility pop
