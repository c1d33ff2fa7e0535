// What a window-system backend supplies to the platform layer (platform.cpp keeps the classes,
// windows and the message queue; a backend owns the native windows, input and OpenGL).
// Only the layer, its backends and their tests include this.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace amb::platform {

struct NativeDevice {
    NativeWindow* window = nullptr;
};

struct NativeContext {
    void* handle = nullptr; // the backend's context
};

// The layer's record of one window; its address is the window handle.
struct NativeWindow {
    std::string className;
    WindowProc proc = nullptr;
    std::string caption;
    std::uint32_t style = 0;
    Rect requested; // outer rectangle asked for at creation
    NativeDevice device;
    bool destroying = false;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Windows. createWindow reads caption, style and requested; false when it cannot.
    virtual bool createWindow(NativeWindow& window) = 0;
    virtual void destroyWindow(NativeWindow& window) = 0;
    // Ends the display connection once every window is gone; the next window opens it again.
    virtual void closeDisplay() {}
    virtual void applyStyle(NativeWindow& window) = 0;
    virtual void applyCaption(NativeWindow& window) = 0;
    virtual void setOuterRect(NativeWindow& window, const Rect& outer) = 0;
    virtual Rect outerRect(const NativeWindow& window) = 0;
    virtual Point clientOrigin(const NativeWindow& window) = 0;
    // Frame thickness around the client area (left, top, right, bottom) for a style.
    virtual Rect frameInsets(std::uint32_t style) = 0;
    // Appends the window system's pending input as messages.
    virtual void pump(std::deque<Message>& queue) = 0;

    // Pointer, screen, clipboard (UTF-8 here; the layer converts).
    virtual Point cursorPos() = 0;
    virtual void warpCursor(const Point& screen) = 0;
    virtual Point screenSize() = 0;
    virtual void clipCursor(const Rect* rect) = 0;
    virtual void setArrowCursor() = 0;
    virtual bool setClipboard(const std::string& utf8) = 0;
    virtual std::string clipboard() = 0;

    // OpenGL.
    virtual bool pixelFormatAvailable(NativeWindow& window, const PixelFormatRequest& request) = 0;
    virtual void* createContext(NativeWindow& window) = 0;
    virtual void deleteContext(void* context) = 0;
    virtual bool makeCurrent(NativeWindow* window, void* context) = 0;
    virtual void swapBuffers(NativeWindow& window) = 0;
    virtual void* procAddress(const char* name) = 0;
    virtual const char* glString(unsigned name) = 0;
    virtual SwapIntervalProc swapIntervalProc() = 0;

    // Clock.
    virtual bool counter(std::int64_t& value) = 0;
    virtual bool frequency(std::int64_t& value) = 0;
    virtual std::uint32_t ticks() = 0;
    virtual void sleep(std::uint32_t milliseconds) = 0;
};

// Replaces the backend (before any window exists). Without a call, the SDL backend is made on
// first use.
void installBackend(std::unique_ptr<Backend> backend);
Backend& backend();

// The SDL backend (platform/sdlBackend.cpp).
std::unique_ptr<Backend> makeSdlBackend();

} // namespace amb::platform
