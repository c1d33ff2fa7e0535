// Extension detection and entry-point loading. The window system hands out an address for any
// gl-prefixed name, so availability is checked against GL_VERSION and the extension string.
#include "graphics/glExtensions.h"

#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace amb {

// Defines one null function pointer per entry in each list. The list macros call the given macro
// with a type and a name.
#define AMB_GL_DEFINE_POINTER(type, name) type name = nullptr;
AMB_GL_MULTITEXTURE(AMB_GL_DEFINE_POINTER)
AMB_GL_VERTEX_BUFFER_OBJECT(AMB_GL_DEFINE_POINTER)
AMB_GL_FRAMEBUFFER_OBJECT(AMB_GL_DEFINE_POINTER)
AMB_GL_SHADER_OBJECTS(AMB_GL_DEFINE_POINTER)
#undef AMB_GL_DEFINE_POINTER

PFNGLBLENDFUNCSEPARATEPROC glBlendFuncSeparate = nullptr;

namespace {

struct KindName {
    int kind;
    const char* name;
};

// Pairs each bit of Kind with the extension string that checkAll looks for.
constexpr KindName KIND_NAMES[] = {
    {Extension::Multitexture, "GL_ARB_multitexture"},
    {Extension::VertexBufferObject, "GL_ARB_vertex_buffer_object"},
    {Extension::FramebufferObject, "GL_EXT_framebuffer_object"},
    {Extension::ShaderObjects, "GL_ARB_shader_objects"},
    {Extension::AnisotropicFilter, "GL_EXT_texture_filter_anisotropic"},
    {Extension::FramebufferMultisample, "GL_EXT_framebuffer_multisample"},
};

// A substring search of the whole extension string. Without a current context the string is null
// and the answer is false.
bool extensionListed(const char* name)
{
    const char* extensions = platform::glString(GL_EXTENSIONS);
    return extensions && std::strstr(extensions, name);
}

// The context's version as major * 10 + minor; 0 without a context.
int contextVersion()
{
    // Parses the leading "major.minor", so "2.1 Mesa" gives 21 and "1.4.0" gives 14. A string that
    // does not start with two numbers gives 0.
    const char* version = platform::glString(GL_VERSION);
    int major = 0, minor = 0;
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2)
        return 0;
    return major * 10 + minor;
}

bool inList(const char* name, const char* const* list, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (std::strcmp(name, list[i]) == 0)
            return true;
    return false;
}

#define AMB_GL_NAME(type, name) #name,
constexpr const char* MULTITEXTURE_NAMES[] = {AMB_GL_MULTITEXTURE(AMB_GL_NAME)};
constexpr const char* VERTEX_BUFFER_NAMES[] = {AMB_GL_VERTEX_BUFFER_OBJECT(AMB_GL_NAME)};
constexpr const char* FRAMEBUFFER_NAMES[] = {AMB_GL_FRAMEBUFFER_OBJECT(AMB_GL_NAME)};
constexpr const char* SHADER_NAMES[] = {AMB_GL_SHADER_OBJECTS(AMB_GL_NAME)};
#undef AMB_GL_NAME

// Goes through glGetProcAddress so that its availability checks apply: a function the driver lacks
// is left null rather than set to a stray address.
template <class Pointer> void fetch(Pointer& pointer, const char* name)
{
    pointer = reinterpret_cast<Pointer>(glGetProcAddress(name));
}

} // namespace

void* glGetProcAddress(const char* name)
{
    if (!name)
        return nullptr;
    // Names in none of the lists, and not glBlendFuncSeparate, count as provided and pass straight
    // to the window system.
    bool provided = true;
    // The shader list is tested first. A name found in more than one list is judged by the first
    // test that matches.
    if (inList(name, SHADER_NAMES, std::size(SHADER_NAMES)))
        provided = contextVersion() >= 20;
    else if (std::strcmp(name, "glBlendFuncSeparate") == 0)
        provided = contextVersion() >= 14 || extensionListed("GL_EXT_blend_func_separate");
    else if (inList(name, MULTITEXTURE_NAMES, std::size(MULTITEXTURE_NAMES)))
        provided = extensionListed("GL_ARB_multitexture");
    else if (inList(name, VERTEX_BUFFER_NAMES, std::size(VERTEX_BUFFER_NAMES)))
        provided = extensionListed("GL_ARB_vertex_buffer_object");
    else if (inList(name, FRAMEBUFFER_NAMES, std::size(FRAMEBUFFER_NAMES)))
        provided = extensionListed("GL_EXT_framebuffer_object");
    return provided ? platform::glProcAddress(name) : nullptr;
}

Extension& Extension::get()
{
    // Built on the first call. A context must be current at that moment, or the table stays empty
    // until checkAll is called again.
    static Extension table;
    return table;
}

Extension::Extension() { checkAll(); }

void Extension::checkAll()
{
    m_supported = 0;
    // Clearing m_loaded leaves the pointers as they are, but makes the next load fetch them again.
    m_loaded = 0;
    const char* extensions = platform::glString(GL_EXTENSIONS);
    if (!extensions)
        return;
    for (const KindName& entry : KIND_NAMES)
        if (std::strstr(extensions, entry.name))
            m_supported |= entry.kind;
}

// With several bits in kind, any one supported bit gives true.
bool Extension::supported(Kind kind) const { return (m_supported & kind) != 0; }

bool Extension::loaded(Kind kind) const { return (m_loaded & kind) != 0; }

bool Extension::load(Kind kind)
{
    if (loaded(kind))
        return true;
    if (!supported(kind))
        return false;
#define AMB_GL_FETCH(type, name) fetch(name, #name);
    switch (kind) {
    case Multitexture:
        if (extensionListed("GL_ARB_multitexture")) {
            AMB_GL_MULTITEXTURE(AMB_GL_FETCH)
        }
        break;
    case VertexBufferObject:
        if (extensionListed("GL_ARB_vertex_buffer_object")) {
            AMB_GL_VERTEX_BUFFER_OBJECT(AMB_GL_FETCH)
        }
        break;
    // Fetched whenever the kind is listed. Through glGetProcAddress, the shader entry points stay
    // null when the version is below 2.0, even with the extension listed.
    case FramebufferObject:
        AMB_GL_FRAMEBUFFER_OBJECT(AMB_GL_FETCH)
        break;
    case ShaderObjects:
        AMB_GL_SHADER_OBJECTS(AMB_GL_FETCH)
        break;
    // This kind has only enumerants to use, so loading it just marks it loaded.
    case AnisotropicFilter:
        break;
    // Reached by FramebufferMultisample and by any combination of bits; these are never marked
    // loaded.
    default:
        return false;
    }
#undef AMB_GL_FETCH
    m_loaded |= kind;
    return true;
}

} // namespace amb
