// A new user's first run of the built program under X: no save files, start-up lines, the world
// loaded on the loading thread, the frame loop reached, keys taken, the lit terrain on screen,
// closed through the close box with exit code 0.
#include "playDirectory.h"
#include "fileText.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <set>
#include <vector>
#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using hvtest::readFile;

// Polls the program's output until it holds the text; false at the deadline or when it exited.
bool waitForOutput(const fs::path& out, const std::string& text, pid_t pid, int seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (readFile(out).find(text) != std::string::npos)
            return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// A shell command's output; each command is bounded so that a lost window cannot hang the test.
std::string run(const std::string& command)
{
    std::string result;
    if (FILE* p = popen(("timeout 60 " + command).c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p))
            result += buffer;
        pclose(p);
    }
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    return result;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Held longer than a frame: a key pressed and released between two pumps is not seen.
void press(const std::string& key, int ms = 200)
{
    run("xdotool keydown " + key);
    pause(ms);
    run("xdotool keyup " + key);
}

// What the window shows, read from the X server like a screenshot.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned> rgb; // 0xRRGGBB, rows from the top

    int colours() const { return static_cast<int>(std::set<unsigned>(rgb.begin(), rgb.end()).size()); }
    // Mean of r + g + b over rows [top, bottom).
    long brightness(int top, int bottom) const
    {
        long sum = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned p = rgb[static_cast<std::size_t>(y) * width + x];
                sum += (p >> 16 & 255) + (p >> 8 & 255) + (p & 255);
            }
        return sum / std::max(1L, static_cast<long>(bottom - top) * width);
    }
    // The terrain in daylight: many colours, the lit sky above, the unlit depths below.
    bool showsLitTerrain() const
    {
        return width > 0 && colours() > 50 && brightness(0, height / 8) > brightness(height * 7 / 8, height) + 100;
    }
    // Pixels of the rectangle that plainly differ from another shot of the same size.
    int changedIn(const Screenshot& other, int x1, int y1, int x2, int y2) const
    {
        if (other.width != width || other.height != height || x2 > width || y2 > height)
            return -1;
        int changed = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                const unsigned p = rgb[static_cast<std::size_t>(y) * width + x];
                const unsigned q = other.rgb[static_cast<std::size_t>(y) * width + x];
                int d = 0;
                for (int shift : {16, 8, 0})
                    d += std::abs(static_cast<int>(p >> shift & 255) - static_cast<int>(q >> shift & 255));
                changed += d > 48 ? 1 : 0;
            }
        return changed;
    }
};

// Channel value of a pixel under a visual's mask.
unsigned channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask >> shift & 1))
        ++shift;
    unsigned long bits = mask >> shift;
    return static_cast<unsigned>((pixel >> shift & bits) * 255 / bits);
}

Screenshot capture(Display* display, Window window)
{
    Screenshot shot;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return shot;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            shot.rgb[static_cast<std::size_t>(y) * shot.width + x] =
                channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
        }
    XDestroyImage(image);
    return shot;
}

// What a window manager sends when the close box is clicked.
void clickCloseBox(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

} // namespace

TEST(GameSmoke, FirstRunWithoutSaveFilesReachesTheFrameLoopAndClosesCleanly)
{
    // A fresh play directory: the shipped data, and an empty userdata/.
    hvtest::PlayDirectory play;
    fs::path out = play.path() / "stdout.txt";

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (chdir(play.path().c_str()) != 0)
            _exit(125);
        if (!std::freopen(out.c_str(), "w", stdout))
            _exit(125);
        // The program's leaks are looked for by the in-process game cases: at the exit of this
        // separate process the leak checker's tracer crashes on a thread ending under it.
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        asan += asan.empty() ? "detect_leaks=0" : ":detect_leaks=0";
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        execl(HALVANE_PROGRAM, HALVANE_PROGRAM, static_cast<char*>(nullptr));
        _exit(126);
    }

    bool loaded = waitForOutput(out, "===> loadingThread End <===\n", pid, 1500);
    EXPECT_TRUE(loaded) << readFile(out);
    std::string window = run("xdotool search --sync --onlyvisible --name '^Ambrel app$'");
    EXPECT_FALSE(window.empty());
    Display* display = XOpenDisplay(nullptr);
    EXPECT_NE(display, nullptr);
    if (loaded && !window.empty() && display) {
        Window id = static_cast<Window>(std::stoul(window));
        run("xdotool windowfocus --sync " + window);
        // The welcome picture comes on the tenth frame and waits for Escape.
        pause(3000);
        press("Escape");
        pause(500);
        for (const char* key : {"Right", "Left", "Up"})
            press(key, 300);
        // The view starts in the sky at the world's top-left corner: down to the surface in
        // short steps until the terrain shows in the window.
        Screenshot shot = capture(display, id);
        for (int step = 0; step < 200 && !shot.showsLitTerrain(); ++step) {
            press("Down", 120);
            pause(150);
            shot = capture(display, id);
        }
        EXPECT_EQ(shot.width, 960);
        EXPECT_TRUE(shot.showsLitTerrain())
            << "colours " << shot.colours() << ", top band " << shot.brightness(0, shot.height / 8) << ", bottom band "
            << shot.brightness(shot.height * 7 / 8, shot.height);
        // F2: borderless over the whole screen, then back to the 960 x 540 window.
        Screen* screen = DefaultScreenOfDisplay(display);
        press("F2");
        pause(1500);
        Screenshot full = capture(display, id);
        EXPECT_EQ(full.width, WidthOfScreen(screen));
        EXPECT_EQ(full.height, HeightOfScreen(screen));
        EXPECT_GT(full.colours(), 50) << "the world shown at twice its size";
        press("F2");
        pause(1500);
        Screenshot windowed = capture(display, id);
        EXPECT_EQ(windowed.width, 960);
        EXPECT_EQ(windowed.height, 540);
        // I shows the backpack's window over the world, and hides it again.
        press("i");
        pause(500);
        Screenshot inventory = capture(display, id);
        press("i");
        pause(500);
        Screenshot hidden = capture(display, id);
        const int packArea = 224 * 308;
        EXPECT_GT(windowed.changedIn(inventory, 281, 130, 505, 438), packArea / 2);
        EXPECT_GE(windowed.changedIn(hidden, 281, 130, 505, 438), 0);
        EXPECT_LT(windowed.changedIn(hidden, 281, 130, 505, 438), packArea / 20);
        clickCloseBox(display, id);
    }

    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 1200 && done == 0; ++i) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0)
            pause(100);
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the program did not end after the close";
    } else {
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    if (display)
        XCloseDisplay(display);

    std::string text = readFile(out);
    EXPECT_EQ(text.rfind("60\n32\nVUZIRU MODE\n", 0), 0u) << text;
    EXPECT_NE(text.find("===> loadingThread Start <===\n===> loadingThread End <===\n"), std::string::npos) << text;
    // Nothing is saved on close.
    EXPECT_TRUE(fs::is_empty(play.userdata()));
}
