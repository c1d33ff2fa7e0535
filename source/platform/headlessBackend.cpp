// The display-less backend: geometry and GL answers kept in memory, a counter for a clock.
#include "platform/headlessBackend.h"

#include <GL/gl.h>

#include <algorithm>

namespace amb::platform {

namespace {

// Kept at file scope because headlessSwapInterval is a plain function pointer with no object to
// write to. It starts at -1 until that entry point is first called.
int swapIntervalStore = -1; // what the entry point was last called with

// Handed out by swapIntervalProc. It records the interval for lastSwapInterval and always reports
// success.
bool headlessSwapInterval(int interval)
{
    swapIntervalStore = interval;
    return true;
}

// The one address procAddress returns for every listed name; only its being non-null matters.
void headlessEntryPoint() {}

} // namespace

void HeadlessBackend::scheduleMessage(std::int64_t atCounter, const Message& message)
{
    // Appended in scheduling order; pump releases it once m_counter reaches atCounter.
    m_scheduled.push_back(Scheduled{atCounter, message});
}

Rect HeadlessBackend::clientRect(WindowHandle window) const
{
    // An unknown window gives an empty rect. Otherwise the outer rect shrinks by the style's
    // insets: outer {0,0,200,150} with WS_CAPTION and no WS_THICKFRAME has insets {3,26,3,3}, so
    // the client is {3,26,197,147}.
    auto it = m_outer.find(window);
    if (it == m_outer.end())
        return Rect{};
    Rect insets = insetsFor(window->style);
    const Rect& o = it->second;
    return Rect{o.left + insets.left, o.top + insets.top, o.right - insets.right, o.bottom - insets.bottom};
}

bool HeadlessBackend::createWindow(NativeWindow& window)
{
    // A failed creation records nothing, so the window has no geometry here.
    if (m_creationFails)
        return false;
    // The requested rect becomes the outer rect unchanged. It is keyed by the record's address, so
    // that address must stay fixed while the window lives.
    m_outer[&window] = window.requested;
    return true;
}

void HeadlessBackend::destroyWindow(NativeWindow& window) { m_outer.erase(&window); }

// Only the outer rect is stored. The client area is derived from the current style on each read,
// so a style change under the same outer rect moves the client area.
void HeadlessBackend::setOuterRect(NativeWindow& window, const Rect& outer) { m_outer[&window] = outer; }

Rect HeadlessBackend::outerRect(const NativeWindow& window)
{
    auto it = m_outer.find(&window);
    return it == m_outer.end() ? Rect{} : it->second;
}

Point HeadlessBackend::clientOrigin(const NativeWindow& window)
{
    auto it = m_outer.find(&window);
    if (it == m_outer.end())
        return Point{};
    Rect insets = insetsFor(window.style);
    return Point{it->second.left + insets.left, it->second.top + insets.top};
}

int HeadlessBackend::lastSwapInterval() const { return swapIntervalStore; }

Rect HeadlessBackend::insetsFor(std::uint32_t style)
{
    Rect insets;
    // Any caption bit, or any style without WS_POPUP, gets a border on every side; a bare WS_POPUP
    // gets none. WS_CAPTION is two bits, and the caption bar is added only when both are set.
    if ((style & WS_CAPTION) || !(style & WS_POPUP)) {
        insets = Rect{BORDER, BORDER, BORDER, BORDER};
        if ((style & WS_CAPTION) == WS_CAPTION)
            insets.top += CAPTION;
    }
    // The resize border adds to whatever frame exists, so a popup with WS_THICKFRAME gets 5 per
    // side.
    if (style & WS_THICKFRAME) {
        insets.left += RESIZE_BORDER;
        insets.top += RESIZE_BORDER;
        insets.right += RESIZE_BORDER;
        insets.bottom += RESIZE_BORDER;
    }
    return insets;
}

void HeadlessBackend::pump(std::deque<Message>& queue)
{
    // Due messages in the order they were scheduled.
    auto due = std::stable_partition(
        m_scheduled.begin(), m_scheduled.end(), [&](const Scheduled& s) { return s.at <= m_counter; });
    // The due messages sit at the front in scheduling order and go behind whatever is already
    // queued. They are then dropped from the schedule, while later ones keep waiting in their
    // order.
    for (auto it = m_scheduled.begin(); it != due; ++it)
        queue.push_back(it->message);
    m_scheduled.erase(m_scheduled.begin(), due);
}

void HeadlessBackend::clipCursor(const Rect* rect)
{
    // Null releases the clip but keeps the old m_clip; clipRect hides it through m_clipped.
    m_clipped = rect != nullptr;
    if (rect)
        m_clip = *rect;
}

void* HeadlessBackend::createContext(NativeWindow&)
{
    // driver().context switches context creation off for tests.
    if (!m_driver.context)
        return nullptr;
    // Any distinct non-null token will do: nothing dereferences it.
    void* token = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1000 + 16 * ++m_nextContext));
    // The tokens are 0x1000 + 16·n for n = 1, 2, …, so the first is 0x1010. They are recorded so
    // makeCurrent can refuse unknown ones.
    m_contexts.insert(token);
    return token;
}

void HeadlessBackend::deleteContext(void* context)
{
    // Deleting the current context leaves none current, so glString then answers null.
    if (m_current == context)
        m_current = nullptr;
    m_contexts.erase(context);
}

bool HeadlessBackend::makeCurrent(NativeWindow*, void* context)
{
    // Null is always accepted and clears the current context. Non-null must be a live token.
    if (context && !m_contexts.count(context))
        return false;
    m_current = context;
    return true;
}

void* HeadlessBackend::procAddress(const char* name)
{
    // Only names listed in driver().entryPoints get an address.
    return m_driver.entryPoints.count(name) ? reinterpret_cast<void*>(&headlessEntryPoint) : nullptr;
}

const char* HeadlessBackend::glString(unsigned name)
{
    // Without a current context there are no strings, as with glGetString.
    if (!m_current)
        return nullptr;
    if (name == GL_EXTENSIONS)
        return m_driver.extensions.c_str();
    if (name == GL_VERSION)
        return m_driver.version.c_str();
    return nullptr;
}

SwapIntervalProc HeadlessBackend::swapIntervalProc()
{
    if (!m_driver.swapInterval)
        return nullptr;
    return &headlessSwapInterval;
}

bool HeadlessBackend::counter(std::int64_t& value)
{
    // Both counter and frequency fail once setCounterAvailable(false) is called.
    if (!m_counterAvailable)
        return false;
    value = m_counter;
    return true;
}

bool HeadlessBackend::frequency(std::int64_t& value)
{
    if (!m_counterAvailable)
        return false;
    value = m_frequency;
    return true;
}

void HeadlessBackend::sleep(std::uint32_t milliseconds)
{
    // Never waits: it advances the slept total, the tick count and the counter together.
    // Multiplying first keeps precision, but the result still truncates: frequency 3 and 100 ms
    // give 300 / 1000 = 0 ticks.
    m_slept += milliseconds;
    m_tickCount += milliseconds;
    m_counter += m_frequency * milliseconds / 1000;
}

HeadlessBackend& installHeadless()
{
    // The reference is taken before ownership moves to the layer. It stays valid until the next
    // installBackend replaces the backend.
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& result = *backend;
    installBackend(std::move(backend));
    return result;
}

} // namespace amb::platform
