// The window procedure and the platform record behind every amb::Window: the procedure turns
// messages into queued events and input state; closing the main window closes them all.
#include "window/windowImpl.h"

#include "platform/platform.h"
#include "window/input.h"
#include "window/inputState.h"
#include "window/window.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace amb {

namespace {

// Bumped by every constructor and never lowered, so each window registers a class name of its own.
int classCounter = 0;
// Windows created and not yet closed; closing the main window sets it straight back to 0.
int openWindows = 0;
// The record whose constructor is running. Messages sent while createWindow runs arrive before the
// handle is stored in windowMap, so recordOf falls back to this record.
WindowImpl* windowUnderCreation = nullptr;
std::map<platform::WindowHandle, WindowImpl*> windowMap;

// A handle with no non-null entry in windowMap gets windowUnderCreation, which can itself be null.
WindowImpl* recordOf(platform::WindowHandle window)
{
    auto it = windowMap.find(window);
    if (it != windowMap.end() && it->second)
        return it->second;
    return windowUnderCreation;
}

void queueButton(WindowImpl& record, Event::Type type, int button, platform::LParam lParam)
{
    // The held-button state is updated before the event is queued, so whoever reads the event
    // already sees matching state.
    inputState::setButton(button, type == Event::MousePressed);
    Event event;
    event.type = type;
    event.code = button;
    event.delta = 0;
    event.x = platform::pointX(lParam);
    event.y = platform::pointY(lParam);
    record.owner->_pushEvent(event);
}

} // namespace

int windowCount() { return openWindows; }

platform::Rect outerRectFor(int width, int height, std::uint32_t style)
{
    // adjustWindowRect grows the client rectangle by the frame, which can make left and top
    // negative; callers take the outer size as right - left and bottom - top.
    platform::Rect rect{0, 0, width, height};
    platform::adjustWindowRect(rect, style);
    return rect;
}

// ---- Window procedure -------------------------------------------------------------------

platform::LResult windowProcedure(
    platform::WindowHandle window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam)
{
    WindowImpl* record = recordOf(window);
    // No record means no amb::Window owns this handle, so the message gets default handling.
    if (!record)
        return platform::defWindowProc(window, message, wParam, lParam);
    switch (message) {
    case platform::WM_CREATE:
        // The context is set up from the handle given here, because record->window is not yet
        // assigned during creation.
        record->context.init(window);
        return 0;
    case platform::WM_DESTROY:
        // The main window's close destroys every window, and that runs this case once for each of
        // them.
        record->context.purge();
        record->open = false;
        return 0;
    case platform::WM_CLOSE:
        // The open check keeps a second WM_CLOSE from closing the record again.
        if (record->open)
            record->close();
        return 0;
    case platform::WM_KEYDOWN:
    case platform::WM_KEYUP: {
        bool down = message == platform::WM_KEYDOWN;
        // The key state takes the whole wParam, but the event's code keeps only its low word.
        inputState::setKey(wParam, down);
        Event event;
        event.type = down ? Event::KeyPressed : Event::KeyReleased;
        event.code = platform::loWord(wParam);
        record->owner->_pushEvent(event);
        return 0;
    }
#ifdef AMB_GAME_BUILD
    case platform::WM_CHAR: {
        // A UTF-16 high surrogate is dropped. The low surrogate that follows is still queued as
        // its own TextEntered event.
        if (wParam >= 0xD800 && wParam <= 0xDBFF)
            return 0;
        Event event;
        event.type = Event::TextEntered;
        // Casting through unsigned keeps only the low 32 bits of wParam.
        event.code = static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam));
        record->owner->_pushEvent(event);
        return 0;
    }
#endif
    case platform::WM_LBUTTONDOWN:
        queueButton(*record, Event::MousePressed, 1, lParam);
        return 0;
    case platform::WM_RBUTTONDOWN:
        queueButton(*record, Event::MousePressed, 2, lParam);
        return 0;
    case platform::WM_MBUTTONDOWN:
        queueButton(*record, Event::MousePressed, 3, lParam);
        return 0;
    case platform::WM_LBUTTONUP:
        queueButton(*record, Event::MouseReleased, 1, lParam);
        return 0;
    case platform::WM_RBUTTONUP:
        queueButton(*record, Event::MouseReleased, 2, lParam);
        return 0;
    case platform::WM_MBUTTONUP:
        queueButton(*record, Event::MouseReleased, 3, lParam);
        return 0;
    case platform::WM_MOUSEWHEEL: {
        // The wheel message carries screen coordinates, so they are turned into client pixels to
        // match the button events.
        platform::Point point{platform::pointX(lParam), platform::pointY(lParam)};
        platform::screenToClient(window, point);
        Event event;
        event.type = Event::MouseWheel;
        event.code = 0;
        // Integer division truncates. If WHEEL_DELTA is 120, a reading of -240 gives -2 steps and
        // a reading of 60 gives 0.
        event.delta = platform::wheelDelta(wParam) / platform::WHEEL_DELTA;
        event.x = point.x;
        event.y = point.y;
        record->owner->_pushEvent(event);
        // This is a set, not a sum, so within one pump only the last wheel message counts.
        // ioHandle sets it back to 0 before dispatching.
        inputState::setWheel(event.delta);
        return 0;
    }
    default:
        return platform::defWindowProc(window, message, wParam, lParam);
    }
}

// ---- Platform record --------------------------------------------------------------------

WindowImpl::WindowImpl(Window* window, int width, int height, const std::string& caption) : owner(window)
{
    // The first record created while no main window exists becomes the main window.
    if (!Window::_mainWindow)
        Window::_mainWindow = this;
    ++openWindows;
    ++classCounter;
    open = true;
    // This must be set before createWindow, so that recordOf can find the record while the window
    // is being created.
    windowUnderCreation = this;
    instance = platform::moduleHandle();

    // Each window gets its own class name; the third window created uses AmbrelWinClass3.
    std::string className = "AmbrelWinClass" + std::to_string(classCounter);
    if (!platform::registerClass(className, windowProcedure, instance)) {
        std::fprintf(stderr, "RegisterClass return NULL\n");
        std::exit(1);
    }
    // The window is centred on the screen from the client size. On a 1920-pixel-wide screen, a
    // width of 800 gives x = 560.
    int x = (platform::screenWidth() - width) / 2;
    int y = (platform::screenHeight() - height) / 2;
    platform::Rect outer = outerRectFor(width, height, WINDOW_CREATION_STYLE);
    platform::WindowHandle handle = platform::createWindow(
        className, caption, WINDOW_CREATION_STYLE, x, y, outer.right - outer.left, outer.bottom - outer.top, instance);
    this->window = handle;
    // From here on recordOf finds the record through the map, not through windowUnderCreation.
    windowMap[handle] = this;
    if (!handle) {
        std::fprintf(stderr, "CreateWindow return NULL\n");
        std::exit(1);
    }
    platform::setArrowCursor();
}

WindowImpl::~WindowImpl()
{
    if (open)
        close();
    // A window that a WM_QUIT left without closing is still known: let it go with its record, so
    // neither the map nor the main-window pointer keeps a dangling record.
    auto it = windowMap.find(window);
    // The main window's close clears the map, so a window that was already closed finds no entry
    // here. This step then only catches a window left open by WM_QUIT.
    if (window && it != windowMap.end() && it->second == this) {
        windowMap.erase(it);
        platform::destroyWindow(window);
        --openWindows;
    }
    if (Window::_mainWindow == this)
        Window::_mainWindow = nullptr;
    if (windowUnderCreation == this)
        windowUnderCreation = nullptr;
    // The context is purged here as well, for a window that never received WM_DESTROY.
    context.purge();
}

void WindowImpl::refreshMouse()
{
    platform::Point point;
    // cursorPos gives screen coordinates; they are converted to client pixels to match the events.
    platform::cursorPos(point);
    platform::screenToClient(window, point);
    mouseX = point.x;
    mouseY = point.y;
}

void WindowImpl::ioHandle()
{
    // The previous state is stored before any message changes the current one, so comparing the
    // two shows what changed during this pump.
    inputState::storePrevious();
    refreshMouse();
    inputState::setWheel(0);
    platform::Message message;
    while (platform::peekMessage(message)) {
        // Any messages after WM_QUIT stay queued.
        if (message.message == platform::WM_QUIT) {
            open = false;
            break;
        }
        platform::dispatchMessage(message);
    }
}

void WindowImpl::close()
{
    if (Window::_mainWindow == this) {
        // Copy first: each WM_DESTROY runs the window procedure while we walk the windows.
        std::map<platform::WindowHandle, WindowImpl*> windows = windowMap;
        for (auto& entry : windows) {
            if (entry.second)
                entry.second->open = false;
            platform::destroyWindow(entry.first);
        }
        // The map is cleared, so the destructors of the other records later find no entry and
        // destroy nothing.
        openWindows = 0;
        Window::_mainWindow = nullptr;
        windowMap.clear();
    } else {
        platform::destroyWindow(window);
        windowMap.erase(window);
        --openWindows;
    }
    open = false;
}

} // namespace amb
