// Compiles and links every GLSL file of the data set through the engine's
// shader class on the display's OpenGL driver (Mesa under Xvfb in CI) and
// checks that the uniforms the game sets are live with the type it sends.
#include "glTestWindow.h"

#include "graphics/glExtensions.h"
#include "graphics/shader.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>
#include <vector>

namespace {

struct UniformUse {
    const char* name;
    GLenum type;
};

struct ProgramCase {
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
        {{"light", GL_SAMPLER_2D}, {"collision", GL_SAMPLER_2D}, {"resolution", GL_FLOAT_VEC2}, {"mode", GL_FLOAT}}},
    {nullptr, "assets/shaders/filters/veryPixelated.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/pixelated.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/bilinear.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/bicubicTri.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/bicubicBell.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/bspline.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/shaders/filters/catMullRom.frag", {{"fSize", GL_FLOAT_VEC2}}},
    {nullptr, "assets/gfx/indexed.frag", {{"x", GL_FLOAT}, {"y", GL_FLOAT}, {"width", GL_FLOAT}}},
};

TEST(ShaderCompile, EveryProgramLinksWithTheUniformsTheGameSets)
{
    for (const ProgramCase& c : kPrograms) {
        SCOPED_TRACE(c.fragmentFile);
        amb::Shader shader;
        if (c.vertexFile) {
            ASSERT_TRUE(shader.compileFromFile(c.vertexFile, amb::Shader::Vertex)) << shader.log();
        }
        ASSERT_TRUE(shader.compileFromFile(c.fragmentFile, amb::Shader::Fragment)) << shader.log();
        ASSERT_TRUE(shader.link()) << "does not link:\n" << shader.log();

        const GLuint program = GLuint(shader.getHandle());
        GLint count = 0;
        amb::glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
        for (const UniformUse& u : c.uniforms) {
            bool found = false;
            for (GLint i = 0; i < count; ++i) {
                char name[256] = {};
                GLint size = 0;
                GLenum type = 0;
                amb::glGetActiveUniform(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
                if (std::string(name) == u.name) {
                    found = true;
                    EXPECT_EQ(type, u.type) << "uniform " << u.name << " has the wrong type";
                }
            }
            EXPECT_TRUE(found) << "uniform " << u.name << " is not used by the program";
        }
    }
}

} // namespace
