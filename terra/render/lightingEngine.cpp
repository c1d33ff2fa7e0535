// Lighting engine: buffers and surfaces per view size, the upload, the smoothing passes
// (on the CPU, and the same passes as shader draws), and the upscaled draw of the light map.
#include "terra/render/lightingEngine.h"

#include "graphics/glExtensions.h"

#include <GL/gl.h>

#include <cstring>

namespace terra::engine {

namespace {

// The order fixes the indices of m_filters that draw picks: mode 1 uses 0, mode 2 uses 1, and
// modes 4 to 7 use 3 to 6.
const char* const filterFiles[7] = {
    "assets/shaders/filters/veryPixelated.frag",
    "assets/shaders/filters/pixelated.frag",
    "assets/shaders/filters/bilinear.frag",
    "assets/shaders/filters/bicubicTri.frag",
    "assets/shaders/filters/bicubicBell.frag",
    "assets/shaders/filters/bspline.frag",
    "assets/shaders/filters/catMullRom.frag",
};

// Returns the smallest power of two not below n (1 for n up to 1); 108 gives 128.
int powerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

} // namespace

// The shaders are built before allocate, which sets the lighting shader's uniforms.
LightingEngine::LightingEngine(int viewWidth, int viewHeight)
{
    m_lightingShader.compileFromFile("assets/shaders/lighting.frag", amb::Shader::Fragment);
    m_lightingShader.link();
    for (int k = 0; k < 7; ++k) {
        m_filters[k].compileFromFile(filterFiles[k], amb::Shader::Fragment);
        m_filters[k].link();
    }
    allocate(viewWidth, viewHeight);
}

LightingEngine::~LightingEngine() = default;

void LightingEngine::allocate(int w, int h)
{
    m_viewTilesX = w / 16 + 1;
    m_viewTilesY = h / 16 + 1;
    m_grid.allocate(w, h);
    // A 1024 x 768 view gives 64 + 44 = 108 by 48 + 48 = 96 cells, 10368 in all, in a 128 x 128
    // texture.
    m_cellCount = m_grid.width * m_grid.height;
    m_textureWidth = powerOfTwoAtLeast(m_grid.width);
    m_textureHeight = powerOfTwoAtLeast(m_grid.height);
    m_lightA = std::make_unique<amb::Surface>(m_textureWidth, m_textureHeight, 0);
    m_absorptionB = std::make_unique<amb::Surface>(m_textureWidth, m_textureHeight, 0);
    m_lightC = std::make_unique<amb::Surface>(m_textureWidth, m_textureHeight, 0);
    const std::size_t texels = static_cast<std::size_t>(m_textureWidth) * static_cast<std::size_t>(m_textureHeight);
    // The planes start zeroed. Only the grid's texels are ever written, so the texels outside it
    // stay zero, as LightPlanes requires.
    m_planes = LightPlanes{m_grid.width, m_grid.height, m_textureWidth, m_textureHeight,
        std::vector<std::uint32_t>(texels, 0u), std::vector<std::uint32_t>(texels, 0u)};
    m_smoothed.assign(texels, 0u);
    // One texel step in texture coordinates; a negative location means the shader lacks the
    // uniform.
    const int resolution = m_lightingShader.getUniform("resolution");
    if (resolution >= 0)
        m_lightingShader.uniform(static_cast<unsigned>(resolution), 1.0f / static_cast<float>(m_textureWidth),
            1.0f / static_cast<float>(m_textureHeight));
    m_collisionLocation = m_lightingShader.getUniform("collision");
    m_modeLocation = m_lightingShader.getUniform("mode");
}

void LightingEngine::resize(int w, int h)
{
    m_lightA.reset();
    m_absorptionB.reset();
    m_lightC.reset();
    m_planes = {};
    m_smoothed.clear();
    m_grid.cells.clear();
    allocate(w, h);
}

// The row length lets the buffer be textureWidth texels wide while only the grid's top-left
// rectangle goes to the texture. It is reset to 0 so later uploads read tightly packed rows again.
void LightingEngine::upload(const amb::Surface& target, const std::vector<std::uint32_t>& texels) const
{
    target.texture().bind(0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, m_textureWidth);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_grid.width, m_grid.height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    target.texture().unbind();
}

// Cell rows are gridWidth apart, but texel rows are textureWidth apart. Copying the four bytes
// keeps them in memory order, which is the byte order a GL_RGBA, GL_UNSIGNED_BYTE upload reads.
void LightingEngine::uploadPlanes()
{
    const LightCell* cells = m_grid.cells.data();
    for (int j = 0; j < m_grid.height; ++j)
        for (int i = 0; i < m_grid.width; ++i) {
            const LightCell& cell = cells[static_cast<std::size_t>(i + j * m_grid.width)];
            const std::size_t n = static_cast<std::size_t>(i + j * m_textureWidth);
            std::memcpy(&m_planes.light[n], cell.light, 4);
            std::memcpy(&m_planes.absorption[n], cell.absorption, 4);
        }
    upload(*m_lightA, m_planes.light);
    upload(*m_absorptionB, m_planes.absorption);
}

void LightingEngine::compute(int iterations, int passes)
{
    // The sweeps run even when the grid has no cells.
    for (int n = 0; n < iterations; ++n)
        m_grid.propagate();
    if (m_cellCount <= 0)
        return;
    uploadPlanes();
    // On the CPU: each pass on the driver reads the one before, and llvmpipe makes the main
    // thread wait for its workers at every one of them.
    std::vector<std::uint32_t>* source = &m_planes.light;
    std::vector<std::uint32_t>* target = &m_smoothed;
    for (int p = 0; p < passes; ++p) {
        smoothLightPass(m_planes, source->data(), target->data(), p % 2 != 0);
        std::swap(source, target);
    }
    // A holds the result after an even number of passes, C after an odd one, as on the driver.
    if (passes > 0) {
        upload(passes % 2 == 0 ? *m_lightA : *m_lightC, *source);
        if (passes > 1)
            upload(passes % 2 == 0 ? *m_lightC : *m_lightA, *target);
    }
    // This is the colour and blending state that smoothOnDriver leaves.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
}

void LightingEngine::smoothOnDriver(int passes)
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const float u = static_cast<float>(m_grid.width) / static_cast<float>(m_textureWidth);
    const float v = static_cast<float>(m_grid.height) / static_cast<float>(m_textureHeight);
    const float gw = static_cast<float>(m_grid.width), gh = static_cast<float>(m_grid.height);
    // With blending off, each pass's output replaces the target's texels.
    glDisable(GL_BLEND);
    for (int p = 0; p < passes; ++p) {
        // Pass p writes C from A when p is even and A from C when it is odd, with mode p % 2, the
        // same parity as the CPU's alongColumns.
        amb::Surface& target = p % 2 == 0 ? *m_lightC : *m_lightA;
        const amb::Surface& source = p % 2 == 0 ? *m_lightA : *m_lightC;
        target.setTarget();
        m_lightingShader.use();
        // Absorption is on unit 1 and the source light on unit 0.
        m_absorptionB->texture().bind(1);
        // A sampler takes its unit as an integer; the float setters cannot set it.
        if (m_lightingShader.isLinked() && m_collisionLocation >= 0)
            amb::glUniform1i(m_collisionLocation, 1);
        if (m_modeLocation >= 0)
            m_lightingShader.uniform(static_cast<unsigned>(m_modeLocation), static_cast<float>(p % 2));
        source.texture().bind(0);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(u, 0.0f);
        glVertex2f(gw, 0.0f);
        glTexCoord2f(u, v);
        glVertex2f(gw, gh);
        glTexCoord2f(0.0f, v);
        glVertex2f(0.0f, gh);
        glEnd();
        source.texture().unbind();
        m_absorptionB->texture().unbind();
        m_lightingShader.unuse();
        target.resetTarget();
    }
    glEnable(GL_BLEND);
}

void LightingEngine::draw(int mode, float x, float y)
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const amb::Texture& texture = m_lightA->texture();
    texture.bind(0);
    // The border moves the map up and left by 22 x 16 = 352 and 24 x 16 = 384 pixels.
    x -= static_cast<float>(m_borderX * 16);
    y -= static_cast<float>(m_borderY * 16);
    const amb::Shader* shader = nullptr;
    switch (mode) {
    case 0:
        // The texture is bound on unit 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        break;
    case 1:
        shader = &m_filters[0];
        // The filter shaders' modes shift the quad by 4, 6 or 8 pixels.
        x += 4;
        y += 4;
        break;
    case 2:
        shader = &m_filters[1];
        x += 6;
        y += 6;
        break;
    case 3:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        shader = &m_filters[static_cast<std::size_t>(mode - 1)];
        x += 8;
        y += 8;
        break;
    // Other modes draw with the texture's current magnification filter and no shader.
    default:
        break;
    }
    if (shader) {
        shader->use();
        const int location = shader->getUniform("fSize");
        if (location >= 0)
            shader->uniform(static_cast<unsigned>(location), static_cast<float>(m_textureWidth),
                static_cast<float>(m_textureHeight));
    }
    // u and v pick the grid's part of the texture: 108 of 128 gives 0.84375. The quad is 16 pixels
    // per cell.
    const float u = static_cast<float>(m_grid.width) / static_cast<float>(m_textureWidth);
    const float v = static_cast<float>(m_grid.height) / static_cast<float>(m_textureHeight);
    const float w = 16.0f * static_cast<float>(m_grid.width), h = 16.0f * static_cast<float>(m_grid.height);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x, y);
    glTexCoord2f(u, 0.0f);
    glVertex2f(x + w, y);
    glTexCoord2f(u, v);
    glVertex2f(x + w, y + h);
    glTexCoord2f(0.0f, v);
    glVertex2f(x, y + h);
    glEnd();
    if (shader)
        shader->unuse();
    texture.unbind();
}

} // namespace terra::engine
