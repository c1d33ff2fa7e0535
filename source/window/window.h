// The engine's top-level window: an OpenGL context, a queue of input events fed by the window
// procedure, and the process-wide key and mouse state of window/input.h.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

// The platform record (window/windowImpl.h) is no part of the library's interface.
namespace amb {
class WindowImpl;
} // namespace amb

#pragma GCC visibility push(default)
namespace amb {

class View;

struct Event {
#ifdef AMB_GAME_BUILD
    enum Type : std::int32_t {
        TextEntered = 3,
        KeyPressed = 4,
        KeyReleased = 5,
        MousePressed = 6,
        MouseReleased = 7,
        MouseWheel = 8,
    };
#else
    // The library build has no text event.
    enum Type : std::int32_t {
        KeyPressed = 3,
        KeyReleased = 4,
        MousePressed = 5,
        MouseReleased = 6,
        MouseWheel = 7,
    };
#endif

    Type type{};
    // TextEntered: the character; key events: the virtual-key code; button events: 1 left,
    // 2 right, 3 middle (16 bits); MouseWheel: 0.
    std::int32_t code = 0;
    std::int32_t delta = 0; // MouseWheel: signed steps
    std::int32_t x = 0;     // button and wheel events: pointer in client pixels
    std::int32_t y = 0;
};
static_assert(sizeof(Event) == 20, "Event is five 32-bit fields");

class Window {
public:
    struct Style {
        enum Flag : std::int32_t {
            TitleBar = 1,
            Resizable = 2,
            CloseBox = 4,
            MinimizeBox = 8,
            MaximizeBox = 16,
            Popup = 32,
        };
        std::int32_t flags = TitleBar | CloseBox | MinimizeBox;

        Style() = default;
        Style(std::int32_t f) : flags(f) {}
        // The system style word these flags stand for.
        std::uint32_t systemStyle() const;
    };

    Window(int width, int height, const std::string& caption);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open() const;
    void close();
    void makeCurrent();
    // Swaps the buffers. With synchronisation on, a swap that came back well before the frame's
    // time was up (vertical sync refused or ignored, as under Xvfb) is followed by a sleep for
    // the rest of it, so the loop keeps 60 frames a second without spinning.
    void screenRefresh();
    void setSynchronization(bool on);

    // Messages and events.
    void ioHandle();
    bool pollEvent(Event& event);
    bool waitEvent(Event& event);
    bool _popEvent(Event& event, bool wait);
    void _pushEvent(const Event& event);

    // Geometry and appearance.
    void setStyle(const Style& style);
    Style style() const;
    void setCaption(const std::string& caption);
    std::string caption() const;
    void setPosition(int x, int y);
    void setSize(int width, int height, bool keepCentre);
    void center();
    int width(bool outer = false) const;
    int height(bool outer = false) const;
    int x(bool outer = false) const;
    int y(bool outer = false) const;
    int right(bool outer = false) const;
    int bottom(bool outer = false) const;
    std::int32_t mouse_x() const;
    std::int32_t mouse_y() const;
    void clipCursor(int left, int top, int right, int bottom);
    void clipCursor(bool outer);
    void unclipCursor();
    void updateView(const View& view);
    void updateView();

#ifdef AMB_GAME_BUILD
    // A frame's start: drops every event still queued, then pumps this frame's messages.
    void processEvents();
    // Clears the key and button state, then drops every queued event without pumping.
    void clearEventsAndInput();
    // The window of the main platform record, or null.
    static Window* mainWindow();
    // Stored in the platform record; nothing reads it.
    void setPlatformFlag(bool on);
#endif

    // The window's platform record (window/windowImpl.h).
    WindowImpl* platformRecord() const { return m_impl.get(); }

    // The platform record of the main window: the first created while none was main.
    static WindowImpl* _mainWindow;

private:
    std::unique_ptr<WindowImpl> m_impl;
    std::int32_t m_width;
    std::int32_t m_height;
    std::deque<Event> m_events;
    Style m_style;
    bool m_synchronized = false;
    // When the next swap should come back, in clock seconds; 0 before the first.
    double m_nextFrame = 0.0;
};

} // namespace amb
#pragma GCC visibility pop
