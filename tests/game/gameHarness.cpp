// In-process runs of the game for tests (gameHarness.h).
#include "gameHarness.h"

#include "../graphics/glDriverPin.h"
#include "game/game.h"
#include "platform/platform.h"
#include "sprite/draw.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include <GL/gl.h>

namespace hvtest {

namespace {

GameApp::Options harnessOptions(unsigned seed)
{
    GameApp::Options options;
    options.fixedFrameFactor = true;
    options.seed = seed;
    options.worldSeed = seed;
    return options;
}

} // namespace

GameHarness::GameHarness(unsigned seed) : m_app(harnessOptions(seed))
{
    m_app.startUp();
    amb::test::pinDriverModules();
    while (m_app.loadingFrame())
        ++m_loadingFrames;
    m_app.finishLoading();
}

GameHarness::~GameHarness() { m_app.shutDown(); }

bool GameHarness::frames(int count)
{
    for (int i = 0; i < count; ++i)
        if (!m_app.frame())
            return false;
    return true;
}

void GameHarness::keyDown(int vk)
{
    amb::platform::postMessage(
        m_app.window().platformRecord()->window, amb::platform::WM_KEYDOWN, static_cast<amb::platform::WParam>(vk), 0);
}

void GameHarness::keyUp(int vk)
{
    amb::platform::postMessage(
        m_app.window().platformRecord()->window, amb::platform::WM_KEYUP, static_cast<amb::platform::WParam>(vk), 0);
}

bool GameHarness::tap(int vk)
{
    keyDown(vk);
    if (!m_app.frame())
        return false;
    keyUp(vk);
    return m_app.frame();
}

void GameHarness::closeWindow()
{
    amb::platform::postMessage(m_app.window().platformRecord()->window, amb::platform::WM_CLOSE, 0, 0);
}

std::vector<Pixel> GameHarness::readWindow(bool backBuffer) const
{
    int w = const_cast<GameApp&>(m_app).window().width();
    int h = const_cast<GameApp&>(m_app).window().height();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(w) * h * 4);
    glReadBuffer(backBuffer ? GL_BACK : GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<Pixel> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &bytes[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
            pixels[static_cast<std::size_t>(y) * w + x] = Pixel{p[0], p[1], p[2]};
        }
    return pixels;
}

std::vector<Pixel> GameHarness::drawPasses()
{
    Game& game = m_app.game();
    amb::drawClear();
    m_app.window().updateView(m_app.view());
    game.updateLighting();
    game.drawWorld();
    game.drawInterface();
    return readWindow(true);
}

} // namespace hvtest
