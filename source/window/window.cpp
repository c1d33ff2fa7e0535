// The window: its size, position, style, events, views and swap; its platform record and window
// procedure live in windowImpl.cpp.
#include "window/window.h"

#include "platform/platform.h"
#include "window/framerate.h"
#include "window/input.h"
#include "window/view.h"
#include "window/windowImpl.h"

#include <GL/gl.h>

namespace amb {

WindowImpl* Window::_mainWindow = nullptr;

std::uint32_t Window::Style::systemStyle() const
{
    // Only this exact set of flags takes WINDOW_CREATION_STYLE; adding any other flag, such as
    // Resizable, falls through to the word built below.
    if (flags == (TitleBar | CloseBox | MinimizeBox))
        return WINDOW_CREATION_STYLE;
    // Popup overrides every other flag: Popup with TitleBar still gives a bare visible popup.
    if (flags & Popup)
        return platform::WS_POPUP | platform::WS_VISIBLE;
    std::uint32_t word = 0;
    if (flags & TitleBar)
        word |= platform::WS_VISIBLE | platform::WS_CAPTION;
    if (flags & Resizable)
        word |= platform::WS_THICKFRAME;
    if (flags & CloseBox)
        word |= platform::WS_SYSMENU;
    // The minimize and maximize boxes each bring WS_SYSMENU too, so any one of the three box flags
    // sets it.
    if (flags & MinimizeBox)
        word |= platform::WS_SYSMENU | platform::WS_MINIMIZEBOX;
    if (flags & MaximizeBox)
        word |= platform::WS_SYSMENU | platform::WS_MAXIMIZEBOX;
    return word;
}

Window::Window(int width, int height, const std::string& caption)
    : m_impl(std::make_unique<WindowImpl>(this, width, height, caption)), m_width(width), m_height(height)
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // With source alpha against one minus it, a pixel drawn with alpha 0.25 keeps 75% of the
    // colour already below it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.6f, 0.6f, 0.6f, 0.0f);
}

Window::~Window()
{
    m_impl.reset(); // closes the window when still open and releases its context
}

bool Window::open() const { return m_impl->open; }

void Window::close()
{
    // A second call, or one after the window has already closed, does nothing.
    if (m_impl->open)
        m_impl->close();
}

void Window::makeCurrent() { m_impl->context.makeCurrent(); }

void Window::screenRefresh()
{
    m_impl->context.swapBuffers();
    if (!m_synchronized)
        return;
    // With synchronization on, frames are also paced by the clock to 60 per second after the swap,
    // whatever the swap interval did.
    constexpr double period = 1.0 / 60.0;
    // A swap that waited for the display is never this early.
    constexpr double early = 0.002;
    double now = clockSeconds();
    // Example with the next frame due at 10.000 s: at 9.990 it sleeps 10 ms; at 9.9995 it is under
    // the early margin and does not sleep; at 10.010 it runs late, and the slot moves to 10.0167;
    // beyond 10.0167 the schedule restarts from now.
    if (m_nextFrame == 0.0 || now > m_nextFrame + period) {
        // The first frame, or one late by more than a frame: the schedule starts again here.
        m_nextFrame = now;
    } else if (m_nextFrame - now > early) {
        // The cast truncates, so a wait of 9.7 ms sleeps 9 ms.
        platform::sleep(static_cast<std::uint32_t>((m_nextFrame - now) * 1000.0));
    }
    // Kept on its own grid, so that the sleeps' whole milliseconds do not add up.
    m_nextFrame += period;
}

void Window::setSynchronization(bool on)
{
    m_synchronized = on;
    // A zero next-frame time makes the next synchronized refresh restart the schedule from its own
    // time.
    m_nextFrame = 0.0;
    // Fetched once, as the driver's entry point would be.
    static platform::SwapIntervalProc swapInterval = platform::swapIntervalProc();
    // Without the entry point, only the sleep pacing in screenRefresh applies while
    // synchronization is on.
    if (swapInterval)
        swapInterval(on ? 1 : 0);
}

void Window::ioHandle() { m_impl->ioHandle(); }

bool Window::pollEvent(Event& event) { return _popEvent(event, false); }

bool Window::waitEvent(Event& event) { return _popEvent(event, true); }

bool Window::_popEvent(Event& event, bool wait)
{
    if (m_events.empty()) {
        if (!wait)
            return false;
        // This loop blocks until the queue gains an event, so waitEvent never returns false; each
        // round pumps once and then sleeps 10 ms.
        while (m_events.empty()) {
            m_impl->ioHandle();
            platform::sleep(10);
        }
    }
    // The queue is first in, first out, so events come out in the order _pushEvent added them.
    event = m_events.front();
    m_events.pop_front();
    return true;
}

void Window::_pushEvent(const Event& event) { m_events.push_back(event); }

void Window::setStyle(const Style& style)
{
    m_style = style;
    std::uint32_t word = style.systemStyle();
    // The outer size is recomputed for the new style so that the client area stays m_width by
    // m_height; SWP_NOMOVE keeps the position, and the zeros are ignored.
    platform::Rect outer = outerRectFor(m_width, m_height, word);
    platform::setWindowStyle(m_impl->window, word);
    platform::setWindowPos(
        m_impl->window, 0, 0, outer.right - outer.left, outer.bottom - outer.top, platform::SWP_NOMOVE);
}

Window::Style Window::style() const { return m_style; }

void Window::setCaption(const std::string& caption) { platform::setWindowText(m_impl->window, caption); }

std::string Window::caption() const { return platform::windowText(m_impl->window); }

void Window::setPosition(int x, int y)
{
    platform::Rect outer = outerRectFor(m_width, m_height, platform::windowStyle(m_impl->window));
    // The x and y place the outer frame, not the client area; the pointer is refreshed because the
    // window moved under a cursor that stayed still.
    platform::setWindowPos(m_impl->window, x, y, outer.right - outer.left, outer.bottom - outer.top, 0);
    m_impl->refreshMouse();
}

void Window::setSize(int width, int height, bool keepCentre)
{
    platform::Rect outer = outerRectFor(width, height, platform::windowStyle(m_impl->window));
    int outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
    if (keepCentre) {
        platform::Rect current;
        platform::windowRect(m_impl->window, current);
        // Example: a window whose left edge is at 100 shrinking from 800 to 600 moves to 100 + 200
        // / 2 = 200; growing from 800 to 1000 moves it to 0.
        int x = current.left + (m_width - width) / 2;
        int y = current.top + (m_height - height) / 2;
        platform::setWindowPos(m_impl->window, x, y, outerWidth, outerHeight, 0);
    } else {
        platform::setWindowPos(m_impl->window, 0, 0, outerWidth, outerHeight, platform::SWP_NOMOVE);
    }
    // The stored size is set only after positioning, because centring needs the old size.
    m_width = width;
    m_height = height;
    m_impl->refreshMouse();
}

void Window::center()
{
    // Centring uses the client size but places the outer window: a 1920-pixel screen and an
    // 800-pixel client put the frame's left edge at 560.
    int x = (platform::screenWidth() - m_width) / 2;
    int y = (platform::screenHeight() - m_height) / 2;
    platform::Rect outer = outerRectFor(m_width, m_height, platform::windowStyle(m_impl->window));
    platform::setWindowPos(m_impl->window, x, y, outer.right - outer.left, outer.bottom - outer.top, 0);
}

int Window::width(bool outer) const
{
    // The inner size is the stored value; the outer size is asked of the platform on each call.
    if (!outer)
        return m_width;
    platform::Rect rect;
    platform::windowRect(m_impl->window, rect);
    return rect.right - rect.left;
}

int Window::height(bool outer) const
{
    if (!outer)
        return m_height;
    platform::Rect rect;
    platform::windowRect(m_impl->window, rect);
    return rect.bottom - rect.top;
}

// The client edges come from the live cursor minus the client pointer of the last pump.
int Window::x(bool outer) const
{
    if (outer) {
        platform::Rect rect;
        platform::windowRect(m_impl->window, rect);
        return rect.left;
    }
    // Example: a cursor at screen x 500 whose client position at the last pump was 120 gives a
    // client left edge of 380.
    platform::Point cursor;
    platform::cursorPos(cursor);
    return cursor.x - m_impl->mouseX;
}

int Window::y(bool outer) const
{
    if (outer) {
        platform::Rect rect;
        platform::windowRect(m_impl->window, rect);
        return rect.top;
    }
    platform::Point cursor;
    platform::cursorPos(cursor);
    return cursor.y - m_impl->mouseY;
}

int Window::right(bool outer) const
{
    if (outer) {
        platform::Rect rect;
        platform::windowRect(m_impl->window, rect);
        return rect.right;
    }
    platform::Point cursor;
    platform::cursorPos(cursor);
    return cursor.x + m_width - m_impl->mouseX;
}

int Window::bottom(bool outer) const
{
    if (outer) {
        platform::Rect rect;
        platform::windowRect(m_impl->window, rect);
        return rect.bottom;
    }
    platform::Point cursor;
    platform::cursorPos(cursor);
    return cursor.y + m_height - m_impl->mouseY;
}

std::int32_t Window::mouse_x() const { return m_impl->mouseX; }

std::int32_t Window::mouse_y() const { return m_impl->mouseY; }

void Window::clipCursor(int left, int top, int right, int bottom)
{
    platform::Rect rect{left, top, right, bottom};
    platform::clipCursor(&rect);
}

// The clip rectangle is computed once, so it does not follow the window when it moves later.
void Window::clipCursor(bool outer) { clipCursor(x(outer), y(outer), right(outer), bottom(outer)); }

// Unclipping is a clip to the full size of the primary screen.
void Window::unclipCursor() { clipCursor(0, 0, platform::screenWidth(), platform::screenHeight()); }

void Window::updateView(const View& view)
{
    view.update(*this);
    // Example: a 320-wide world shown in a 640-wide port at x 0, with the pointer at client x 100,
    // gives a world x of 0 + 100 × 0.5 = 50.
    View::m_mouse_x = view.x() + (m_impl->mouseX - view.xport()) * (view.width() / view.widthPort());
    View::m_mouse_y = view.y() + (m_impl->mouseY - view.yport()) * (view.height() / view.heightPort());
}

// The default view covers the whole client area at 1:1, so View::mouse_x then equals the window's
// client pointer.
void Window::updateView() { updateView(View(0, 0, static_cast<float>(m_width), static_cast<float>(m_height))); }

#ifdef AMB_GAME_BUILD
void Window::processEvents()
{
    // Swapping with an empty deque drops every unread event before the pump runs, so only this
    // pump's events remain queued.
    std::deque<Event>().swap(m_events);
    m_impl->ioHandle();
}

void Window::clearEventsAndInput()
{
    ioClear();
    std::deque<Event>().swap(m_events);
}

// The static holds the implementation record; its owner gives the Window, and the result is null
// while none is set.
Window* Window::mainWindow() { return _mainWindow ? _mainWindow->owner : nullptr; }

void Window::setPlatformFlag(bool on) { m_impl->platformFlag = on; }
#endif

} // namespace amb
