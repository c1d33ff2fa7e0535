// Shaders on the real driver: a program whose uniforms change what it draws, missing files,
// sources that do not compile or link, the log and its printing, and which program is current.
#include "glTestWindow.h"

#include "graphics/glExtensions.h"
#include "graphics/shader.h"
#include "graphics/texture.h"
#include "image/image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using amb::Shader;
using amb::test::Rgba;
using amb::test::windowPixel;

// The data directory is fixed when the tests are built.
const std::string DATA = AMB_TEST_DATA;

class ShaderTest : public amb::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // m_verbose is static and shared by every Shader; tests switch it off, so both SetUp and
        // TearDown set it back even when a test stops early.
        Shader::m_verbose = true;
    }
    void TearDown() override
    {
        Shader::m_verbose = true;
        // Leaves no program current, so the next test starts on the fixed pipeline.
        amb::glUseProgram(0);
        WindowTest::TearDown();
    }
};

GLint currentProgram()
{
    // Starts at -1 so a query that writes nothing is not mistaken for no program.
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

// Texture coordinates run from 0 to 1 across the quad, so the left half of a 2 by 1 texture covers
// the left half of the quad.
void drawQuad(float x, float y, float w, float h)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(x + w, y);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(x + w, y + h);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(x, y + h);
    glEnd();
}

TEST_F(ShaderTest, UniformsChangeWhatTheProgramDraws)
{
    testing::internal::CaptureStdout();
    Shader shader(DATA + "/tint.vert", DATA + "/tint.frag");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(shader.isLinked()) << shader.log();
    EXPECT_GT(shader.getHandle(), 0);

    const int tint = shader.getUniform("tint");
    ASSERT_GE(tint, 0);
    EXPECT_EQ(shader.getUniform("noSuchUniform"), -1);
    // Asking for a uniform leaves no program current afterwards.
    EXPECT_EQ(currentProgram(), 0) << "not in use: current only for the call";

    // Set before use: the program is current only for this call, then no program is current again.
    shader.uniform(tint, 1.0f, 0.0f, 0.0f, 1.0f);
    shader.sendUniform1f("gain", 1.0f);
    shader.sendUniform1i("useTexture", 0);
    shader.use();
    EXPECT_EQ(currentProgram(), shader.getHandle());
    drawQuad(10.0f, 10.0f, 20.0f, 20.0f);
    EXPECT_EQ(windowPixel(15, 15), (Rgba{255, 0, 0, 255}));

    shader.uniform(tint, 0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(currentProgram(), shader.getHandle()) << "in use: stays current";
    drawQuad(40.0f, 10.0f, 20.0f, 20.0f);
    // A gain of 0.5 scales the green tint, so 255 times 0.5 reads back as 128 within 1.
    shader.sendUniform1f("gain", 0.5f);
    drawQuad(70.0f, 10.0f, 20.0f, 20.0f);
    shader.unuse();
    EXPECT_EQ(currentProgram(), 0);
    EXPECT_EQ(windowPixel(45, 15), (Rgba{0, 255, 0, 255}));
    EXPECT_NEAR(windowPixel(75, 15).g, 128, 1);
    EXPECT_EQ(windowPixel(15, 15), (Rgba{255, 0, 0, 255})) << "earlier draws keep their colour";

    // The lower-arity setters and a sampler on unit 0.
    amb::Image image(2, 1);
    // The left texel is expected to read back red at x 105, the right one white at x 115.
    image.setpixel(0, 0, 0xFF0000FF);
    image.setpixel(1, 0, 0xFFFFFFFF);
    amb::Texture texture(image, false);
    shader.uniform(tint, 1.0f, 1.0f, 1.0f, 1.0f);
    shader.uniform(shader.getUniform("gain"), 1.0f);
    shader.sendUniform1i("useTexture", 1);
    shader.sendUniform1i("tex", 0);
    shader.use();
    // Unit 0 matches the value given to the sampler tex above.
    texture.bind(0);
    drawQuad(100.0f, 10.0f, 20.0f, 20.0f);
    texture.unbind();
    shader.unuse();
    EXPECT_EQ(windowPixel(105, 15), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(windowPixel(115, 15), (Rgba{255, 255, 255, 255}));

    // Fixed pipeline again once unused.
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    drawQuad(130.0f, 10.0f, 10.0f, 10.0f);
    glEnable(GL_TEXTURE_2D);
    EXPECT_EQ(windowPixel(135, 15), (Rgba{0, 0, 255, 255}));
}

TEST_F(ShaderTest, UseAndUnuseOnlyWhenTheyApply)
{
    Shader linked(DATA + "/tint.vert", DATA + "/tint.frag");
    ASSERT_TRUE(linked.isLinked());
    // unuse does nothing for a shader that was never used: the current program stays 0.
    linked.unuse(); // without use: nothing
    EXPECT_EQ(currentProgram(), 0);
    amb::glUseProgram(linked.getHandle());
    // other was never used, so its unuse leaves linked's program current.
    Shader other;
    other.unuse();
    EXPECT_EQ(currentProgram(), linked.getHandle()) << "unuse of a shader not in use leaves the program";
    amb::glUseProgram(0);

    // link on a program already linked answers true again.
    EXPECT_TRUE(linked.link()) << "linked once: answers true again";
    linked.use();
    // A second use keeps the same program current.
    linked.use();
    EXPECT_EQ(currentProgram(), linked.getHandle());
    linked.unuse();
    EXPECT_EQ(currentProgram(), 0);

    // Nothing compiled: no program, so nothing links, nothing becomes current, uniforms are ignored.
    Shader empty;
    // Nothing was compiled, so there is no program: link fails and use, getUniform and the setters
    // change nothing.
    EXPECT_FALSE(empty.link());
    empty.use();
    EXPECT_EQ(currentProgram(), 0);
    EXPECT_EQ(empty.getUniform("tint"), -1);
    empty.sendUniform1f("gain", 1.0f);
    empty.uniform(0, 1.0f, 2.0f);
    EXPECT_EQ(currentProgram(), 0);

    // A refused stage type still creates the program but changes nothing else.
    Shader refused;
    testing::internal::CaptureStdout();
    // Type 2 is refused: no stage compiles and nothing is printed or logged, yet a program handle
    // now exists.
    EXPECT_FALSE(refused.compileFromString("void main() {}", static_cast<Shader::Type>(2)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_GT(refused.getHandle(), 0);
    EXPECT_EQ(refused.log(), "");
    EXPECT_FALSE(refused.isLinked());
}

TEST_F(ShaderTest, MissingFileLogsAndTheOtherStageStillLinks)
{
    testing::internal::CaptureStdout();
    Shader shader(DATA + "/tint.vert", DATA + "/missing.frag");
    // Verbose prints the message with a newline; the log keeps it without one.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "File not found.\n");
    EXPECT_EQ(shader.log(), "File not found.");
    EXPECT_TRUE(shader.isLinked()) << "the vertex stage links alone";

    Shader::m_verbose = false;
    testing::internal::CaptureStdout();
    // The one-file constructor with a stage type; with m_verbose off the message goes only to the
    // log, and no program is created.
    Shader quiet(DATA + "/missing.frag", Shader::Fragment);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(quiet.log(), "File not found.");
    EXPECT_EQ(quiet.getHandle(), 0);
    EXPECT_FALSE(quiet.isLinked());
}

TEST_F(ShaderTest, CompileAndLinkErrorsKeepTheDriversLog)
{
    Shader broken;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(broken.compileFromFile(DATA + "/broken.frag", Shader::Fragment));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(broken.log().empty());
    // Verbose prints the driver's log followed by a newline.
    EXPECT_EQ(printed, broken.log() + "\n");

    // The two stages compile but do not link together.
    testing::internal::CaptureStdout();
    Shader mismatched(DATA + "/tint.vert", DATA + "/needsVarying.frag");
    const std::string linkPrinted = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(mismatched.isLinked());
    // The check needs only the substring "shade" somewhere in the driver's link log.
    EXPECT_NE(mismatched.log().find("shade"), std::string::npos) << mismatched.log();
    EXPECT_EQ(linkPrinted, mismatched.log() + "\n");
    mismatched.use();
    // use does nothing for a program that failed to link.
    EXPECT_EQ(currentProgram(), 0) << "a shader that did not link is never used";

    Shader::m_verbose = false;
    Shader quiet;
    testing::internal::CaptureStdout();
    // With m_verbose off a compile failure fills the log but prints nothing.
    EXPECT_FALSE(quiet.compileFromString("this is not GLSL", Shader::Vertex));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(quiet.log().empty());
    // A later stage that compiles still links on its own.
    EXPECT_TRUE(quiet.compileFromString("#version 110\nvoid main() { gl_FragColor = vec4(1.0); }", Shader::Fragment));
    EXPECT_TRUE(quiet.link());
}

} // namespace
