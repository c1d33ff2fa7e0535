// The engine's window-system interface, shaped like the Win32 calls it stands for: window
// classes and windows, the message queue, geometry, cursor, clipboard, OpenGL contexts, clock
// and sleep. Backed by SDL2 (real windows) or by a headless backend (platform/headlessBackend.h).
#pragma once

#include <cstdint>
#include <string>

namespace amb::platform {

struct NativeWindow;
struct NativeDevice;
struct NativeContext;
using WindowHandle = NativeWindow*;
using DeviceContext = NativeDevice*;
using RenderContext = NativeContext*;
using ModuleHandle = const void*;

using WParam = std::uint64_t;
using LParam = std::int64_t;
using LResult = std::int64_t;
using WindowProc = LResult (*)(WindowHandle, std::uint32_t message, WParam, LParam);

struct Message {
    WindowHandle window = nullptr;
    std::uint32_t message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Point {
    int x = 0, y = 0;
};

// Message numbers keep their Win32 values.
constexpr std::uint32_t WM_CREATE = 0x0001;
constexpr std::uint32_t WM_DESTROY = 0x0002;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_QUIT = 0x0012;
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_KEYUP = 0x0101;
constexpr std::uint32_t WM_CHAR = 0x0102;
constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;

// Window style bits (Win32 values).
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;

// setWindowPos flags.
constexpr std::uint32_t SWP_NOSIZE = 0x0001;
constexpr std::uint32_t SWP_NOMOVE = 0x0002;

constexpr int WHEEL_DELTA = 120;

// Pixel format request flags.
constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x01;
constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x04;
constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x20;

struct PixelFormatRequest {
    std::uint16_t size = 40;
    std::uint16_t version = 1;
    std::uint32_t flags = 0;
    bool rgba = true;
    int colorBits = 0;
    int depthBits = 0;
};

constexpr std::uint16_t loWord(std::uint64_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
constexpr std::uint16_t hiWord(std::uint64_t v) { return static_cast<std::uint16_t>((v >> 16) & 0xFFFF); }
// Signed wheel movement carried in the high word of a WM_MOUSEWHEEL wParam.
constexpr int wheelDelta(WParam w) { return static_cast<std::int16_t>(hiWord(w)); }
// A point packed as in mouse messages: x in the low word, y in the high word.
constexpr LParam pointParam(int x, int y)
{
    return static_cast<LParam>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}
// The coordinates of such a point, signed: left of or above the window they are negative.
constexpr int pointX(LParam l) { return static_cast<std::int16_t>(loWord(static_cast<std::uint64_t>(l))); }
constexpr int pointY(LParam l) { return static_cast<std::int16_t>(hiWord(static_cast<std::uint64_t>(l))); }

// Module and window classes.
ModuleHandle moduleHandle();
// Fails for an empty name, a null procedure or a name already registered.
bool registerClass(const std::string& name, WindowProc proc, ModuleHandle instance);
// Class name of a live window; empty for an unknown handle.
std::string windowClassName(WindowHandle window);

// Creates a window (x, y, width, height: the outer rectangle) and sends it WM_CREATE before
// returning. Null when the class is unknown or the window system refuses.
WindowHandle createWindow(const std::string& className, const std::string& caption, std::uint32_t style, int x, int y,
    int width, int height, ModuleHandle instance);
// Sends WM_DESTROY, then removes the window and the messages still queued for it.
bool destroyWindow(WindowHandle window);
bool isWindow(WindowHandle window);

// Messages. The queue holds posted messages and those the window system delivers.
LResult sendMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);
bool postMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);
// Takes the next message of any window, after gathering the window system's pending input.
bool peekMessage(Message& message);
LResult dispatchMessage(const Message& message);
// Default handling: WM_CLOSE destroys the window, Alt+F4 (WM_SYSKEYDOWN of F4) sends WM_CLOSE.
LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);

// Geometry and appearance. Rectangles are outer window rectangles in screen pixels.
bool adjustWindowRect(Rect& clientToOuter, std::uint32_t style);
std::uint32_t setWindowStyle(WindowHandle window, std::uint32_t style); // the previous style
std::uint32_t windowStyle(WindowHandle window);
bool setWindowPos(WindowHandle window, int x, int y, int width, int height, std::uint32_t flags);
bool windowRect(WindowHandle window, Rect& rect);
bool setWindowText(WindowHandle window, const std::string& text);
std::string windowText(WindowHandle window);
void setArrowCursor();

// Pointer and screen.
bool cursorPos(Point& point);
// Moves the pointer to a screen position (the window system's own pointer: other programs see it).
bool setCursorPos(int x, int y);
bool screenToClient(WindowHandle window, Point& point);
bool clientToScreen(WindowHandle window, Point& point);
int screenWidth();
int screenHeight();
// Confines the pointer to a screen rectangle; null frees it.
bool clipCursor(const Rect* rect);

// Clipboard text in the Windows-1252 code page.
bool setClipboardText(const std::string& text);
std::string clipboardText();

// OpenGL. A window's device context lives as long as the window.
DeviceContext deviceContext(WindowHandle window);
bool releaseDeviceContext(WindowHandle window, DeviceContext dc);
int choosePixelFormat(DeviceContext dc, const PixelFormatRequest& request); // 0: none
bool setPixelFormat(DeviceContext dc, int format, const PixelFormatRequest& request);
RenderContext createContext(DeviceContext dc);
bool deleteContext(RenderContext context);
// With a null context, leaves no context current.
bool makeCurrent(DeviceContext dc, RenderContext context);
bool swapBuffers(DeviceContext dc);
// The driver's address for an OpenGL entry point. The SDL backend answers non-null for any
// gl-prefixed name, so callers decide what the driver provides (graphics/glExtensions.h).
void* glProcAddress(const char* name);
// glGetString of the current context; null without one.
const char* glString(unsigned name);
using SwapIntervalProc = bool (*)(int interval);
// The vertical-synchronisation entry point, or null when the driver has none.
SwapIntervalProc swapIntervalProc();

// Ends the connection to the display after the last window is destroyed: the OpenGL driver
// then joins its worker threads, so none is left running while the process ends.
void closeDisplay();

// Clock and sleep. Every reading of real time in the program goes through these.
bool performanceCounter(std::int64_t& counter);
bool performanceFrequency(std::int64_t& frequency);
std::uint32_t tickCount(); // milliseconds
// The system clock in nanoseconds, for timers measured on the wall clock.
std::int64_t wallClockNanoseconds();
void sleep(std::uint32_t milliseconds);

// A pinned clock stands still until it is advanced: the counter, the tick count and the wall
// clock all read it, and sleep advances it instead of waiting. Repeatable runs pin it.
void pinClock(std::int64_t nanoseconds);
void advancePinnedClock(std::int64_t nanoseconds);
void unpinClock();
bool clockPinned();

} // namespace amb::platform
