// The SDL2 backend: real windows (X11 under Xvfb), Mesa compatibility-profile OpenGL contexts,
// input translated by sdlTranslate, the clipboard, and the steady clock.
// SDL positions are those of the client area; the outer rectangle adds the frame borders.
#include "platform/backend.h"
#include "platform/sdlTranslate.h"

#include <SDL.h>
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace amb::platform {

namespace {

struct SdlWindow {
    SDL_Window* window = nullptr;
    bool glCapable = false;
};

bool setSwapIntervalSdl(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

// Every module loaded so far stays loaded when the display closes (the OpenGL driver, the GLX
// vendor library, the X extensions SDL opened): unloaded, the blocks they still hold would be
// reachable only from modules that are gone (and read as leaks), and loading them again costs a
// second start-up.
void keepModulesLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override
    {
        for (auto& entry : m_windows)
            SDL_DestroyWindow(entry.second->window);
        m_windows.clear();
        if (m_arrow)
            SDL_FreeCursor(m_arrow);
        // The video subsystem stays up until the process ends: shutting it down closes the
        // display, which unloads the OpenGL driver while its caches still hold memory.
    }

    void closeDisplay() override
    {
        if (!m_videoReady || !m_windows.empty())
            return;
        if (m_arrow)
            SDL_FreeCursor(m_arrow);
        m_arrow = nullptr;
        keepModulesLoaded();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoReady = false;
    }

    bool createWindow(NativeWindow& w) override
    {
        if (!ensureVideo())
            return false;
        auto record = std::make_unique<SdlWindow>();
        Rect insets = frameInsets(w.style);
        int x = w.requested.left + insets.left, y = w.requested.top + insets.top;
        int cw = std::max(1, w.requested.right - w.requested.left - insets.left - insets.right);
        int ch = std::max(1, w.requested.bottom - w.requested.top - insets.top - insets.bottom);
        Uint32 flags = styleFlags(w.style);
        // The pixel format is fixed when an X window is made: ask for double buffering and the
        // deepest depth buffer the visual offers.
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        for (int depth : {32, 24, 16}) {
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
            record->window = SDL_CreateWindow(w.caption.c_str(), x, y, cw, ch, flags | SDL_WINDOW_OPENGL);
            if (record->window)
                break;
        }
        record->glCapable = record->window != nullptr;
        if (!record->window) // a window without an OpenGL visual: the pixel format will be refused
            record->window = SDL_CreateWindow(w.caption.c_str(), x, y, cw, ch, flags);
        if (!record->window)
            return false;
        SDL_SetWindowData(record->window, OWNER, &w);
        m_windows.emplace(&w, std::move(record));
        return true;
    }

    void destroyWindow(NativeWindow& w) override
    {
        auto it = m_windows.find(&w);
        if (it == m_windows.end())
            return;
        SDL_DestroyWindow(it->second->window);
        m_windows.erase(it);
    }

    void applyStyle(NativeWindow& w) override
    {
        SDL_Window* window = sdl(w)->window;
        SDL_SetWindowResizable(window, (w.style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowBordered(window, (w.style & WS_POPUP) ? SDL_FALSE : SDL_TRUE);
        if (w.style & WS_VISIBLE)
            SDL_ShowWindow(window);
        else
            SDL_HideWindow(window);
    }

    void applyCaption(NativeWindow& w) override { SDL_SetWindowTitle(sdl(w)->window, w.caption.c_str()); }

    void setOuterRect(NativeWindow& w, const Rect& outer) override
    {
        SDL_Window* window = sdl(w)->window;
        Rect insets = bordersOf(w);
        int cw = std::max(1, outer.right - outer.left - insets.left - insets.right);
        int ch = std::max(1, outer.bottom - outer.top - insets.top - insets.bottom);
        SDL_SetWindowSize(window, cw, ch);
        SDL_SetWindowPosition(window, outer.left + insets.left, outer.top + insets.top);
    }

    Rect outerRect(const NativeWindow& w) override
    {
        SDL_Window* window = sdl(w)->window;
        int x = 0, y = 0, cw = 0, ch = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &cw, &ch);
        Rect insets = bordersOf(w);
        return Rect{x - insets.left, y - insets.top, x + cw + insets.right, y + ch + insets.bottom};
    }

    Point clientOrigin(const NativeWindow& w) override
    {
        Point p;
        SDL_GetWindowPosition(sdl(w)->window, &p.x, &p.y);
        return p;
    }

    // Frame sizes come from the window manager; without one (Xvfb) they are 0.
    Rect frameInsets(std::uint32_t style) override
    {
        if ((style & WS_POPUP) && !(style & WS_CAPTION))
            return Rect{};
        return m_lastBorders;
    }

    void pump(std::deque<Message>& queue) override
    {
        if (!m_videoReady)
            return;
        SDL_Event event;
        std::vector<Message> messages;
        while (SDL_PollEvent(&event)) {
            SDL_Window* window = SDL_GetWindowFromID(eventWindowId(event));
            if (!window)
                continue;
            auto* native = static_cast<NativeWindow*>(SDL_GetWindowData(window, OWNER));
            if (!native)
                continue;
            TranslateTarget target{native, clientOrigin(*native)};
            messages.clear();
            translateEvent(event, target, m_translateState, messages);
            queue.insert(queue.end(), messages.begin(), messages.end());
        }
    }

    // SDL's global pointer state is refreshed on X11 only by raw input events, which synthetic
    // input and remote desktops do not send; the motion events of our own windows come from any
    // X server. So the pending events are taken in first, and over one of our windows the
    // pointer is where its motion events put it.
    Point cursorPos() override
    {
        Point p;
        if (!ensureVideo())
            return p;
        SDL_PumpEvents();
        if (SDL_Window* over = SDL_GetMouseFocus()) {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            SDL_GetWindowPosition(over, &p.x, &p.y);
            return Point{p.x + x, p.y + y};
        }
        SDL_GetGlobalMouseState(&p.x, &p.y);
        return p;
    }

    void warpCursor(const Point& screen) override
    {
        if (ensureVideo())
            SDL_WarpMouseGlobal(screen.x, screen.y);
    }

    Point screenSize() override
    {
        SDL_Rect bounds{0, 0, 0, 0};
        if (ensureVideo())
            SDL_GetDisplayBounds(0, &bounds);
        return Point{bounds.w, bounds.h};
    }

    // The clip is a screen rectangle; SDL confines per window, within its client area.
    void clipCursor(const Rect* rect) override
    {
        if (!m_videoReady)
            return;
        for (auto& entry : m_windows) {
            SDL_Window* window = entry.second->window;
            int x = 0, y = 0, cw = 0, ch = 0;
            SDL_GetWindowPosition(window, &x, &y);
            SDL_GetWindowSize(window, &cw, &ch);
            bool whole =
                !rect || (rect->left <= x && rect->top <= y && rect->right >= x + cw && rect->bottom >= y + ch);
            if (whole) {
                SDL_SetWindowMouseRect(window, nullptr);
                continue;
            }
            int left = std::max(rect->left, x) - x, top = std::max(rect->top, y) - y;
            int right = std::min(rect->right, x + cw) - x, bottom = std::min(rect->bottom, y + ch) - y;
            SDL_Rect area{left, top, std::max(1, right - left), std::max(1, bottom - top)};
            SDL_SetWindowMouseRect(window, &area);
        }
    }

    void setArrowCursor() override
    {
        if (!ensureVideo())
            return;
        if (!m_arrow)
            m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        if (m_arrow)
            SDL_SetCursor(m_arrow);
    }

    bool setClipboard(const std::string& utf8) override
    {
        return ensureVideo() && SDL_SetClipboardText(utf8.c_str()) == 0;
    }

    std::string clipboard() override
    {
        if (!ensureVideo())
            return {};
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        SDL_free(text);
        return result;
    }

    bool pixelFormatAvailable(NativeWindow& w, const PixelFormatRequest&) override { return sdl(w)->glCapable; }

    void* createContext(NativeWindow& w) override
    {
        if (!sdl(w)->glCapable)
            return nullptr;
        return SDL_GL_CreateContext(sdl(w)->window);
    }

    void deleteContext(void* context) override
    {
        if (SDL_GL_GetCurrentContext() == context)
            SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    }

    bool makeCurrent(NativeWindow* w, void* context) override
    {
        if (!m_videoReady)
            return false;
        return SDL_GL_MakeCurrent(w ? sdl(*w)->window : nullptr, static_cast<SDL_GLContext>(context)) == 0;
    }

    void swapBuffers(NativeWindow& w) override { SDL_GL_SwapWindow(sdl(w)->window); }

    void* procAddress(const char* name) override { return m_videoReady ? SDL_GL_GetProcAddress(name) : nullptr; }

    const char* glString(unsigned name) override
    {
        if (!m_videoReady || !SDL_GL_GetCurrentContext())
            return nullptr;
        return reinterpret_cast<const char*>(::glGetString(name));
    }

    SwapIntervalProc swapIntervalProc() override { return &setSwapIntervalSdl; }

    bool counter(std::int64_t& value) override
    {
        value =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        return true;
    }

    bool frequency(std::int64_t& value) override
    {
        value = 1000000000;
        return true;
    }

    std::uint32_t ticks() override
    {
        std::int64_t ns = 0;
        counter(ns);
        return static_cast<std::uint32_t>(ns / 1000000);
    }

    void sleep(std::uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

private:
    static constexpr const char* OWNER = "amb.window";

    bool ensureVideo()
    {
        if (m_videoReady)
            return true;
        if (m_videoFailed)
            return false;
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            m_videoFailed = true;
            return false;
        }
        SDL_StartTextInput();
        m_videoReady = true;
        return true;
    }

    static Uint32 styleFlags(std::uint32_t style)
    {
        Uint32 flags = (style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
        if (style & WS_THICKFRAME)
            flags |= SDL_WINDOW_RESIZABLE;
        if (style & WS_POPUP)
            flags |= SDL_WINDOW_BORDERLESS;
        return flags;
    }

    Rect bordersOf(const NativeWindow& w)
    {
        Rect insets;
        if ((w.style & WS_POPUP) && !(w.style & WS_CAPTION))
            return insets;
        if (SDL_GetWindowBordersSize(sdl(w)->window, &insets.top, &insets.left, &insets.bottom, &insets.right) != 0)
            insets = Rect{};
        m_lastBorders = insets;
        return insets;
    }

    SdlWindow* sdl(const NativeWindow& w) { return m_windows.at(&w).get(); }

    std::map<const NativeWindow*, std::unique_ptr<SdlWindow>> m_windows;
    bool m_videoReady = false;
    bool m_videoFailed = false;
    SDL_Cursor* m_arrow = nullptr;
    Rect m_lastBorders;
    TranslateState m_translateState;
};

} // namespace

std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<SdlBackend>(); }

} // namespace amb::platform
