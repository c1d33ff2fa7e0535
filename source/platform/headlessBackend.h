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
    void setScreenSize(int width, int height) { screen_ = Point{width, height}; }
    void setCursorPos(int x, int y) { cursor_ = Point{x, y}; }
    GLDriver& driver() { return driver_; }
    void setClock(std::int64_t counter, std::int64_t frequency)
    {
        counter_ = counter;
        frequency_ = frequency;
    }
    void advanceClock(std::int64_t ticks) { counter_ += ticks; }
    std::int64_t clockCounter() const { return counter_; }
    void setCounterAvailable(bool available) { counterAvailable_ = available; }
    void setTickCount(std::uint32_t ms) { tickCount_ = ms; }
    // Delivers a message with the next pump once the clock reaches the given counter value.
    void scheduleMessage(std::int64_t atCounter, const Message& message);
    // Makes the next window creations fail.
    void setCreationFails(bool fails) { creationFails_ = fails; }

    // Observations.
    const Rect* clipRect() const { return clipped_ ? &clip_ : nullptr; }
    int lastSwapInterval() const;
    int swapCount() const { return swapCount_; }
    std::uint32_t sleptMilliseconds() const { return slept_; }
    bool contextCurrent() const { return current_ != nullptr; }
    bool arrowCursorSet() const { return arrow_; }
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
    Point cursorPos() override { return cursor_; }
    Point screenSize() override { return screen_; }
    void clipCursor(const Rect* rect) override;
    void setArrowCursor() override { arrow_ = true; }
    bool setClipboard(const std::string& utf8) override
    {
        clipboard_ = utf8;
        return true;
    }
    std::string clipboard() override { return clipboard_; }
    bool pixelFormatAvailable(NativeWindow&, const PixelFormatRequest&) override { return driver_.pixelFormat; }
    void* createContext(NativeWindow& window) override;
    void deleteContext(void* context) override;
    bool makeCurrent(NativeWindow* window, void* context) override;
    void swapBuffers(NativeWindow&) override { ++swapCount_; }
    void* procAddress(const char* name) override;
    const char* glString(unsigned name) override;
    SwapIntervalProc swapIntervalProc() override;
    bool counter(std::int64_t& value) override;
    bool frequency(std::int64_t& value) override;
    std::uint32_t ticks() override { return tickCount_; }
    void sleep(std::uint32_t milliseconds) override;

private:
    static Rect insetsFor(std::uint32_t style);

    struct Scheduled {
        std::int64_t at;
        Message message;
    };

    Point screen_{1920, 1080};
    Point cursor_;
    GLDriver driver_;
    std::map<const NativeWindow*, Rect> outer_;
    std::vector<Scheduled> scheduled_;
    std::set<void*> contexts_;
    void* current_ = nullptr;
    int nextContext_ = 0;
    std::int64_t counter_ = 0;
    std::int64_t frequency_ = 1000;
    bool counterAvailable_ = true;
    std::uint32_t tickCount_ = 0;
    std::uint32_t slept_ = 0;
    bool creationFails_ = false;
    Rect clip_;
    bool clipped_ = false;
    bool arrow_ = false;
    std::string clipboard_;
    int swapCount_ = 0;
};

// Installs a fresh headless backend and returns it.
HeadlessBackend& installHeadless();

} // namespace amb::platform
