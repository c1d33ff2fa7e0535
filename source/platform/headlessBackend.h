// A backend without a display, for tests: windows are rectangles in memory with made-up frame
// sizes, input arrives as messages the test posts or schedules, the clock is a counter the test
// sets (sleeping advances it), and OpenGL answers with the strings and entry points it is given.
#pragma once

#include "platform/backend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace amb::platform {

class HeadlessBackend final : public Backend {
public:
    // Frame of a captioned window: borders of BORDER on each side plus a caption bar on top;
    // a resizable frame adds RESIZE_BORDER on each side. A popup has no frame.
    static constexpr int BORDER = 3, CAPTION = 23, RESIZE_BORDER = 5;

    struct GLDriver {
        bool pixelFormat = true; // choosePixelFormat finds one
        bool context = true;     // createContext succeeds
        std::string version = "2.1";
        std::string extensions;
        std::set<std::string> entryPoints; // names whose address is non-null
        bool swapInterval = true;          // the swap-interval entry point exists
    };

    // Test controls.
    void setScreenSize(int width, int height) { m_screen = Point{width, height}; }
    void setCursorPos(int x, int y) { m_cursor = Point{x, y}; }
    GLDriver& driver() { return m_driver; }
    void setClock(std::int64_t counter, std::int64_t frequency)
    {
        m_counter = counter;
        m_frequency = frequency;
    }
    void advanceClock(std::int64_t ticks) { m_counter += ticks; }
    std::int64_t clockCounter() const { return m_counter; }
    void setCounterAvailable(bool available) { m_counterAvailable = available; }
    void setTickCount(std::uint32_t ms) { m_tickCount = ms; }
    // Delivers a message with the next pump once the clock reaches the given counter value.
    void scheduleMessage(std::int64_t atCounter, const Message& message);
    // Makes the next window creations fail.
    void setCreationFails(bool fails) { m_creationFails = fails; }

    // Observations.
    const Rect* clipRect() const { return m_clipped ? &m_clip : nullptr; }
    int lastSwapInterval() const;
    int swapCount() const { return m_swapCount; }
    std::uint32_t sleptMilliseconds() const { return m_slept; }
    bool contextCurrent() const { return m_current != nullptr; }
    bool arrowCursorSet() const { return m_arrow; }
    // The client rectangle of a window (screen pixels).
    Rect clientRect(WindowHandle window) const;

    // Backend.
    bool createWindow(NativeWindow& window) override;
    void destroyWindow(NativeWindow& window) override;
    void applyStyle(NativeWindow&) override {}
    void applyCaption(NativeWindow&) override {}
    void setOuterRect(NativeWindow& window, const Rect& outer) override;
    Rect outerRect(const NativeWindow& window) override;
    Point clientOrigin(const NativeWindow& window) override;
    Rect frameInsets(std::uint32_t style) override { return insetsFor(style); }
    void pump(std::deque<Message>& queue) override;
    Point cursorPos() override { return m_cursor; }
    void warpCursor(const Point& screen) override { m_cursor = screen; }
    Point screenSize() override { return m_screen; }
    void clipCursor(const Rect* rect) override;
    void setArrowCursor() override { m_arrow = true; }
    bool setClipboard(const std::string& utf8) override
    {
        m_clipboard = utf8;
        return true;
    }
    std::string clipboard() override { return m_clipboard; }
    bool pixelFormatAvailable(NativeWindow&, const PixelFormatRequest&) override { return m_driver.pixelFormat; }
    void* createContext(NativeWindow& window) override;
    void deleteContext(void* context) override;
    bool makeCurrent(NativeWindow* window, void* context) override;
    void swapBuffers(NativeWindow&) override { ++m_swapCount; }
    void* procAddress(const char* name) override;
    const char* glString(unsigned name) override;
    SwapIntervalProc swapIntervalProc() override;
    bool counter(std::int64_t& value) override;
    bool frequency(std::int64_t& value) override;
    std::uint32_t ticks() override { return m_tickCount; }
    void sleep(std::uint32_t milliseconds) override;

private:
    static Rect insetsFor(std::uint32_t style);

    struct Scheduled {
        std::int64_t at;
        Message message;
    };

    Point m_screen{1920, 1080};
    Point m_cursor;
    GLDriver m_driver;
    std::map<const NativeWindow*, Rect> m_outer;
    std::vector<Scheduled> m_scheduled;
    std::set<void*> m_contexts;
    void* m_current = nullptr;
    int m_nextContext = 0;
    std::int64_t m_counter = 0;
    std::int64_t m_frequency = 1000;
    bool m_counterAvailable = true;
    std::uint32_t m_tickCount = 0;
    std::uint32_t m_slept = 0;
    bool m_creationFails = false;
    Rect m_clip;
    bool m_clipped = false;
    bool m_arrow = false;
    std::string m_clipboard;
    int m_swapCount = 0;
};

// Installs a fresh headless backend and returns it.
HeadlessBackend& installHeadless();

} // namespace amb::platform
