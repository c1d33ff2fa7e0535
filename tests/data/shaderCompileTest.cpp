// Compiles and links every GLSL file of the data set on the display's OpenGL
// driver (Mesa under Xvfb in CI) and checks that the uniforms the program sets
// are live in the linked program with the type the program sends them as.
// Uses SDL2 directly until the engine's shader class exists.
#include <gtest/gtest.h>

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 0
#include <GL/gl.h>
#include <GL/glext.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GlShaderApi
{
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLGETACTIVEUNIFORMPROC getActiveUniform = nullptr;

    bool load()
    {
        auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
        createShader = reinterpret_cast<PFNGLCREATESHADERPROC>(get("glCreateShader"));
        shaderSource = reinterpret_cast<PFNGLSHADERSOURCEPROC>(get("glShaderSource"));
        compileShader = reinterpret_cast<PFNGLCOMPILESHADERPROC>(get("glCompileShader"));
        getShaderiv = reinterpret_cast<PFNGLGETSHADERIVPROC>(get("glGetShaderiv"));
        getShaderInfoLog = reinterpret_cast<PFNGLGETSHADERINFOLOGPROC>(get("glGetShaderInfoLog"));
        createProgram = reinterpret_cast<PFNGLCREATEPROGRAMPROC>(get("glCreateProgram"));
        attachShader = reinterpret_cast<PFNGLATTACHSHADERPROC>(get("glAttachShader"));
        linkProgram = reinterpret_cast<PFNGLLINKPROGRAMPROC>(get("glLinkProgram"));
        getProgramiv = reinterpret_cast<PFNGLGETPROGRAMIVPROC>(get("glGetProgramiv"));
        getProgramInfoLog = reinterpret_cast<PFNGLGETPROGRAMINFOLOGPROC>(get("glGetProgramInfoLog"));
        getActiveUniform = reinterpret_cast<PFNGLGETACTIVEUNIFORMPROC>(get("glGetActiveUniform"));
        return createShader && shaderSource && compileShader && getShaderiv && getShaderInfoLog &&
               createProgram && attachShader && linkProgram && getProgramiv && getProgramInfoLog &&
               getActiveUniform;
    }
};

struct UniformUse
{
    const char* name;
    GLenum type;
};

struct ProgramCase
{
    const char* vertexFile; // null: fixed-function vertex stage
    const char* fragmentFile;
    std::vector<UniformUse> uniforms;
};

// What the program sends: samplers and the ints through glUniform1i, the rest
// through glUniform1f..4f (a setter of the wrong type is a GL error, so the
// declared type must match).
const std::vector<ProgramCase> kPrograms = {
    {"assets/shaders/mask.vert", "assets/shaders/mask.frag",
     {{"tex", GL_SAMPLER_2D}, {"mask", GL_SAMPLER_2D}, {"isBack", GL_INT}, {"posable", GL_INT}}},
    {nullptr, "assets/shaders/lighting.frag",
     {{"light", GL_SAMPLER_2D}, {"collision", GL_SAMPLER_2D}, {"resolution", GL_FLOAT_VEC2},
      {"mode", GL_FLOAT}}},
    {nullptr, "assets/shaders/filters/veryPixelated.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/pixelated.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/bilinear.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/bicubicTri.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/bicubicBell.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/bspline.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/catMullRom.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/gfx/indexed.frag",
     {{"x", GL_FLOAT}, {"y", GL_FLOAT}, {"width", GL_FLOAT}}},
};

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

class ShaderCompile : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        window_ = SDL_CreateWindow("shaders", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_)
            context_ = SDL_GL_CreateContext(window_);
        if (context_)
            loaded_ = api_.load();
    }

    static void TearDownTestSuite()
    {
        if (context_)
            SDL_GL_DeleteContext(context_);
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Compiles one stage into the program; the driver's log goes into the failure.
    static ::testing::AssertionResult compileInto(GLuint program, const char* path, GLenum stage)
    {
        const std::string source = readText(path);
        if (source.empty())
            return ::testing::AssertionFailure() << path << ": missing or empty";
        GLuint shader = api_.createShader(stage);
        const GLchar* text = source.c_str();
        api_.shaderSource(shader, 1, &text, nullptr);
        api_.compileShader(shader);
        GLint ok = GL_FALSE;
        api_.getShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok)
        {
            char log[4096] = {};
            api_.getShaderInfoLog(shader, sizeof log, nullptr, log);
            return ::testing::AssertionFailure() << path << " does not compile:\n" << log;
        }
        api_.attachShader(program, shader);
        return ::testing::AssertionSuccess();
    }

    static SDL_Window* window_;
    static SDL_GLContext context_;
    static bool loaded_;
    static GlShaderApi api_;
};

SDL_Window* ShaderCompile::window_ = nullptr;
SDL_GLContext ShaderCompile::context_ = nullptr;
bool ShaderCompile::loaded_ = false;
GlShaderApi ShaderCompile::api_;

TEST_F(ShaderCompile, EveryProgramLinksWithTheUniformsTheGameSets)
{
    ASSERT_TRUE(loaded_) << "no OpenGL 2 context: " << SDL_GetError();
    for (const ProgramCase& c : kPrograms)
    {
        SCOPED_TRACE(c.fragmentFile);
        GLuint program = api_.createProgram();
        if (c.vertexFile)
        {
            ASSERT_TRUE(compileInto(program, c.vertexFile, GL_VERTEX_SHADER));
        }
        ASSERT_TRUE(compileInto(program, c.fragmentFile, GL_FRAGMENT_SHADER));
        api_.linkProgram(program);
        GLint linked = GL_FALSE;
        api_.getProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked)
        {
            char log[4096] = {};
            api_.getProgramInfoLog(program, sizeof log, nullptr, log);
            ADD_FAILURE() << "does not link:\n" << log;
            continue;
        }
        GLint count = 0;
        api_.getProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
        for (const UniformUse& u : c.uniforms)
        {
            bool found = false;
            for (GLint i = 0; i < count; ++i)
            {
                char name[256] = {};
                GLint size = 0;
                GLenum type = 0;
                api_.getActiveUniform(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
                if (std::string(name) == u.name)
                {
                    found = true;
                    EXPECT_EQ(type, u.type) << "uniform " << u.name << " has the wrong type";
                }
            }
            EXPECT_TRUE(found) << "uniform " << u.name << " is not used by the program";
        }
    }
}

} // namespace
