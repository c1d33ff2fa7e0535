// The harness itself: play directories, each kind of input reaching the game as the engine's
// input state and event queue show it, the pinned clock, and repeatable runs.
#include "gameHarness.h"
#include "saveBlocks.h"

#include "core/random.h"
#include "game/game.h"
#include "platform/platform.h"
#include "terra/world.h"
#include "window/framerate.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using hvtest::GameHarness;
using hvtest::HarnessSetup;

namespace {

HarnessSetup small()
{
    HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    return setup;
}

// The events of the last frame, as the game would poll them.
std::vector<amb::Event> events(amb::Window& window)
{
    std::vector<amb::Event> seen;
    amb::Event e;
    while (window.pollEvent(e))
        seen.push_back(e);
    return seen;
}

struct Seen {
    amb::Event::Type type;
    int code, delta, x, y;
};

void expectEvents(const std::vector<amb::Event>& got, const std::vector<Seen>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << i;
        EXPECT_EQ(got[i].code, want[i].code) << i;
        EXPECT_EQ(got[i].delta, want[i].delta) << i;
        EXPECT_EQ(got[i].x, want[i].x) << i;
        EXPECT_EQ(got[i].y, want[i].y) << i;
    }
}

std::vector<std::string> listing(const fs::path& dir)
{
    std::vector<std::string> names;
    if (fs::exists(dir))
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            names.push_back(entry.path().string() + " " +
                (entry.is_regular_file() ? std::to_string(entry.file_size()) : std::string("dir")));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(GameHarness, RunsInAPlayDirectoryOfItsOwnSeededWithTheCaseFiles)
{
    const fs::path repositoryUserdata = fs::path(AMB_SOURCE_DIR) / "userdata";
    const auto before = listing(repositoryUserdata);
    const hvtest::Bytes entry = hvtest::ByteWriter().i32(1).string("hv_block_dirt").u32(0).data();
    HarnessSetup setup = small();
    setup.userdata = {{"dico.bin", hvtest::ByteWriter().block("BLOC", entry).data()}, {"notes/a.txt", {'h', 'i'}}};
    fs::path play;
    {
        GameHarness h(setup);
        play = h.play().path();
        EXPECT_TRUE(fs::equivalent(fs::current_path(), play));
        EXPECT_TRUE(fs::equivalent(play / "assets", fs::path(AMB_SOURCE_DIR) / "assets"));
        EXPECT_TRUE(fs::equivalent(play / "bgm", fs::path(AMB_SOURCE_DIR) / "bgm"));
        // The game's relative paths land in the play directory.
        hvtest::SaveBlocks dico = hvtest::readSaveFile("userdata/dico.bin");
        ASSERT_EQ(dico.error, "");
        ASSERT_NE(dico.find("BLOC"), nullptr);
        EXPECT_EQ(dico.find("BLOC")->payload, entry);
        EXPECT_EQ(h.play().readUserFile("notes/a.txt"), (hvtest::Bytes{'h', 'i'}));
        ASSERT_TRUE(h.closeWelcome());
    }
    EXPECT_FALSE(fs::exists(play));
    EXPECT_TRUE(fs::exists(fs::path(AMB_SOURCE_DIR) / "assets" / "welcome.png")) << "links go, not what they name";
    EXPECT_EQ(listing(repositoryUserdata), before);
}

TEST(GameHarness, EachKindOfInputReachesTheGame)
{
    HarnessSetup setup = small();
    // Held arrows show up as the view moving.
    setup.withoutPlayer = true;
    GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    amb::Window& window = h.app().window();
    const amb::View& view = h.app().view();
    using E = amb::Event;

    // The pointer, read from the display by the next frame and mapped through the view.
    h.movePointer(300, 200);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(window.mouse_x(), 300);
    EXPECT_EQ(window.mouse_y(), 200);
    EXPECT_FLOAT_EQ(amb::View::mouse_x(), view.x() + 300 * view.width() / view.widthPort());
    EXPECT_FLOAT_EQ(amb::View::mouse_y(), view.y() + 200 * view.height() / view.heightPort());
    h.movePointer(-20, 600); // outside the client area too
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(window.mouse_x(), -20);
    EXPECT_EQ(window.mouse_y(), 600);
    h.movePointer(410, 90);

    // Both buttons: pressed once, held across frames, released once; events at the pointer.
    for (int button : {amb::mb_left, amb::mb_right}) {
        SCOPED_TRACE(button);
        h.buttonDown(button);
        ASSERT_TRUE(h.frame());
        EXPECT_TRUE(amb::mousePressed(button));
        EXPECT_TRUE(amb::mouseCheck(button));
        expectEvents(events(window), {{E::MousePressed, button, 0, 410, 90}});
        ASSERT_TRUE(h.frames(3));
        EXPECT_TRUE(amb::mouseCheck(button));
        EXPECT_FALSE(amb::mousePressed(button));
        h.buttonUp(button);
        ASSERT_TRUE(h.frame());
        EXPECT_TRUE(amb::mouseReleased(button));
        EXPECT_FALSE(amb::mouseCheck(button));
        expectEvents(events(window), {{E::MouseReleased, button, 0, 410, 90}});
    }
    EXPECT_TRUE(h.click(amb::mb_left));
    EXPECT_TRUE(amb::mouseReleased(amb::mb_left));

    // The wheel: steps for one frame, down negative.
    h.wheel(-2);
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(amb::mouseWheel(), -2);
    expectEvents(events(window), {{E::MouseWheel, 0, -2, 410, 90}});
    ASSERT_TRUE(h.frame());
    EXPECT_EQ(amb::mouseWheel(), 0);

    // Typed text: one character each, in the game's code page.
    h.typeText("Hé!");
    ASSERT_TRUE(h.frame());
    expectEvents(events(window),
        {{E::TextEntered, 'H', 0, 0, 0}, {E::TextEntered, 0xE9, 0, 0, 0}, {E::TextEntered, '!', 0, 0, 0}});

    // Ctrl+S: both keys held in the frame, the control character typed, both released after.
    h.keyDown(amb::vk_control);
    h.keyDown('S');
    ASSERT_TRUE(h.frame());
    EXPECT_TRUE(amb::keyCheck(amb::vk_control));
    EXPECT_TRUE(amb::keyPressed('S'));
    expectEvents(events(window),
        {{E::KeyPressed, amb::vk_control, 0, 0, 0}, {E::KeyPressed, 'S', 0, 0, 0}, {E::TextEntered, 19, 0, 0, 0}});
    h.keyUp('S');
    h.keyUp(amb::vk_control);
    ASSERT_TRUE(h.frame());
    EXPECT_TRUE(amb::keyReleased('S'));
    EXPECT_FALSE(amb::keyCheck(amb::vk_control));
    expectEvents(events(window), {{E::KeyReleased, 'S', 0, 0, 0}, {E::KeyReleased, amb::vk_control, 0, 0, 0}});
    // A chord leaves nothing held; Ctrl no longer rides on later keys.
    EXPECT_TRUE(h.chord({amb::vk_control, amb::vk_shift}, 'S'));
    EXPECT_FALSE(amb::keyCheck(amb::vk_anykey));
    h.keyDown('S');
    ASSERT_TRUE(h.frame());
    expectEvents(events(window), {{E::KeyPressed, 'S', 0, 0, 0}});
    h.keyUp('S');

    // A key held over frames: pressed once, held each frame, the view steered all along.
    const float x0 = view.x();
    h.keyDown(amb::vk_right);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(h.frame());
        EXPECT_EQ(amb::keyPressed(amb::vk_right), i == 0) << i;
        EXPECT_TRUE(amb::keyCheck(amb::vk_right)) << i;
    }
    h.keyUp(amb::vk_right);
    ASSERT_TRUE(h.frame());
    EXPECT_GT(view.x(), x0);

    // Alt+F4 is a system chord: it closes the window as the close box does.
    h.chord({amb::vk_alt}, amb::vk_f4);
    EXPECT_FALSE(window.open());
}

TEST(GameHarness, ThePinnedClockMovesOneFramePerFrameWithAFactorOfOne)
{
    GameHarness h(small());
    const std::int64_t start = amb::platform::wallClockNanoseconds();
    EXPECT_EQ(start, GameHarness::clockStart) << "the main loop starts at the same instant in every run";
    // Frames with the welcome picture shown count too: time passes while it waits.
    ASSERT_TRUE(h.frames(20));
    EXPECT_EQ(amb::platform::wallClockNanoseconds() - start, 20 * GameHarness::frameNanoseconds);
    EXPECT_EQ(amb::deltaTime(), 1.0);
    EXPECT_EQ(
        amb::platform::tickCount(), static_cast<std::uint32_t>((start + 20 * GameHarness::frameNanoseconds) / 1000000));

    // A frame cap waits on the pinned clock: its sleeps move it on instead of hanging the run.
    amb::framerateLimit(30, true);
    const std::int64_t capped = amb::platform::wallClockNanoseconds();
    ASSERT_TRUE(h.frames(6));
    amb::framerateLimit(30, false);
    EXPECT_GE(amb::platform::wallClockNanoseconds() - capped, 5 * 33'000'000LL);
    EXPECT_EQ(amb::deltaTime(), 1.0);
}

namespace {

// A run's outcome: the window's pixels, the view, the elapsed time, the world's tiles and the
// random generator's next draw.
hvtest::Bytes playAndRecord(unsigned seed)
{
    HarnessSetup setup;
    setup.seed = seed;
    // The script steers the view with the arrow keys.
    setup.withoutPlayer = true;
    GameHarness h(setup);
    hvtest::ByteWriter record;
    h.closeWelcome();
    // Down to the surface under the middle of the view: the same world makes the same script.
    terra::World& world = h.app().game().world();
    h.hold(amb::vk_right, 25);
    h.frames(30);
    const amb::View& view = h.app().view();
    const int column = static_cast<int>(view.x() + view.width() / 2) / terra::World::tileSize;
    int row = 0;
    while (row < world.rows() && !world.tileSolid(column, row))
        ++row;
    h.hold(amb::vk_down, static_cast<int>((row * terra::World::tileSize - view.y() - view.height() / 2) / 16));
    h.save();
    h.frames(30);
    for (const hvtest::Pixel& p : h.readWindow())
        record.u8(static_cast<std::uint8_t>(p.r)).u8(static_cast<std::uint8_t>(p.g)).u8(static_cast<std::uint8_t>(p.b));
    record.f32(view.x()).f32(view.y()).f32(elapsedTime());
    std::uint64_t tiles = 1469598103934665603ull;
    for (int row = 0; row < world.rows(); ++row)
        for (int column = 0; column < world.columns(); ++column) {
            const terra::Tile& t = world.tileAt(column, row);
            for (unsigned v : {unsigned(t.frontId), unsigned(t.backId), unsigned(t.frontShape), unsigned(t.health)})
                tiles = (tiles ^ v) * 1099511628211ull;
        }
    record.u32(static_cast<std::uint32_t>(tiles)).u32(static_cast<std::uint32_t>(tiles >> 32)).i32(amb::rand());
    return record.data();
}

// Runs in a child process of its own (the game's tables are program-wide); the record comes
// back through a file.
hvtest::Bytes recordInChild(unsigned seed, const fs::path& file)
{
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        hvtest::Bytes record = playAndRecord(seed);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed";
    std::ifstream in(file, std::ios::binary);
    return hvtest::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(GameHarness, TwoRunsWithTheSameSeedAndInputsReadBackIdenticalPixels)
{
    hvtest::PlayDirectory scratch;
    const hvtest::Bytes first = recordInChild(5, scratch.path() / "first");
    const hvtest::Bytes second = recordInChild(5, scratch.path() / "second");
    ASSERT_EQ(first.size(), 960u * 540u * 3u + 24u);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 2 < 960u * 540u * 3u; i += 3)
        colours.insert(static_cast<std::uint32_t>(first[i] << 16 | first[i + 1] << 8 | first[i + 2]));
    EXPECT_GT(colours.size(), 50u) << "terrain on screen, not a blank picture";
    EXPECT_TRUE(first == second) << "the runs differ";
}
