// The platform record behind an amb::Window: its system window, open flag, OpenGL context and
// the pointer position of the last pump. Engine-internal; tests reach windows through it.
#pragma once

#include "graphics/glContext.h"
#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace amb {

class Window;

class WindowImpl {
public:
    // Registers the window's class and creates the system window (WM_CREATE sets up the
    // context); exits the program when either fails.
    WindowImpl(Window* window, int width, int height, const std::string& caption);
    ~WindowImpl();
    WindowImpl(const WindowImpl&) = delete;
    WindowImpl& operator=(const WindowImpl&) = delete;

    // The message pump: previous input state := current, pointer refreshed, wheel := 0, then
    // every queued message dispatched (WM_QUIT clears open and stops).
    void ioHandle();
    // Closes this window; the main window closes every window.
    void close();
    // Reads the pointer in client pixels.
    void refreshMouse();

    platform::ModuleHandle instance = nullptr;
    platform::WindowHandle window = nullptr;
    bool open = false;
    GLContext context;
    Window* owner = nullptr;
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
#ifdef AMB_GAME_BUILD
    bool platformFlag = true;
#endif
};

// The system window procedure of every amb::Window.
platform::LResult windowProcedure(
    platform::WindowHandle window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);

// The number of windows created and not yet closed.
int windowCount();

// The style every window is created with.
constexpr std::uint32_t WINDOW_CREATION_STYLE =
    platform::WS_VISIBLE | platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX; // 0x10CA0000

// The outer rectangle of a client area of this size under this style.
platform::Rect outerRectFor(int width, int height, std::uint32_t style);

} // namespace amb
