// Child-process, xdotool and screenshot helpers for the scripted runs (programRun.h).
#include "programRun.h"
#include "fileText.h"
#include "saveBlocks.h"

#include <X11/Xutil.h>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace hvtest {

// Runs the command through the shell with `timeout 60` in front of it. A blocking first command,
// such as `xdotool search --sync` waiting for a window, is ended after 60 seconds and yields
// whatever it printed so far.
std::string shell(const std::string& command)
{
    std::string result;
    // If popen fails, the result stays empty, the same as a command that printed nothing.
    if (FILE* p = popen(("timeout 60 " + command).c_str(), "r")) {
        char buffer[256];
        // fgets stops at each newline or after 255 bytes, so a long line arrives over several
        // reads and is joined unchanged.
        while (std::fgets(buffer, sizeof buffer, p))
            result += buffer;
        pclose(p);
    }
    // Strips every trailing CR and LF, so "123\n\n" becomes "123"; line ends inside the text stay.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    return result;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The key goes down and up in two separate xdotool processes, held for ms milliseconds in between.
void press(const std::string& key, int ms)
{
    shell("xdotool keydown " + key);
    pause(ms);
    shell("xdotool keyup " + key);
}

// The 150 ms pauses put the modifier down before the key goes down and keep it down until after
// the key goes up; press holds the key for its default 500 ms.
void chord(const std::string& modifier, const std::string& key)
{
    shell("xdotool keydown " + modifier);
    pause(150);
    press(key);
    pause(150);
    shell("xdotool keyup " + modifier);
}

// Counts distinct 0xRRGGBB values in [x1,x2) x [y1,y2), clamped to the shot, so corners outside
// are cut off; an empty or inverted rectangle gives 0.
int Screenshot::colours(int x1, int y1, int x2, int y2) const
{
    std::set<unsigned> seen;
    for (int y = std::max(0, y1); y < std::min(height, y2); ++y)
        for (int x = std::max(0, x1); x < std::min(width, x2); ++x)
            seen.insert(at(x, y));
    return static_cast<int>(seen.size());
}

// Rows are not clamped, so top and bottom must lie within [0, height]. Each pixel adds 0 to 765,
// so a pure white band gives 765. The max(1, ...) turns an empty band or zero width into a mean of
// 0 instead of a division by zero.
long Screenshot::brightness(int top, int bottom) const
{
    long sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned p = at(x, y);
            sum += (p >> 16 & 255) + (p >> 8 & 255) + (p & 255);
        }
    return sum / std::max(1L, static_cast<long>(bottom - top) * width);
}

// The bands are the top and bottom eighths. On a 1080-row shot they are rows 0 to 134 and 945 to
// 1079. The top band must beat the bottom by more than 100 on the 0 to 765 scale.
bool Screenshot::showsLitTerrain() const
{
    return width > 0 && colours() > 50 && brightness(0, height / 8) > brightness(height * 7 / 8, height) + 100;
}

std::string Screenshot::describe() const
{
    if (width == 0)
        return "no shot";
    // Uses the same band limits as showsLitTerrain, so the figures in a failure message are the
    // ones that were tested.
    return std::to_string(width) + " x " + std::to_string(height) + ", colours " + std::to_string(colours()) +
        ", top band " + std::to_string(brightness(0, height / 8)) + ", bottom band " +
        std::to_string(brightness(height * 7 / 8, height));
}

int Screenshot::changedIn(const Screenshot& other, int x1, int y1, int x2, int y2) const
{
    // Unlike colours, the rectangle is not clamped: any part outside the shot gives -1.
    if (other.width != width || other.height != height || x1 < 0 || y1 < 0 || x2 > width || y2 > height)
        return -1;
    int changed = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            const unsigned p = at(x, y), q = other.at(x, y);
            int d = 0;
            for (int shift : {16, 8, 0})
                d += std::abs(static_cast<int>(p >> shift & 255) - static_cast<int>(q >> shift & 255));
            // A pixel counts when its three channel differences sum past 48. For example,
            // (100,100,100) against (120,120,110) differs by 50 and counts.
            changed += d > 48 ? 1 : 0;
        }
    return changed;
}

namespace {

// Channel value of a pixel under a visual's mask.
unsigned channel(unsigned long pixel, unsigned long mask)
{
    // A zero mask gives 0; this also keeps the shift loop below from never ending.
    if (mask == 0)
        return 0;
    int shift = 0;
    // Finds the mask's lowest set bit; bits is the mask moved down to start at bit 0.
    while (!(mask >> shift & 1))
        ++shift;
    const unsigned long bits = mask >> shift;
    // Scales the field to 0 to 255. With a 5-bit mask (bits = 31), a raw 31 maps to 255 and a raw
    // 16 to 131. With an 8-bit mask the value is unchanged.
    return static_cast<unsigned>((pixel >> shift & bits) * 255 / bits);
}

} // namespace

Screenshot capture(Display* display, Window window)
{
    Screenshot shot;
    XWindowAttributes attributes;
    // A null display, unreadable attributes or a failed image fetch leave width 0, which describe
    // and showsLitTerrain treat as no shot.
    if (!display || !XGetWindowAttributes(display, window, &attributes))
        return shot;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    // Each pixel is converted through the image's own masks, so the stored 0xRRGGBB does not
    // depend on the server's pixel layout.
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            shot.rgb[static_cast<std::size_t>(y) * shot.width + x] =
                channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
        }
    // Every pixel has been copied out before the image is freed.
    XDestroyImage(image);
    return shot;
}

Screenshot waitForShot(
    Display* display, Window window, int seconds, const std::function<bool(const Screenshot&)>& shows)
{
    // Always takes at least one shot and checks it, even with seconds 0. After that it retakes a
    // shot every 100 ms until the check passes or the deadline passes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    Screenshot shot = capture(display, window);
    while (!shows(shot) && std::chrono::steady_clock::now() < deadline) {
        pause(100);
        shot = capture(display, window);
    }
    // May be a shot that fails the check, so callers test it again.
    return shot;
}

Screenshot pressUntil(
    Display* display, Window window, const std::string& key, const std::function<bool(const Screenshot&)>& shows)
{
    Screenshot shot;
    // At most three presses, each followed by up to 20 seconds of polling.
    for (int presses = 0; presses < 3; ++presses) {
        press(key);
        shot = waitForShot(display, window, 20, shows);
        // Checked again because waitForShot also returns a failing shot at its deadline; a passing
        // shot ends the pressing so no extra press follows.
        if (shows(shot))
            break;
    }
    return shot;
}

void clickCloseBox(Display* display, Window window)
{
    // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, sent straight to the window with no
    // event mask. The flush pushes it out, since nothing here waits on the connection afterwards.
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

OwnDisplay::OwnDisplay()
{
    // Remembered for the destructor, which restores it.
    if (const char* d = std::getenv("DISPLAY"))
        m_previous = d;
    int ready[2];
    // Without a pipe no server starts: m_pid stays -1 and started() is false.
    if (pipe(ready) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        close(ready[0]);
        // The server goes with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const std::string fd = std::to_string(ready[1]);
        // -noreset: a server that starts over when its last client leaves cuts off one connecting.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset",
            static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit keeps the forked copy from running the parent's exit
        // handlers.
        _exit(126);
    }
    // The parent's write end must be closed so that read returns end-of-file once Xvfb exits
    // without writing, instead of waiting out the poll.
    close(ready[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    char c = 0;
    // Collects characters until a newline. The loop also stops on a failed fork (m_pid -1), a pipe
    // silent for 60 seconds, or end-of-file.
    while (m_pid > 0 && poll(&p, 1, 60000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    // Only a non-empty line ended by '\n' counts; for example, "99\n" sets DISPLAY to ":99".
    if (c != '\n' || number.empty())
        return;
    // Overwrites any DISPLAY, so the programs started afterwards, including ProgramRun's child and
    // shell's xdotool, inherit this server.
    setenv("DISPLAY", (":" + number).c_str(), 1);
    m_started = true;
}

OwnDisplay::~OwnDisplay()
{
    // The server is stopped and reaped even when it never reported a number. The m_pid > 0 test
    // keeps a failed fork's -1 from going to kill, where -1 would signal every process it may.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    // An empty remembered value unsets DISPLAY rather than setting it empty.
    if (m_previous.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", m_previous.c_str(), 1);
}

ProgramRun::ProgramRun(const fs::path& playDirectory, const std::string& name)
    : m_out(playDirectory / (name + ".out")), m_err(playDirectory / (name + ".err"))
{
    // The parent returns at once with the child's pid, or with -1 when fork failed, which
    // started() reports.
    m_pid = fork();
    if (m_pid != 0)
        return;
    // In the child, the program runs from the play directory with stdout and stderr truncated into
    // the .out and .err files. Exit code 125 marks a failed setup and 126 a failed exec, both seen
    // in waitForExit's status.
    if (chdir(playDirectory.c_str()) != 0 || !std::freopen(m_out.c_str(), "w", stdout) ||
        !std::freopen(m_err.c_str(), "w", stderr))
        _exit(125);
    execl(HALVANE_PROGRAM, HALVANE_PROGRAM, static_cast<char*>(nullptr));
    _exit(126);
}

ProgramRun::~ProgramRun()
{
    // Only a child not yet reaped by waitForOutput, ended or waitForExit is killed, so a pid
    // already waited for is not signalled or waited on again.
    if (m_pid > 0 && !m_ended) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

// Rereads the whole file each call, so it holds what the child has flushed so far.
std::string ProgramRun::output() const { return readFile(m_out); }

std::string ProgramRun::errors() const { return readFile(m_err); }

bool ProgramRun::waitForOutput(const std::string& text, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // The text is looked for before the end is checked, and again after reaping, so output
        // written just before the exit is still found.
        if (output().find(text) != std::string::npos)
            return true;
        if (m_ended)
            return false;
        // Reaping stores the status in m_status for waitForExit, and m_ended makes later calls
        // stop early.
        if (waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
            m_ended = true;
            return output().find(text) != std::string::npos;
        }
        pause(100);
    }
    return false;
}

Window ProgramRun::findWindow()
{
    // The --sync search waits for a visible window named exactly "Ambrel app", bounded by shell's
    // timeout, and head keeps the first id. windowfocus --sync waits until focus has moved, so
    // later keys reach that window.
    const std::string window = shell("xdotool search --sync --onlyvisible --name '^Ambrel app$' | head -n 1");
    if (window.empty())
        return 0;
    shell("xdotool windowfocus --sync " + window);
    // std::stoul throws if the output is not a number.
    return static_cast<Window>(std::stoul(window));
}

long ProgramRun::residentKb() const
{
    // Scans the status file word by word for the VmRSS: label and reads the number after it. A
    // missing file or label gives -1.
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
    return -1;
}

bool ProgramRun::ended(int seconds)
{
    // Polls without blocking every 100 ms, seconds * 10 times. With seconds 0 it only reports the
    // stored state.
    for (int i = 0; i < seconds * 10 && !m_ended; ++i) {
        if (waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            m_ended = true;
        else
            pause(100);
    }
    return m_ended;
}

bool ProgramRun::waitForExit(int seconds, int& status)
{
    if (ended(seconds)) {
        status = m_status;
        return true;
    }
    // On timeout the child is killed and reaped, and m_ended is set so the destructor does not
    // kill it again; status is left unchanged.
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_ended = true;
    return false;
}

std::vector<BarPlace> savedBar(const fs::path& playerFile, int places)
{
    std::vector<BarPlace> bar;
    const SaveBlocks blocks = readSaveFile(playerFile);
    const SaveBlock* block = blocks.find("INV1");
    if (!block)
        return bar;
    PayloadReader in(block->payload);
    // The count and each place's three fields are little-endian 32-bit values.
    const std::uint32_t count = in.u32();
    for (int i = 0; i < places && i < static_cast<int>(count); ++i) {
        BarPlace place;
        place.id = in.u32();
        place.count = in.i32();
        const bool spells = in.u32() != 0;
        // A payload cut short drops the place being read.
        if (in.failed())
            break;
        bar.push_back(place);
        // A place with a nonzero flag is kept, but nothing after it is read. For example, with
        // places 3 and the flag set on the second place, two places come back.
        if (spells)
            break;
    }
    return bar;
}

bool waitForFiles(const std::vector<fs::path>& files, fs::file_time_type after, int seconds)
{
    // An empty list returns true on the first pass when seconds is positive; with seconds 0 the
    // result is always false.
    for (int i = 0; i < seconds * 10; ++i) {
        bool all = true;
        std::error_code e;
        for (const fs::path& f : files)
            all = all && fs::exists(f, e) && fs::last_write_time(f, e) > after;
        if (all)
            return true;
        pause(100);
    }
    return false;
}

namespace {

// The share of the shot's pixels that are near the picture's; 0 when the sizes differ.
double likeness(const Screenshot& shot, const fs::path& picture)
{
    // The picture is loaded as three-channel RGB whatever it stores; the unique_ptr frees it on
    // every return.
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(picture.c_str(), &width, &height, &channels, 3), stbi_image_free);
    // A missing file or a different size counts as no likeness at all.
    if (!pixels || width != shot.width || height != shot.height)
        return 0.0;
    long near = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
            const unsigned q = shot.at(x, y);
            const int d = std::abs(p[0] - static_cast<int>(q >> 16 & 255)) +
                std::abs(p[1] - static_cast<int>(q >> 8 & 255)) + std::abs(p[2] - static_cast<int>(q & 255));
            // Near means channel differences summing to at most 24. For example, (200,100,50)
            // against (210,95,45) differs by 20 and counts.
            near += d <= 24 ? 1 : 0;
        }
    return static_cast<double>(near) / (static_cast<double>(width) * height);
}

} // namespace

Screenshot closeWelcome(Display* display, Window window)
{
    // Escape before the welcome picture comes would open the game's menu: wait for the picture
    // itself (on the tenth frame, however long those take), then close it; press again only while
    // the picture still shows long after a press.
    const fs::path welcome = fs::path(AMB_SOURCE_DIR) / "assets" / "welcome.png";
    // More than 90% of pixels near the picture means it is showing.
    const auto showsWelcome = [&](const Screenshot& shot) { return likeness(shot, welcome) > 0.9; };
    // If the picture never comes within 300 seconds, the current window is returned without any
    // press.
    if (!showsWelcome(waitForShot(display, window, 300, showsWelcome)))
        return capture(display, window);
    // Up to five Escape presses, each given 30 seconds to show lit terrain with the picture gone.
    // Once the picture is gone, up to 60 more seconds are spent waiting for lit terrain, and the
    // last shot comes back even if it fails that check.
    for (int presses = 0; presses < 5; ++presses) {
        press("Escape");
        const Screenshot shot = waitForShot(
            display, window, 30, [&](const Screenshot& s) { return !showsWelcome(s) && s.showsLitTerrain(); });
        if (!showsWelcome(shot))
            return waitForShot(display, window, 60, [](const Screenshot& s) { return s.showsLitTerrain(); });
    }
    return capture(display, window);
}

void pressButton(Window window, int button, int x, int y)
{
    // Coordinates are relative to the window. The 100 ms pause lets the move be seen before the
    // press, and releaseButton must follow.
    shell("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " + std::to_string(y));
    pause(100);
    shell("xdotool mousedown " + std::to_string(button));
}

void releaseButton(int button) { shell("xdotool mouseup " + std::to_string(button)); }

void holdButton(Window window, int button, int x, int y, int ms)
{
    pressButton(window, button, x, y);
    pause(ms);
    releaseButton(button);
}

bool digBesideThePlayer(Display* display, Window window)
{
    const Box& b = barPlaces;
    // Taken once before any digging, so a change left by any earlier hold also counts.
    const Screenshot before = capture(display, window);
    // Under the feet, then the tiles beside them on a slope.
    for (const auto& [x, y] : {std::pair{488, 404}, std::pair{504, 396}, std::pair{472, 396}, std::pair{488, 420}})
        for (int tries = 0; tries < 10; ++tries) {
            // Up to ten one-second left-button holds at each of the four points, about 40 seconds
            // at most.
            holdButton(window, 1, x, y, 1000);
            const Screenshot after = capture(display, window);
            // The bar box lies inside the 960 x 540 window, so only a shot of another size gives
            // -1, which never passes.
            if (after.changedIn(before, b.x1, b.y1, b.x2, b.y2) > 12)
                return true;
        }
    return false;
}

bool hasSanitizerReport(const std::string& errors)
{
    // Any one of these substrings in the error text counts; "SUMMARY: " matches any line that
    // holds it.
    for (const char* mark : {"ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
             "LeakSanitizer has encountered a fatal error", "SUMMARY: "})
        if (errors.find(mark) != std::string::npos)
            return true;
    return false;
}

} // namespace hvtest
