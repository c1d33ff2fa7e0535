// The backend-independent half of the platform layer: class table, window table, message queue,
// dispatch, default handling and outer-rectangle geometry. Everything runs on the window thread.
#include "platform/platform.h"
#include "platform/backend.h"
#include "platform/codePage.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>

namespace amb::platform {

namespace {

// The Windows virtual-key code of F4.
constexpr int VK_F4 = 0x73;
// Bit 29 of a key message's lParam is set while Alt is held.
constexpr LParam ALT_DOWN_BIT = LParam(1) << 29;

// The windows and contexts maps own their records. A record's address is its handle, so a handle
// is valid until its entry is erased.
struct Layer {
    std::unique_ptr<Backend> backend;
    std::map<std::string, WindowProc> classes;
    std::map<WindowHandle, std::unique_ptr<NativeWindow>> windows;
    std::map<RenderContext, std::unique_ptr<NativeContext>> contexts;
    std::deque<Message> queue;
};

Layer& layer()
{
    static Layer state;
    return state;
}

NativeWindow* find(WindowHandle window)
{
    auto& windows = layer().windows;
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : it->second.get();
}

// Finds the window whose embedded device has this address, scanning every window. A null dc gives
// null.
NativeWindow* findByDevice(DeviceContext dc)
{
    if (!dc)
        return nullptr;
    for (auto& entry : layer().windows)
        if (&entry.second->device == dc)
            return entry.second.get();
    return nullptr;
}

// Only its address is used, as a unique non-null module handle.
int moduleToken; // its address is the module handle

// The pinned clock; the loading thread reads clocks too.
constexpr std::int64_t NS_PER_SECOND = 1000000000;
// Atomic because the loading thread reads the clock while the window thread pins or advances it.
std::atomic<bool> pinned{false};
std::atomic<std::int64_t> pinnedNanoseconds{0};

} // namespace

void installBackend(std::unique_ptr<Backend> replacement) { layer().backend = std::move(replacement); }

void closeDisplay() { backend().closeDisplay(); }

Backend& backend()
{
    auto& state = layer();
    // Created lazily, so a test must install the headless backend before the first platform call,
    // or SDL is used.
    if (!state.backend)
        state.backend = makeSdlBackend();
    return *state.backend;
}

ModuleHandle moduleHandle() { return &moduleToken; }

bool registerClass(const std::string& name, WindowProc proc, ModuleHandle)
{
    if (name.empty() || !proc)
        return false;
    // emplace never overwrites, so a duplicate name returns false and the first procedure stays.
    return layer().classes.emplace(name, proc).second;
}

std::string windowClassName(WindowHandle window)
{
    NativeWindow* record = find(window);
    return record ? record->className : std::string();
}

WindowHandle createWindow(const std::string& className, const std::string& caption, std::uint32_t style, int x, int y,
    int width, int height, ModuleHandle)
{
    auto& state = layer();
    auto cls = state.classes.find(className);
    if (cls == state.classes.end())
        return nullptr;
    auto record = std::make_unique<NativeWindow>();
    record->className = className;
    record->proc = cls->second;
    record->caption = caption;
    record->style = style;
    // x, y, width and height become an outer rect: 10, 20, 640, 480 gives {10,20,650,500}.
    record->requested = Rect{x, y, x + width, y + height};
    record->device.window = record.get();
    // If the backend refuses, the unique_ptr frees the record and no WM_CREATE is sent.
    if (!backend().createWindow(*record))
        return nullptr;
    WindowHandle handle = record.get();
    // The window is registered before WM_CREATE, so its procedure can already use the handle with
    // sendMessage, setWindowPos and the like.
    state.windows.emplace(handle, std::move(record));
    // Returning -1 from WM_CREATE cancels creation: the window gets WM_DESTROY, is removed, and
    // null is returned.
    if (handle->proc(handle, WM_CREATE, 0, 0) == -1) {
        destroyWindow(handle);
        return nullptr;
    }
    return isWindow(handle) ? handle : nullptr; // it may have been destroyed during WM_CREATE
}

bool destroyWindow(WindowHandle window)
{
    NativeWindow* record = find(window);
    // The destroying flag makes a nested call fail, e.g. destroyWindow or WM_CLOSE reached from
    // the WM_DESTROY handler, so a window is torn down once.
    if (!record || record->destroying)
        return false;
    record->destroying = true;
    // WM_DESTROY is sent while the record can still be found, so the handler may query the window.
    record->proc(window, WM_DESTROY, 0, 0);
    backend().destroyWindow(*record);
    auto& queue = layer().queue;
    // Purges messages queued for this window. None reaches a later window that happens to get the
    // same address.
    queue.erase(
        std::remove_if(queue.begin(), queue.end(), [&](const Message& m) { return m.window == window; }), queue.end());
    layer().windows.erase(window);
    return true;
}

bool isWindow(WindowHandle window) { return find(window) != nullptr; }

LResult sendMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam)
{
    NativeWindow* record = find(window);
    // An unknown or null handle returns 0 without calling anything. This covers dispatching a
    // window-less message such as WM_QUIT.
    return record ? record->proc(window, message, wParam, lParam) : 0;
}

bool postMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam)
{
    // Null is allowed and queues a message for no window. A non-null handle must be live.
    if (window && !find(window))
        return false;
    layer().queue.push_back(Message{window, message, wParam, lParam});
    return true;
}

bool peekMessage(Message& message)
{
    auto& state = layer();
    // The backend is pumped only when the queue is empty, so already posted messages come out
    // before new input is gathered.
    if (state.queue.empty())
        backend().pump(state.queue);
    if (state.queue.empty())
        return false;
    message = state.queue.front();
    state.queue.pop_front();
    return true;
}

LResult dispatchMessage(const Message& message)
{
    return sendMessage(message.window, message.message, message.wParam, message.lParam);
}

LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam)
{
    // Alt+F4 becomes WM_CLOSE rather than a direct destroy, so the window's procedure can
    // intercept it.
    if (message == WM_CLOSE)
        destroyWindow(window);
    else if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & ALT_DOWN_BIT))
        sendMessage(window, WM_CLOSE, 0, 0);
    return 0;
}

bool adjustWindowRect(Rect& rect, std::uint32_t style)
{
    // Grows a client rect into an outer rect. With the headless insets for a captioned window,
    // {0,0,640,480} becomes {-3,-26,643,483}.
    Rect insets = backend().frameInsets(style);
    rect.left -= insets.left;
    rect.top -= insets.top;
    rect.right += insets.right;
    rect.bottom += insets.bottom;
    return true;
}

std::uint32_t setWindowStyle(WindowHandle window, std::uint32_t style)
{
    NativeWindow* record = find(window);
    if (!record)
        return 0;
    // As on Windows the outer rectangle stays; the client area inside the new frame changes.
    Rect outer = backend().outerRect(*record);
    std::uint32_t previous = record->style;
    record->style = style;
    // The new style is applied before the saved outer rect is set again, so the backend places the
    // frame for the new style.
    backend().applyStyle(*record);
    backend().setOuterRect(*record, outer);
    return previous;
}

std::uint32_t windowStyle(WindowHandle window)
{
    NativeWindow* record = find(window);
    return record ? record->style : 0;
}

bool setWindowPos(WindowHandle window, int x, int y, int width, int height, std::uint32_t flags)
{
    NativeWindow* record = find(window);
    if (!record)
        return false;
    // Starts from the current outer rect so each flag can keep its half. With SWP_NOMOVE and
    // 800×600, left and top stay and right = left + 800.
    Rect outer = backend().outerRect(*record);
    int w = outer.right - outer.left, h = outer.bottom - outer.top;
    if (!(flags & SWP_NOMOVE)) {
        outer.left = x;
        outer.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        w = width;
        h = height;
    }
    outer.right = outer.left + w;
    outer.bottom = outer.top + h;
    backend().setOuterRect(*record, outer);
    return true;
}

bool windowRect(WindowHandle window, Rect& rect)
{
    NativeWindow* record = find(window);
    if (!record)
        return false;
    rect = backend().outerRect(*record);
    return true;
}

bool setWindowText(WindowHandle window, const std::string& text)
{
    NativeWindow* record = find(window);
    if (!record)
        return false;
    record->caption = text;
    backend().applyCaption(*record);
    return true;
}

std::string windowText(WindowHandle window)
{
    NativeWindow* record = find(window);
    return record ? record->caption : std::string();
}

void setArrowCursor() { backend().setArrowCursor(); }

bool cursorPos(Point& point)
{
    point = backend().cursorPos();
    return true;
}

bool setCursorPos(int x, int y)
{
    backend().warpCursor(Point{x, y});
    return true;
}

bool screenToClient(WindowHandle window, Point& point)
{
    NativeWindow* record = find(window);
    if (!record)
        return false;
    // Subtracts the client origin, which depends on the style's frame.
    Point origin = backend().clientOrigin(*record);
    point.x -= origin.x;
    point.y -= origin.y;
    return true;
}

bool clientToScreen(WindowHandle window, Point& point)
{
    NativeWindow* record = find(window);
    if (!record)
        return false;
    Point origin = backend().clientOrigin(*record);
    point.x += origin.x;
    point.y += origin.y;
    return true;
}

int screenWidth() { return backend().screenSize().x; }

int screenHeight() { return backend().screenSize().y; }

bool clipCursor(const Rect* rect)
{
    backend().clipCursor(rect);
    return true;
}

// Engine text is in the code page and the backend exchanges UTF-8. Characters the code page lacks
// come back as '?'.
bool setClipboardText(const std::string& text) { return backend().setClipboard(cp1252ToUtf8(text)); }

std::string clipboardText() { return utf8ToCp1252(backend().clipboard()); }

DeviceContext deviceContext(WindowHandle window)
{
    NativeWindow* record = find(window);
    return record ? &record->device : nullptr;
}

bool releaseDeviceContext(WindowHandle window, DeviceContext dc)
{
    NativeWindow* record = find(window);
    // There is nothing to free; this succeeds only for the window's own device context.
    return record && &record->device == dc;
}

int choosePixelFormat(DeviceContext dc, const PixelFormatRequest& request)
{
    NativeWindow* record = findByDevice(dc);
    // There is a single pixel format, numbered 1. Requests without PFD_SUPPORT_OPENGL get 0.
    if (!record || !(request.flags & PFD_SUPPORT_OPENGL))
        return 0;
    return backend().pixelFormatAvailable(*record, request) ? 1 : 0;
}

bool setPixelFormat(DeviceContext dc, int format, const PixelFormatRequest& request)
{
    NativeWindow* record = findByDevice(dc);
    // Only the format 1 that choosePixelFormat returns is accepted.
    return record && format == 1 && backend().pixelFormatAvailable(*record, request);
}

RenderContext createContext(DeviceContext dc)
{
    NativeWindow* record = findByDevice(dc);
    if (!record)
        return nullptr;
    void* handle = backend().createContext(*record);
    if (!handle)
        return nullptr;
    // Wraps the backend token. The handle is the wrapper's address, owned by the contexts map
    // until deleteContext.
    auto context = std::make_unique<NativeContext>(NativeContext{handle});
    RenderContext result = context.get();
    layer().contexts.emplace(result, std::move(context));
    return result;
}

bool deleteContext(RenderContext context)
{
    auto& contexts = layer().contexts;
    auto it = contexts.find(context);
    if (it == contexts.end())
        return false;
    // The backend context is deleted first, while the wrapper still holds its token.
    backend().deleteContext(context->handle);
    contexts.erase(it);
    return true;
}

bool makeCurrent(DeviceContext dc, RenderContext context)
{
    // A null context clears the current one whatever dc is.
    if (!context)
        return backend().makeCurrent(nullptr, nullptr);
    NativeWindow* record = findByDevice(dc);
    // Refuses contexts not made by createContext or already deleted.
    if (!record || !layer().contexts.count(context))
        return false;
    return backend().makeCurrent(record, context->handle);
}

bool swapBuffers(DeviceContext dc)
{
    NativeWindow* record = findByDevice(dc);
    if (!record)
        return false;
    backend().swapBuffers(*record);
    return true;
}

// A null name gives null without asking the backend.
void* glProcAddress(const char* name) { return name ? backend().procAddress(name) : nullptr; }

const char* glString(unsigned name) { return backend().glString(name); }

SwapIntervalProc swapIntervalProc() { return backend().swapIntervalProc(); }

bool performanceCounter(std::int64_t& counter)
{
    if (!clockPinned())
        return backend().counter(counter);
    // In the backend's own units, so a frequency read before the pin still applies.
    std::int64_t frequency = 0;
    if (!backend().frequency(frequency) || frequency <= 0)
        return false;
    std::int64_t ns = pinnedNanoseconds.load();
    // Whole seconds and the remainder are scaled apart to keep ns × frequency from overflowing.
    // With frequency 10,000,000 and 2.5e9 ns: 2 × 1e7 + 5e8 × 1e7 / 1e9 = 25,000,000.
    counter = ns / NS_PER_SECOND * frequency + ns % NS_PER_SECOND * frequency / NS_PER_SECOND;
    return true;
}

bool performanceFrequency(std::int64_t& frequency) { return backend().frequency(frequency); }

std::uint32_t tickCount()
{
    // Nanoseconds are truncated to milliseconds, then to 32 bits, so the value wraps like a tick
    // count.
    if (clockPinned())
        return static_cast<std::uint32_t>(pinnedNanoseconds.load() / 1000000);
    return backend().ticks();
}

std::int64_t wallClockNanoseconds()
{
    if (clockPinned())
        return pinnedNanoseconds.load();
    // Unpinned, this reads the system clock directly, not the backend, so the headless clock does
    // not move it.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void sleep(std::uint32_t milliseconds)
{
    // A pinned sleep returns at once after advancing. The milliseconds are widened to 64 bits
    // before scaling to nanoseconds.
    if (clockPinned())
        advancePinnedClock(static_cast<std::int64_t>(milliseconds) * 1000000);
    else
        backend().sleep(milliseconds);
}

void pinClock(std::int64_t nanoseconds)
{
    // The time is stored before the flag, so a reader that sees the pin reads the new value.
    pinnedNanoseconds.store(nanoseconds);
    pinned.store(true);
}

void advancePinnedClock(std::int64_t nanoseconds) { pinnedNanoseconds.fetch_add(nanoseconds); }

// The last pinned value is kept but unused. Readings return to the backend and system clocks and
// may jump.
void unpinClock() { pinned.store(false); }

bool clockPinned() { return pinned.load(); }

} // namespace amb::platform
