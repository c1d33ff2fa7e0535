// In-process runs of the game for tests: play directory, pinned clock, loading, frames and the
// window read back (gameHarness.h; the input is in harnessInput.cpp).
#include "gameHarness.h"

#include "../graphics/glDriverPin.h"
#include "assets_api/assetRegistry.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/assetId.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "image/image.h"
#include "living/worldEditing.h"
#include "platform/platform.h"
#include "terra/chunk.h"
#include "terra/generation/layers.h"
#include "terra/generation/worldGenerator.h"
#include "terra/regionGrid.h"
#include "terra/world.h"
#include "sprite/draw.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <GL/gl.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace hvtest {

namespace {

// Maps a test's setup onto the game's options: the one seed feeds both the random generator and
// the world generator, and the frame factor is fixed.
GameApp::Options harnessOptions(const HarnessSetup& setup)
{
    GameApp::Options options;
    options.fixedFrameFactor = true;
    options.seed = setup.seed;
    options.worldSeed = setup.seed;
    options.makeWorld = setup.makeWorld;
    options.withoutPlayer = setup.withoutPlayer;
    options.afterSaveFileRead = setup.afterSaveFileRead;
    return options;
}

// A setup with only the seed set and every other field at its default, so the seed-only
// constructor can delegate to the setup one.
HarnessSetup seeded(unsigned seed)
{
    HarnessSetup setup;
    setup.seed = seed;
    return setup;
}

} // namespace

// Tiles are 16 pixels, and the decoration's height is taken in tiles: y = (40 - height) * 16 puts
// its bottom edge on row 40, smallWorld's default surface row. For a height of 2, y = 38 * 16 =
// 608. With any other surfaceRow the bench does not meet the ground.
Decoration* workbenchOnTheGround(terra::World& world, int column)
{
    const unsigned def = assetIdFromName("hv_deco_workbench").index;
    const int high = StaticContainer<DecorationDefinition>::at(def).height;
    return placeDecoration(
        world, static_cast<float>(column * 16), static_cast<float>((40 - high) * 16), def, false, false);
}

// Captures by value, so the maker outlives this call. Rows from surfaceRow down to surfaceRow + 2
// get dirt, and rows below them get rock. Front and back ids are set alike. Rows above surfaceRow
// keep what resize left. A negative surfaceRow starts the fill at row 0 but still ends the dirt
// band at surfaceRow + 3; for -5 every row is rock.
WorldMaker smallWorld(int chunksWide, int chunksHigh, int surfaceRow)
{
    return [=](terra::World& world, terra::RegionGrid& grid) {
        world.resize(static_cast<std::uint32_t>(chunksWide), static_cast<std::uint32_t>(chunksHigh));
        grid.resize(chunksWide, chunksHigh);
        const std::uint16_t dirt = assetIdFromName("hv_block_dirt").index;
        const std::uint16_t rock = assetIdFromName("hv_block_rock1").index;
        for (int row = std::max(0, surfaceRow); row < world.rows(); ++row)
            for (int column = 0; column < world.columns(); ++column) {
                terra::Tile& tile = world.tileAt(column, row);
                tile.frontId = tile.backId = row < surfaceRow + 3 ? dirt : rock;
            }
        // Called after the fill loop, so it runs on the finished tiles.
        terra::setHitPoints(world);
        scaleBiomeAreas(world.columns(), world.rows());
    };
}

GameHarness::GameHarness(unsigned seed) : GameHarness(seeded(seed)) {}

// m_play is declared before m_app, so the play directory exists before the game is constructed. If
// start-up throws, the destructor does not run, so shutDown and unpinClock are skipped.
GameHarness::GameHarness(const HarnessSetup& setup) : m_play(setup.userdata), m_app(harnessOptions(setup))
{
    m_play.enter();
    if (setup.beforeStart)
        setup.beforeStart(m_play.path());
    // Pinned before startUp, so start-up already reads clockStart.
    amb::platform::pinClock(clockStart);
    if (!m_app.startUp())
        throw std::runtime_error("the game's start-up failed");
    amb::test::pinDriverModules();
    // The game's context is current on its window: its id addresses the input events.
    m_windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    // The loop only counts; it does not advance the clock.
    while (m_app.loadingFrame())
        ++m_loadingFrames;
    // However long loading took, the main loop starts at the same instant.
    amb::platform::pinClock(clockStart);
    // Called only after the clock is re-pinned, so it sees clockStart too.
    m_app.finishLoading();
}

// shutDown runs while the clock is still pinned. Closing the descriptor releases the pointer lock.
// Members are then destroyed in reverse order, m_app before m_play.
GameHarness::~GameHarness()
{
    m_app.shutDown();
    amb::platform::unpinClock();
    if (m_pointerLock >= 0)
        close(m_pointerLock);
}

// Frame n runs at clockStart + n * 16666667 ns. After 60 frames the clock has moved 1000000020 ns.
bool GameHarness::frame()
{
    amb::platform::advancePinnedClock(frameNanoseconds);
    return m_app.frame();
}

// Stops at the first frame that returns false. A count of zero or less returns true without
// running a frame.
bool GameHarness::frames(int count)
{
    for (int i = 0; i < count; ++i)
        if (!frame())
            return false;
    return true;
}

// Short-circuits: if the picture after ten frames is not Welcome, it returns false and Escape is
// never pressed. A successful run takes twelve frames.
bool GameHarness::closeWelcome()
{
    return frames(10) && m_app.picture() == GameApp::Picture::Welcome && tap(amb::vk_escape);
}

// window() is reached through a cast-away const. GL rows start at the bottom, so picture row y
// reads GL row h - 1 - y; with h = 600, the top row reads GL row 599. Alpha is dropped.
std::vector<Pixel> GameHarness::readWindow() const
{
    int w = const_cast<GameApp&>(m_app).window().width();
    int h = const_cast<GameApp&>(m_app).window().height();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(w) * h * 4);
    glReadBuffer(GL_BACK);
    // Makes rows tightly packed at w * 4 bytes, matching the index math below.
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

// The image's rows are used as they stand, without the flip readWindow needs.
std::vector<Pixel> GameHarness::readWorld()
{
    const amb::Image image = m_app.game().worldSurface().pixels();
    const int w = image.width(), h = image.height();
    std::vector<Pixel> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * w + x] = {
                image.getpixelR(x, y), image.getpixelG(x, y), image.getpixelB(x, y)};
    return pixels;
}

// The view is set on the window before any pass, so the passes draw at the view as it stands now.
// The read-back comes before any swap.
std::vector<Pixel> GameHarness::drawPasses()
{
    Game& game = m_app.game();
    amb::drawClear();
    m_app.window().updateView(m_app.view());
    game.updateLighting();
    game.drawWorld();
    game.drawInterface();
    return readWindow();
}

// Subtracting the view origin turns the world point into window pixels. The window's height comes
// from a.size() / w, and b must have the same size. The square is half-open, [c - half, c + half),
// and clipped to the window. Example: x = 500 with view.x() = 300 gives cx = 200; with half = 8 it
// scans columns 192 to 207.
int changedAround(GameHarness& h, const std::vector<Pixel>& a, const std::vector<Pixel>& b, float x, float y, int half)
{
    const amb::View& view = h.app().view();
    const int w = h.app().window().width();
    const int height = static_cast<int>(a.size()) / w;
    const int cx = static_cast<int>(x - view.x()), cy = static_cast<int>(y - view.y());
    int count = 0;
    for (int py = std::max(0, cy - half); py < std::min(height, cy + half); ++py)
        for (int px = std::max(0, cx - half); px < std::min(w, cx + half); ++px)
            count += a[static_cast<std::size_t>(py * w + px)] != b[static_cast<std::size_t>(py * w + px)];
    return count;
}

// surfaceRow stays at its default of 40.
HarnessSetup savedWorldSetup()
{
    HarnessSetup setup;
    setup.makeWorld = smallWorld(22, 16);
    return setup;
}

namespace {

// Flushing before fork keeps buffered output from being written by both processes. The child
// leaves by _exit, which skips atexit handlers and static destructors on the state copied from the
// parent. Its exit code is 1 if any expectation failed in it. If fork fails, the parent gets -1.
pid_t startChild(const std::function<void()>& run)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        run();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    return pid;
}

// True only for a normal exit with code 0; death by a signal or exit code 1 is false.
bool endedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

} // namespace

// A failed fork returns false without waiting.
bool inChildProcess(const std::function<void()>& run)
{
    const pid_t pid = startChild(run);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && endedWell(status);
}

// Polls every 20 ms without blocking. A nonzero waitpid result is either the child's end or an
// error, and an error gives false. The blocked probe is asked first, so its message wins over the
// deadline. With a 5 s deadline the message reads "it still ran after 5 s".
bool inChildProcess(const std::function<void()>& run, std::chrono::seconds deadline, const ChildWait& blocked)
{
    const pid_t pid = startChild(run);
    if (pid < 0)
        return false;
    const auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended != 0)
            return ended == pid && endedWell(status);
        std::string where = blocked ? blocked() : std::string();
        if (where.empty() && std::chrono::steady_clock::now() >= end)
            where = "it still ran after " + std::to_string(deadline.count()) + " s";
        if (!where.empty()) {
            // The second waitpid reaps the killed child, so no zombie stays.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the child process blocked: " << where;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ChildWait readingFifo(const std::filesystem::path& fifo)
{
    // The path is captured by value, so the probe does not depend on the caller's copy.
    return [fifo] {
        // An open for writing that may not wait succeeds only while a reader has the FIFO open.
        const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return std::string();
        close(fd);
        return fifo.string() + " was opened for reading, which waits for a writer that never comes";
    };
}

int biomeKindInView(const amb::View& view)
{
    // Looks up the biome at the point halfway across and halfway down the view. A negative index
    // means no biome, returned as -1.
    const int biome = biomeIndexAt(view.x() + view.width() / 2, view.y() + view.height() / 2);
    return biome < 0 ? -1 : static_cast<int>(StaticContainer<BiomeDefinition>::_elements[std::size_t(biome)].kind);
}

bool swayFrame(GameHarness& h, int i)
{
    // i / 16 alternates in blocks of 16: i = 0 to 15 goes right, 16 to 31 left, 32 to 47 right.
    const int key = (i / 16) % 2 == 0 ? amb::vk_right : amb::vk_left;
    // Only the first frame of each block switches keys. At i = 0 a release of the left key is sent
    // even though it was never pressed.
    if (i % 16 == 0) {
        h.keyUp(key == amb::vk_right ? amb::vk_left : amb::vk_right);
        h.keyDown(key);
    }
    return h.frame();
}

} // namespace hvtest
