// The display-less backend: geometry and GL answers kept in memory, a counter for a clock.
#include "platform/headlessBackend.h"

#include <GL/gl.h>

#include <algorithm>

namespace amb::platform {

namespace {

int swapIntervalStore = -1; // what the entry point was last called with

bool headlessSwapInterval(int interval)
{
    swapIntervalStore = interval;
    return true;
}

void headlessEntryPoint() {}

} // namespace

void HeadlessBackend::scheduleMessage(std::int64_t atCounter, const Message& message)
{
    scheduled_.push_back(Scheduled{atCounter, message});
}

Rect HeadlessBackend::clientRect(WindowHandle window) const
{
    auto it = outer_.find(window);
    if (it == outer_.end())
        return Rect{};
    Rect insets = insetsFor(window->style);
    const Rect& o = it->second;
    return Rect{o.left + insets.left, o.top + insets.top, o.right - insets.right, o.bottom - insets.bottom};
}

bool HeadlessBackend::createWindow(NativeWindow& window)
{
    if (creationFails_)
        return false;
    outer_[&window] = window.requested;
    return true;
}

void HeadlessBackend::destroyWindow(NativeWindow& window) { outer_.erase(&window); }

void HeadlessBackend::setOuterRect(NativeWindow& window, const Rect& outer) { outer_[&window] = outer; }

Rect HeadlessBackend::outerRect(const NativeWindow& window)
{
    auto it = outer_.find(&window);
    return it == outer_.end() ? Rect{} : it->second;
}

Point HeadlessBackend::clientOrigin(const NativeWindow& window)
{
    auto it = outer_.find(&window);
    if (it == outer_.end())
        return Point{};
    Rect insets = insetsFor(window.style);
    return Point{it->second.left + insets.left, it->second.top + insets.top};
}

int HeadlessBackend::lastSwapInterval() const { return swapIntervalStore; }

Rect HeadlessBackend::insetsFor(std::uint32_t style)
{
    Rect insets;
    if ((style & WS_CAPTION) || !(style & WS_POPUP)) {
        insets = Rect{BORDER, BORDER, BORDER, BORDER};
        if ((style & WS_CAPTION) == WS_CAPTION)
            insets.top += CAPTION;
    }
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
        scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) { return s.at <= counter_; });
    for (auto it = scheduled_.begin(); it != due; ++it)
        queue.push_back(it->message);
    scheduled_.erase(scheduled_.begin(), due);
}

void HeadlessBackend::clipCursor(const Rect* rect)
{
    clipped_ = rect != nullptr;
    if (rect)
        clip_ = *rect;
}

void* HeadlessBackend::createContext(NativeWindow&)
{
    if (!driver_.context)
        return nullptr;
    // Any distinct non-null token will do: nothing dereferences it.
    void* token = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1000 + 16 * ++nextContext_));
    contexts_.insert(token);
    return token;
}

void HeadlessBackend::deleteContext(void* context)
{
    if (current_ == context)
        current_ = nullptr;
    contexts_.erase(context);
}

bool HeadlessBackend::makeCurrent(NativeWindow*, void* context)
{
    if (context && !contexts_.count(context))
        return false;
    current_ = context;
    return true;
}

void* HeadlessBackend::procAddress(const char* name)
{
    return driver_.entryPoints.count(name) ? reinterpret_cast<void*>(&headlessEntryPoint) : nullptr;
}

const char* HeadlessBackend::glString(unsigned name)
{
    if (!current_)
        return nullptr;
    if (name == GL_EXTENSIONS)
        return driver_.extensions.c_str();
    if (name == GL_VERSION)
        return driver_.version.c_str();
    return nullptr;
}

SwapIntervalProc HeadlessBackend::swapIntervalProc()
{
    if (!driver_.swapInterval)
        return nullptr;
    return &headlessSwapInterval;
}

bool HeadlessBackend::counter(std::int64_t& value)
{
    if (!counterAvailable_)
        return false;
    value = counter_;
    return true;
}

bool HeadlessBackend::frequency(std::int64_t& value)
{
    if (!counterAvailable_)
        return false;
    value = frequency_;
    return true;
}

void HeadlessBackend::sleep(std::uint32_t milliseconds)
{
    slept_ += milliseconds;
    tickCount_ += milliseconds;
    counter_ += frequency_ * milliseconds / 1000;
}

HeadlessBackend& installHeadless()
{
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& result = *backend;
    installBackend(std::move(backend));
    return result;
}

} // namespace amb::platform
