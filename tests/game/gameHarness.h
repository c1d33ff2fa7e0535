// Drives the game program in-process: a play directory of its own, start-up, loading, frames
// on a pinned clock with a frame factor of exactly 1.0, input as a player gives it (keys,
// chords, typed text, the pointer warped on the display, buttons, the wheel), and the window's
// pixels read back. One harness per process: definitions and atlases are program-wide.
#pragma once

#include "game/gameApp.h"
#include "platform/platform.h"
#include "playDirectory.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class Decoration;

namespace terra {
class RegionGrid;
class World;
} // namespace terra

namespace hvtest {

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool operator==(const Pixel&) const = default;
    bool operator<(const Pixel& o) const { return (r << 16 | g << 8 | b) < (o.r << 16 | o.g << 8 | o.b); }
};

using WorldMaker = std::function<void(terra::World&, terra::RegionGrid&)>;

// A small hand-made world instead of the generated one (a fraction of the start-up time):
// open sky above the surface row, three rows of dirt, rock below; walls behind the ground.
WorldMaker smallWorld(int chunksWide = 2, int chunksHigh = 1, int surfaceRow = 40);
// A workbench standing on the small world's ground (row 40) from a column on.
Decoration* workbenchOnTheGround(terra::World& world, int column);

struct HarnessSetup {
    // Seeds the random generator and the generated world.
    unsigned seed = 1;
    // Files in userdata/ before start-up.
    UserFiles userdata;
    // Makes the world in place of the generator; empty: the seed's generated world.
    WorldMaker makeWorld;
    // Test seam: the game never spawns a player, so the arrow keys steer the view.
    bool withoutPlayer = false;
    // Runs on the play directory once its files are in, before start-up (what setup.userdata
    // cannot give: sparse files, folders, a lock held).
    std::function<void(const std::filesystem::path&)> beforeStart;
    // Runs on the loading thread after each save file is read (0 the player, 1 the world, 2 the
    // dictionary): the folder changed while the set is read.
    std::function<void(std::size_t file)> afterSaveFileRead;
};

class GameHarness {
public:
    // The pinned clock starts here (far from 0, which timers take for "never") and advances
    // by one frame at 60 per second before each frame the harness runs.
    static constexpr std::int64_t clockStart = 1000LL * 1000000000LL;
    static constexpr std::int64_t frameNanoseconds = 16666667;

    // Start-up in a fresh play directory, then the loading loop to its end (counting its frames).
    explicit GameHarness(unsigned seed = 1);
    explicit GameHarness(const HarnessSetup& setup);
    // Shut-down; then the play directory goes.
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    GameApp& app() { return m_app; }
    PlayDirectory& play() { return m_play; }
    int loadingFrames() const { return m_loadingFrames; }

    // One frame of the main loop, after the clock moved on by a frame; false once the loop ended.
    bool frame();
    bool frames(int count);
    // The ten frames up to the welcome picture, then Escape closes it as a player does: the
    // main loop runs on from here.
    bool closeWelcome();

    // Keys by virtual-key code, delivered as the display's key events: the next frame sees them.
    // Modifiers held (Ctrl, Shift, Alt) ride on the keys pressed meanwhile, as on a keyboard.
    void keyDown(int vk);
    void keyUp(int vk);
    // Pressed for one frame, released in the next: two frames.
    bool tap(int vk);
    // Held for that many frames, released in one more.
    bool hold(int vk, int frames);
    // The modifiers go down in order, the key is tapped with them held, then they go up: two
    // frames. chord({vk_control}, 'S') is Ctrl+S.
    bool chord(std::initializer_list<int> modifiers, int vk);
    // Ctrl+S, then the save the game started waited for and its result told (in the log), with no
    // frame run meanwhile.
    bool save();
    // Text as typed characters (UTF-8 in, the game gets its code-page characters), without key
    // presses; the next frame sees it.
    void typeText(const std::string& utf8);

    // Moves the display's pointer to a position in the window's client area (pixels; outside
    // the window is allowed). The pointer is shared by every program on the display: the first
    // move takes a lock that other harnesses wait for, held until this harness ends.
    void movePointer(int x, int y);
    // Buttons (amb::mb_left, mb_right, mb_middle) and the wheel (steps, up positive), where the
    // pointer is; the next frame sees them.
    void buttonDown(int button);
    void buttonUp(int button);
    bool click(int button);
    void wheel(int steps);

    // What the close box does.
    void closeWindow();

    // The window's back buffer, rows from the top: after a frame, the picture it presented (the
    // software driver copies on the swap and keeps it; its front buffer reads back black); after
    // draws of a test's own, what they drew.
    std::vector<Pixel> readWindow() const;
    // The world as the last frame drew it into the world surface, before the sky and the
    // interface went under and over it (rows from the top): nothing of the ambience moves there.
    std::vector<Pixel> readWorld();
    // The frame's draw passes once more over the view as it stands (placed by hand, since the
    // camera moves it only in a frame), read back from the back buffer before any swap.
    std::vector<Pixel> drawPasses();

private:
    void start(const HarnessSetup& setup);
    void pushKey(int vk, bool down);
    void pushButton(int button, bool down);
    // Down, a frame, up, a frame.
    bool downForAFrame(void (GameHarness::*press)(int, bool), int code);
    // Where the display's pointer is, in client pixels.
    amb::platform::Point pointer();

    PlayDirectory m_play;
    GameApp m_app;
    int m_loadingFrames = 0;
    std::uint32_t m_windowId = 0;
    std::vector<int> m_heldModifiers;
    int m_pointerLock = -1;
};

// Pixels that differ between two pictures of the window within a square of half-side half around
// a world point, placed with the view as it stands.
int changedAround(GameHarness& h, const std::vector<Pixel>& a, const std::vector<Pixel>& b, float x, float y, int half);
// The kind of the biome at the view's centre (where the spawner looks), -1 outside every biome.
int biomeKindInView(const amb::View& view);
// Frame i of the camera swaying with the arrow keys, 16 frames right then 16 left (the spawner's
// budget grows with its movement); the caller lets both keys go at the end.
bool swayFrame(GameHarness& h, int i);

// The small world at the size every saved world has (22 by 16 chunks): a run to save from.
HarnessSetup savedWorldSetup();

// Runs a game in a child process of its own (the game's tables are program-wide, one run per
// process): true when it ended without a failed expectation.
bool inChildProcess(const std::function<void()>& run);

// Where a child process waits for ever, told while it waits there; empty otherwise.
using ChildWait = std::function<std::string()>;
// The same, but a child that waits where blocked sees it, or still runs after deadline, is killed
// and the case fails saying so: a hang fails at once, not at the test runner's time-out.
bool inChildProcess(const std::function<void()>& run, std::chrono::seconds deadline, const ChildWait& blocked = {});
// Something holds the FIFO open for reading: with no writer, such an open never ends.
ChildWait readingFifo(const std::filesystem::path& fifo);

} // namespace hvtest
