// Extension detection and loading against a headless driver whose strings and entry points the
// tests choose.
#include "graphics/glContext.h"
#include "graphics/glExtensions.h"
#include "platform/headlessBackend.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::platform;

// Set in SetUp to the fixture's context; contextProc initialises it on WM_CREATE, so a context is
// current as soon as createWindow returns.
amb::GLContext* gContext = nullptr;

LResult contextProc(WindowHandle window, std::uint32_t message, WParam w, LParam l)
{
    if (message == WM_CREATE)
        gContext->init(window);
    return defWindowProc(window, message, w, l);
}

// Each list macro calls its argument once per entry with (type, name); expanding each entry to a
// string literal and a comma gives every entry-point name of the four lists, in list order.
#define AMB_TEST_NAME(type, name) #name,
const char* const ALL_NAMES[] = {AMB_GL_MULTITEXTURE(AMB_TEST_NAME) AMB_GL_VERTEX_BUFFER_OBJECT(AMB_TEST_NAME)
        AMB_GL_FRAMEBUFFER_OBJECT(AMB_TEST_NAME) AMB_GL_SHADER_OBJECTS(AMB_TEST_NAME)};
#undef AMB_TEST_NAME

// Each shader-list name expands to one addition of a bool, so the result is how many of those
// global pointers are set: 93 when every one was fetched.
int nonNullShaderPointers()
{
    int count = 0;
#define AMB_TEST_COUNT(type, name) count += amb::name != nullptr;
    AMB_GL_SHADER_OBJECTS(AMB_TEST_COUNT)
#undef AMB_TEST_COUNT
    return count;
}

// The pointers are globals shared by all tests, so TearDown nulls them to keep one test's loads
// from showing in the next.
void clearShaderPointers()
{
#define AMB_TEST_CLEAR(type, name) amb::name = nullptr;
    AMB_GL_SHADER_OBJECTS(AMB_TEST_CLEAR)
#undef AMB_TEST_CLEAR
}

// One name for each of the six kind bits 1, 2, 4, 8, 16 and 32, so a table built on this string
// reports 63.
const char* const EVERY_KIND =
    "GL_ARB_multitexture GL_ARB_vertex_buffer_object GL_EXT_framebuffer_object GL_ARB_shader_objects "
    "GL_EXT_texture_filter_anisotropic GL_EXT_framebuffer_multisample";

class ExtensionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = &installHeadless();
        // Every name from the lists, plus glBlendFuncSeparate, becomes an entry point the headless
        // driver resolves; tests erase names to simulate a driver without them.
        for (const char* name : ALL_NAMES)
            backend->driver().entryPoints.insert(name);
        backend->driver().entryPoints.insert("glBlendFuncSeparate");
        gContext = &context;
        static int counter = 0;
        className = "ExtensionTest" + std::to_string(++counter);
        ASSERT_TRUE(registerClass(className, contextProc, moduleHandle()));
    }
    void TearDown() override
    {
        // Releases the context first, then destroys the window only if the test opened one.
        context.purge();
        if (isWindow(window))
            destroyWindow(window);
        clearShaderPointers();
    }
    // Opens a window whose context reports the given driver strings.
    void openContext(const std::string& version, const std::string& extensions)
    {
        backend->driver().version = version;
        backend->driver().extensions = extensions;
        window = createWindow(className, "gl", WS_VISIBLE, 0, 0, 100, 100, moduleHandle());
        ASSERT_NE(window, nullptr);
        // Detection and loading read the driver strings through the current context, so a failed
        // init must stop the test here.
        ASSERT_TRUE(backend->contextCurrent());
    }

    HeadlessBackend* backend = nullptr;
    amb::GLContext context;
    std::string className;
    WindowHandle window = nullptr;
};

TEST_F(ExtensionTest, WithoutContextNothingIsSupported)
{
    amb::Extension table;
    // The kinds are the single bits 1 to 32; the shift visits each once.
    for (int kind = 1; kind <= 32; kind <<= 1)
        EXPECT_FALSE(table.supported(static_cast<amb::Extension::Kind>(kind))) << kind;
    // No window was opened, so no context is current: every kind is unsupported and load fails.
    EXPECT_FALSE(table.load(amb::Extension::FramebufferObject));
}

TEST_F(ExtensionTest, DetectsEachKindByPlainSubstring)
{
    struct Case {
        const char* extensions;
        int supported;
    };
    // Matching is by substring: "multitexturefoo" still counts as multitexture (1),
    // "multisample_blit_scaled" as multisample (32), while the shortened "vertex_buffer" and
    // "shader" names match nothing.
    const Case cases[] = {
        {"", 0},
        {EVERY_KIND, 63},
        {"GL_EXT_framebuffer_object", 4},
        {"GL_ARB_multitexturefoo GL_EXT_texture_filter_anisotropic", 1 | 16},
        {"GL_EXT_framebuffer_multisample_blit_scaled", 32},
        {"GL_ARB_vertex_buffer GL_ARB_shader", 0},
    };
    openContext("2.1", "");
    for (const Case& c : cases) {
        backend->driver().extensions = c.extensions;
        // A new table for each case, built after the driver string was changed.
        amb::Extension table;
        int bits = 0;
        for (int kind = 1; kind <= 32; kind <<= 1)
            bits |= table.supported(static_cast<amb::Extension::Kind>(kind)) ? kind : 0;
        EXPECT_EQ(bits, c.supported) << c.extensions;
    }
}

TEST_F(ExtensionTest, LoadRulesPerKind)
{
    openContext("2.1", EVERY_KIND);
    amb::Extension table;
    // Anisotropic filtering has no entry points: loaded at once.
    EXPECT_TRUE(table.load(amb::Extension::AnisotropicFilter));
    EXPECT_TRUE(table.loaded(amb::Extension::AnisotropicFilter));
    // Multisampling is detected but never loaded.
    EXPECT_TRUE(table.supported(amb::Extension::FramebufferMultisample));
    EXPECT_FALSE(table.load(amb::Extension::FramebufferMultisample));
    EXPECT_FALSE(table.loaded(amb::Extension::FramebufferMultisample));
    // Two bits at once: refused, nothing marked.
    EXPECT_FALSE(table.load(static_cast<amb::Extension::Kind>(1 | 2)));
    EXPECT_FALSE(table.loaded(amb::Extension::Multitexture));
    EXPECT_FALSE(table.loaded(amb::Extension::VertexBufferObject));
}

TEST_F(ExtensionTest, LoadFetchesOnceAndCheckAllForgets)
{
    openContext("2.1", EVERY_KIND);
    amb::Extension table;
    // Nulled first, so a non-null pointer afterwards proves that load fetched it.
    amb::glBindFramebufferEXT = nullptr;
    ASSERT_TRUE(table.load(amb::Extension::FramebufferObject));
    EXPECT_NE(amb::glBindFramebufferEXT, nullptr);
    EXPECT_NE(amb::glRenderbufferStorageEXT, nullptr);
    // A second load returns at once without fetching again.
    amb::glBindFramebufferEXT = nullptr;
    EXPECT_TRUE(table.load(amb::Extension::FramebufferObject));
    EXPECT_EQ(amb::glBindFramebufferEXT, nullptr);
    // checkAll forgets the loaded kinds: the next load fetches again.
    table.checkAll();
    EXPECT_FALSE(table.loaded(amb::Extension::FramebufferObject));
    EXPECT_TRUE(table.load(amb::Extension::FramebufferObject));
    EXPECT_NE(amb::glBindFramebufferEXT, nullptr);
}

TEST_F(ExtensionTest, UnlistedKindFetchesNothing)
{
    openContext("2.1", "GL_EXT_framebuffer_object");
    amb::Extension table;
    // The kind is absent from the string, so load answers false and the pointer stays null.
    amb::glBindBufferARB = nullptr;
    EXPECT_FALSE(table.load(amb::Extension::VertexBufferObject));
    EXPECT_EQ(amb::glBindBufferARB, nullptr);
    EXPECT_FALSE(table.loaded(amb::Extension::VertexBufferObject));
}

TEST_F(ExtensionTest, MultitextureRereadsTheStringBeforeFetching)
{
    openContext("2.1", EVERY_KIND);
    amb::Extension table;
    amb::glActiveTextureARB = nullptr;
    // The table was built on the full string; this change is seen only when load re-reads the
    // string for multitexture and finds its name gone.
    backend->driver().extensions = "GL_EXT_framebuffer_object";
    // Still counted as loaded, but nothing was fetched.
    EXPECT_TRUE(table.load(amb::Extension::Multitexture));
    EXPECT_TRUE(table.loaded(amb::Extension::Multitexture));
    EXPECT_EQ(amb::glActiveTextureARB, nullptr);
}

TEST_F(ExtensionTest, ShaderKindFetchesTheOpenGL20FunctionsOrNullWithoutThem)
{
    openContext("2.1", EVERY_KIND);
    // 155 names in all: 34, 11, 17 and 93 from the four lists, the last being the shader list.
    EXPECT_EQ(std::size(ALL_NAMES), 34u + 11u + 17u + 93u);
    amb::Extension table;
    ASSERT_TRUE(table.load(amb::Extension::ShaderObjects));
    EXPECT_EQ(nonNullShaderPointers(), 93);

    // A 1.5 driver that lists the ARB extension: the kind loads, but the core names are absent.
    context.purge();
    destroyWindow(window);
    clearShaderPointers();
    openContext("1.5", EVERY_KIND);
    // Without checkAll the table would still mark the kind loaded and answer at once without
    // fetching.
    table.checkAll();
    EXPECT_TRUE(table.load(amb::Extension::ShaderObjects));
    EXPECT_TRUE(table.loaded(amb::Extension::ShaderObjects));
    // The extension is listed, so the kind loads, but every shader name resolves to null on 1.5
    // although the driver registers them all.
    EXPECT_EQ(nonNullShaderPointers(), 0);
}

TEST_F(ExtensionTest, BlendFuncSeparateNeedsVersion14OrItsExtension)
{
    struct Case {
        const char* version;
        const char* extensions;
        bool found;
    };
    const Case cases[] = {
        {"1.3", "", false},
        {"1.3 Mesa", "GL_EXT_blend_func_separate", true},
        {"1.4", "", true},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "", true},
    };
    // The version and extensions are changed between calls without reopening, so glGetProcAddress
    // reads both strings afresh on each call; a 1.3 version needs the extension, and the long 4.5
    // string still counts as at least 1.4.
    openContext("1.3", "");
    for (const Case& c : cases) {
        backend->driver().version = c.version;
        backend->driver().extensions = c.extensions;
        EXPECT_EQ(amb::glGetProcAddress("glBlendFuncSeparate") != nullptr, c.found) << c.version;
    }
    // Without the driver's address the answer is null whatever the version says.
    backend->driver().entryPoints.erase("glBlendFuncSeparate");
    EXPECT_EQ(amb::glGetProcAddress("glBlendFuncSeparate"), nullptr);
}

TEST_F(ExtensionTest, ProcessWideTableIsBuiltOnce)
{
    openContext("2.1", "GL_EXT_framebuffer_object");
    // Each call returns the same object; the only call in this file comes with a context current
    // whose string lists just the framebuffer extension.
    amb::Extension& table = amb::Extension::get();
    EXPECT_EQ(&table, &amb::Extension::get());
    EXPECT_TRUE(table.supported(amb::Extension::FramebufferObject));
    EXPECT_FALSE(table.supported(amb::Extension::ShaderObjects));
}

} // namespace
