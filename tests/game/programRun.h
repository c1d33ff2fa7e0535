// The built program run as a child process under X for the scripted runs: its output, its exit,
// its memory, keys and the pointer through xdotool, and screenshots read from the X server.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace hvtest {

// A shell command's output without the last line end; bounded so that a lost window cannot hang.
std::string shell(const std::string& command);
void pause(int ms);
// Held longer than a frame: a key pressed and released between two pumps is not seen.
void press(const std::string& key, int ms = 500);
// xdotool's key names, held together ("ctrl", "s").
void chord(const std::string& modifier, const std::string& key);

// What the window shows, read from the X server like a screenshot.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned> rgb; // 0xRRGGBB, rows from the top

    unsigned at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
    int colours() const { return colours(0, 0, width, height); }
    int colours(int x1, int y1, int x2, int y2) const;
    // Mean of r + g + b over rows [top, bottom).
    long brightness(int top, int bottom) const;
    // The terrain in daylight: many colours, the lit sky above, the unlit depths below.
    bool showsLitTerrain() const;
    // The figures showsLitTerrain weighs, for a failure's message.
    std::string describe() const;
    // Pixels of the rectangle that plainly differ from another shot of the same size; -1 when
    // the shots cannot be compared.
    int changedIn(const Screenshot& other, int x1, int y1, int x2, int y2) const;
};

Screenshot capture(Display* display, Window window);
// Shots of the window until one passes the check, for up to the given time; the last shot. A
// frame may come late on a busy machine: wait for what it should show instead of a set time.
Screenshot waitForShot(
    Display* display, Window window, int seconds, const std::function<bool(const Screenshot&)>& shows);
// Presses the key until a shot passes the check (a press may still fall within one slow frame); the
// last shot. Each press is given a long time to show before the next.
Screenshot pressUntil(
    Display* display, Window window, const std::string& key, const std::function<bool(const Screenshot&)>& shows);
// What a window manager sends when the close box is clicked.
void clickCloseBox(Display* display, Window window);

// An X server of the run's own, made the display of this process and of the programs it starts:
// its keys and pointer reach no other test's window, so the run need not have the machine's display
// to itself. The previous display comes back when it ends.
class OwnDisplay {
public:
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // The server runs and DISPLAY names it.
    bool started() const { return m_started; }

private:
    pid_t m_pid = -1;
    bool m_started = false;
    std::string m_previous;
};

// One run of the program in a play directory: standard output and error to files there, with the
// sanitizers' options of the test's environment (leaks are looked for at the program's exit).
class ProgramRun {
public:
    ProgramRun(const std::filesystem::path& playDirectory, const std::string& name);
    // A child still running is killed.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return m_pid > 0; }
    std::string output() const;
    std::string errors() const;
    // Polls the output until it holds the text; false at the deadline or when the program ended.
    bool waitForOutput(const std::string& text, int seconds);
    // The program's visible window, focused; 0 when none came.
    Window findWindow();
    // Resident memory of the child in kB from /proc; -1 once it has ended.
    long residentKb() const;
    // Polls for the end for up to the given time; true when the program has ended.
    bool ended(int seconds);
    // Waits for the end; true with the exit status when it came, else the child is killed.
    bool waitForExit(int seconds, int& status);

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
    std::filesystem::path m_out, m_err;
};

// Items of the bar's first places in a saved player file ("INV1": count, then packed id, count
// and spell flag per place), up to the first place with a spell list; none when unreadable.
struct BarPlace {
    std::uint32_t id = 0;
    std::int32_t count = 0;
    bool operator==(const BarPlace&) const = default;
};
std::vector<BarPlace> savedBar(const std::filesystem::path& playerFile, int places);
// Polls until every file exists with a modification time past the given one.
bool waitForFiles(const std::vector<std::filesystem::path>& files, std::filesystem::file_time_type after, int seconds);

// Steps of a scripted game in the 960 x 540 window. The view keeps the player's doll in the
// middle column, 70 pixels under the centre.
struct Box {
    int x1, y1, x2, y2;
};
constexpr Box dollBox{456, 320, 520, 400};
// The items bar from its third place to its tenth, where dug blocks land or stack.
constexpr Box barPlaces{368, 18, 620, 46};
// Waits for the welcome picture, closes it with Escape and waits for the terrain; the last shot.
Screenshot closeWelcome(Display* display, Window window);
// Holds a mouse button (1 left, 3 right) at a window point for about ms.
void holdButton(Window window, int button, int x, int y, int ms);
// The button pressed over a window point, and let go.
void pressButton(Window window, int button, int x, int y);
void releaseButton(int button);
// Digs with the primary hand at the tiles under and beside the doll's feet until a drop shows in
// the bar, a new icon or a count that grew; false when none came.
bool digBesideThePlayer(Display* display, Window window);

// A sanitizer's report in a program's error output.
bool hasSanitizerReport(const std::string& errors);

} // namespace hvtest
