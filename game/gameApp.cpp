// Start-up, loading loop, frame loop with the welcome and help pictures, fullscreen switch and
// shut-down of the game program, in the order main runs them.
#include "game/gameApp.h"

#include "common/gameSoundBank.h"
#include "common/uiSoundBank.h"
#include "monsters/monsterSoundBank.h"
#include "assets_api/assetsLoader.h"
#include "assets_api/definitionFiles.h"
#include "assets_api/soundDefinition.h"
#include "core/random.h"
#include "files/fileSystem.h"
#include "game/game.h"
#include "game/loadingScreen.h"
#include "game/loadingThread.h"
#include "common/guiFonts.h"
#include "common/messageLog.h"
#include "gui/hudPanels.h"
#include "graphics/glExtensions.h"
#include "graphics/texture.h"
#include "living/aliveObject.h"
#include "living/effects/fireEffects.h"
#include "living/effects/simpleParticles.h"
#include "living/seedHarvest.h"
#include "scene/instanceContext.h"
#include "sprite/assetList.h"
#include "sprite/draw.h"
#include "sprite/sprites.h"
#include "terra/render/terrainRenderer.h"
#include "window/display.h"
#include "window/framerate.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace {

constexpr int windowWidth = 960;
constexpr int windowHeight = 540;

// The sprite atlases of these lists are registered in this order.
constexpr const char* assetLists[] = {"assets/ui/assets.xml", "assets/Monsters/assets.xml", "assets/Effects/assets.xml",
    "assets/Effects/Sword/assets.xml", "assets/Player/assets.xml", "assets/Trees/assets.xml"};

constexpr const char* definitionsDirectory = "assets/moddable";

constexpr const char* welcomePicture = "assets/welcome.png";
constexpr const char* helpPicture = "assets/f1.png";

} // namespace

GameApp::GameApp() : GameApp(Options{}) {}

GameApp::GameApp(const Options& options) : m_options(options) {}

GameApp::~GameApp() { shutDown(); }

double GameApp::frameFactor() const { return amb::deltaTime(); }

bool GameApp::startUp()
{
    std::printf("%d\n", 60);
    std::printf("%d\n", 32);
    amb::srand(m_options.seed ? *m_options.seed : static_cast<unsigned>(std::time(nullptr)));
    std::printf("VUZIRU MODE\n");

    // Mesa's own GL thread takes the driver's work (vertex processing, binning) off the game's
    // thread. The driver reads the choice when it starts, with the window; the player's own stands.
    setenv("mesa_glthread", "true", 0);
    m_window = std::make_unique<amb::Window>(windowWidth, windowHeight, "Ambrel app");
    m_view = std::make_unique<amb::View>(
        0.f, 0.f, static_cast<float>(m_window->width()), static_cast<float>(m_window->height()));
    m_window->setSynchronization(true);
    amb::framerateSetDelta(60);
    amb::framerateFixFactor(m_options.fixedFrameFactor ? 1.0 : 0.0);

    amb::Extension::get();
    amb::glBlendFuncSeparate =
        reinterpret_cast<PFNGLBLENDFUNCSEPARATEPROC>(amb::glGetProcAddress("glBlendFuncSeparate"));
    if (!amb::glBlendFuncSeparate)
        std::printf("glBlendFuncSeparate extension loading failed.\n");
    std::fflush(stdout);

    // Any file the start-up reads may be missing or broken: stop with its name, never abort.
    try {
        if (!loadGameData())
            return false;
        m_context = std::make_unique<amb::InstanceContext>();
        amb::InstanceContext::setGlobal(*m_context);
        m_game = std::make_unique<Game>(*m_context, *m_view);
    } catch (const std::exception& error) {
        std::printf("Error: the game could not start: %s\n\n", error.what());
        std::fflush(stdout);
        return false;
    }
    if (m_options.worldSeed)
        m_game->setWorldSeed(*m_options.worldSeed);
    if (m_options.makeWorld)
        m_game->setWorldMaker(m_options.makeWorld);
    if (m_options.withoutPlayer)
        m_game->setPlayerSpawning(false);
    m_game->setAfterSaveFileRead(m_options.afterSaveFileRead);
    m_loadingScreen = std::make_unique<LoadingScreen>(*m_view);

    m_loader = std::thread(loadingThread, std::ref(*m_game));
    return true;
}

bool GameApp::loadGameData()
{
    for (const char* list : assetLists) {
        try {
            amb::assetsLoadSprites(list);
        } catch (const std::exception& error) {
            std::printf("Error: %s\n\t%s\n\n", list, error.what());
            std::fflush(stdout);
            return false;
        }
    }
    // Opened only once the game runs: their absence is told now rather than in the middle of play.
    for (const char* picture : {welcomePicture, helpPicture})
        if (!amb::fileExists(picture)) {
            std::printf("Error: %s\n\tThe picture is missing or cannot be read.\n\n", picture);
            std::fflush(stdout);
            return false;
        }
    // Without its definitions and atlases the game cannot draw a frame, and a saved world read
    // without them would lose its blocks: stop here, before any save is read.
    // Parsed once for the checks and the load.
    const std::vector<DefinitionFile> definitions = parseDefinitionFiles(definitionsDirectory);
    if (!checkDefinitionFiles(definitionsDirectory, definitions) || !loadAssets(definitionsDirectory, definitions)) {
        std::printf("The game's definitions in %s could not be loaded; stopping.\n", definitionsDirectory);
        std::fflush(stdout);
        return false;
    }
    return true;
}

bool GameApp::loadingFrame()
{
    if (!m_window->open())
        return false;
    m_window->processEvents();
    if (m_game->worldLoaded())
        return false;
    m_window->updateView();
    amb::drawClear(0);
    // The frame clock is not updated while loading: the factor stays 1.0 here.
    m_loadingScreen->phase += static_cast<float>(frameFactor() * 0.18);
    m_loadingScreen->draw();
    m_window->screenRefresh();
    return true;
}

void GameApp::finishLoading()
{
    // The thread always runs to its end, also when the window was closed meanwhile.
    if (m_loader.joinable())
        m_loader.join();
    m_game->loadPlayer();
    amb::framerateSetDelta(60);
    m_frameCounter = 0;
}

bool GameApp::frame()
{
    if (m_ended)
        return false;
    if (m_picture != Picture::None) {
        if (picturePass())
            return true;
        endFrame();
        return !m_ended;
    }
    if (!m_window->open()) {
        m_ended = true;
        return false;
    }

    m_window->processEvents();
    amb::drawClear();
    if (!m_game->update(static_cast<float>(frameFactor()))) {
        m_ended = true;
        return false;
    }
    m_game->updateView(*m_view);
    m_window->updateView(*m_view);
    m_game->updateLighting();
    m_game->drawWorld();
    m_game->drawInterface();

    if (amb::keyPressed(amb::vk_numpad5))
        std::printf("VRAM usage: %d mo\n", amb::Texture::globalVramUsage() >> 20);

    if (m_frameCounter < 10)
        ++m_frameCounter;
    if (m_frameCounter == 10)
        openPicture(Picture::Welcome);
    else if (amb::keyPressed(amb::vk_f1))
        openPicture(Picture::Help);
    if (m_picture != Picture::None)
        return true; // the frame ends when the picture closes
    endFrame();
    return !m_ended;
}

void GameApp::openPicture(Picture picture)
{
    const char* file = picture == Picture::Welcome ? welcomePicture : helpPicture;
    try {
        m_pictureTexture = std::make_unique<amb::Texture>(file, false);
    } catch (const std::exception& error) {
        // A broken picture is not worth the game: it is told and skipped.
        std::printf("Error: %s\n\t%s\n\n", file, error.what());
        m_picture = Picture::None;
        m_frameCounter = 100;
        return;
    }
    m_picture = picture;
}

bool GameApp::picturePass()
{
    bool leave = !m_window->open();
    if (!leave) {
        m_window->processEvents();
        if (amb::keyPressed(amb::vk_escape)) {
            if (m_picture == Picture::Welcome)
                m_frameCounter = 100;
            leave = true;
        } else if (amb::keyPressed(amb::vk_f1)) {
            leave = true;
        } else {
            m_window->updateView(*m_view);
            m_game->drawInterface();
            glColor4f(1.f, 1.f, 1.f, 1.f);
            m_pictureTexture->draw(m_view->x(), m_view->y());
            amb::framerateUpdate();
            m_window->screenRefresh();
            return true;
        }
    }
    m_pictureTexture.reset();
    // The welcome picture hides the log: the warnings told at load count their time from here.
    if (m_picture == Picture::Welcome)
        MessageLog::instance().restartWarnings();
    if (m_picture == Picture::Welcome && m_frameCounter == 10) {
        // Left with F1 or by closing: the help picture follows (and ends at once when closed).
        openPicture(Picture::Help);
        if (m_picture == Picture::Help)
            return picturePass();
    }
    m_picture = Picture::None;
    m_frameCounter = 100;
    return false;
}

void GameApp::endFrame()
{
    if (amb::keyPressed(amb::vk_f2))
        switchFullscreen();
    amb::framerateUpdate();
    m_window->screenRefresh();
    ++m_framesRun;
}

void GameApp::switchFullscreen()
{
    if (!m_fullscreen) {
        int w = amb::displayGetWidth();
        int h = amb::displayGetHeight();
        m_window->setStyle(amb::Window::Style(amb::Window::Style::Popup));
        m_window->setSize(w, h, false);
        m_window->setPosition(0, 0);
        m_window->clipCursor(false);
        m_view->setViewport(0, 0, w, h);
        m_view->setView(0.f, 0.f, w * 0.5f, h * 0.5f);
    } else {
        m_window->setStyle(amb::Window::Style(
            amb::Window::Style::TitleBar | amb::Window::Style::CloseBox | amb::Window::Style::MinimizeBox));
        m_window->setSize(windowWidth, windowHeight, true);
        m_window->unclipCursor();
        m_view->setViewport(0, 0, windowWidth, windowHeight);
        m_view->setView(0.f, 0.f, windowWidth, windowHeight);
    }
    m_game->updateView(*m_view);
    m_fullscreen = !m_fullscreen;
}

void GameApp::shutDown()
{
    if (m_loader.joinable())
        m_loader.join();
    m_pictureTexture.reset();
    m_loadingScreen.reset();
    m_game.reset();
    m_context.reset();
    // Program-wide GL and AL objects go while the window's GL context and the audio context
    // still exist.
    GuiFonts::release();
    releaseHudFont();
    FireEffects::release();
    SimpleParticles::release();
    terra::releaseTerrainResources();
    MonsterSoundBank::release();
    UiSoundBank::release();
    GameSoundBank::release();
    releaseDefinitionSounds();
    SeedHarvest::releaseTexture();
    amb::metatextureClear();
    AliveObject::releasePaletteShader();
    m_view.reset();
    m_window.reset();
    amb::displayClose();
}

int GameApp::run()
{
    if (!startUp()) {
        shutDown();
        return 1;
    }
    while (loadingFrame()) {}
    finishLoading();
    while (frame()) {}
    shutDown();
    return 0;
}
