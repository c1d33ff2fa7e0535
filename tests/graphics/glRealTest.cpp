// A real OpenGL context on the display (Xvfb, Mesa): the extension table lists what the driver
// has, the entry points are found, and a cleared colour reads back.
#include "graphics/glContext.h"
#include "graphics/glExtensions.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace amb::platform;

// Pointed at the test's context before the window opens, so contextProc can initialise it on
// WM_CREATE.
amb::GLContext* gContext = nullptr;

LResult contextProc(WindowHandle window, std::uint32_t message, WParam w, LParam l)
{
    if (message == WM_CREATE)
        gContext->init(window);
    return defWindowProc(window, message, w, l);
}

TEST(GLReal, ContextExtensionsAndReadBack)
{
    amb::GLContext context;
    gContext = &context;
    ASSERT_TRUE(registerClass("GLRealTest", contextProc, moduleHandle()));
    // init runs on WM_CREATE inside createWindow, so the rendering context exists as soon as this
    // returns.
    WindowHandle window = createWindow("GLRealTest", "gl", WS_VISIBLE | WS_CAPTION, 10, 10, 64, 48, moduleHandle());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(context.renderingContext(), nullptr);

    // Read through the current context; after purge the same call returns null.
    const char* extensions = glString(GL_EXTENSIONS);
    ASSERT_NE(extensions, nullptr);
    amb::Extension& table = amb::Extension::get();
    const struct {
        amb::Extension::Kind kind;
        const char* name;
    } kinds[] = {{amb::Extension::Multitexture, "GL_ARB_multitexture"},
        {amb::Extension::VertexBufferObject, "GL_ARB_vertex_buffer_object"},
        {amb::Extension::FramebufferObject, "GL_EXT_framebuffer_object"},
        {amb::Extension::ShaderObjects, "GL_ARB_shader_objects"},
        {amb::Extension::AnisotropicFilter, "GL_EXT_texture_filter_anisotropic"},
        {amb::Extension::FramebufferMultisample, "GL_EXT_framebuffer_multisample"}};
    // The table must agree with a plain substring search of the driver's real string, kind by
    // kind.
    for (const auto& k : kinds)
        EXPECT_EQ(table.supported(k.kind), std::strstr(extensions, k.name) != nullptr) << k.name;

    // No kind loads this entry point, so it is fetched by name and cast to the GL pointer type by
    // hand.
    amb::glBlendFuncSeparate =
        reinterpret_cast<PFNGLBLENDFUNCSEPARATEPROC>(amb::glGetProcAddress("glBlendFuncSeparate"));
    ASSERT_NE(amb::glBlendFuncSeparate, nullptr);
    amb::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
    // No error after the call shows the driver accepted it with these factors.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Loading the shader kind fills the core shader pointers such as glCreateShader, which the
    // next lines call.
    ASSERT_TRUE(table.load(amb::Extension::ShaderObjects));
    ASSERT_NE(amb::glCreateShader, nullptr);
    GLuint shader = amb::glCreateShader(GL_FRAGMENT_SHADER);
    EXPECT_NE(shader, 0u);
    amb::glDeleteShader(shader);
    ASSERT_TRUE(table.load(amb::Extension::FramebufferObject));
    EXPECT_NE(amb::glGenFramebuffersEXT, nullptr);

    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // Reads one pixel at (5, 5), inside the 64 by 48 window, just after clearing to pure green.
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_TRUE(context.swapBuffers());

    context.purge();
    // purge leaves no context current, so the string can no longer be read.
    EXPECT_EQ(glString(GL_EXTENSIONS), nullptr);
    EXPECT_TRUE(destroyWindow(window));
}

} // namespace
