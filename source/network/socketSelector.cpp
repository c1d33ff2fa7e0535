// Socket selector: the watched and ready sets kept as handle lists, waited on
// with the platform's readiness wait.
#include "network/socketSelector.h"

#include "network/socketInternal.h"

#include <algorithm>

namespace amb {

namespace {

template <class Set> bool contains(const Set& set, std::uint32_t handle)
{
    return std::find(set.handles, set.handles + set.count, handle) != set.handles + set.count;
}

template <class Set> void erase(Set& set, std::uint32_t handle)
{
    auto* end = set.handles + set.count;
    auto* it = std::find(set.handles, end, handle);
    if (it == end)
        return;
    std::move(it + 1, end, it);
    --set.count;
}

} // namespace

SocketSelector::SocketSelector() : m_block(std::make_unique<Block>()) { clear(); }

SocketSelector::SocketSelector(const SocketSelector& other) : m_block(std::make_unique<Block>(*other.m_block)) {}

SocketSelector& SocketSelector::operator=(const SocketSelector& other)
{
    if (this != &other)
        *m_block = *other.m_block;
    return *this;
}

SocketSelector::~SocketSelector() = default;

void SocketSelector::add(Socket& socket)
{
    if (!socket.valid())
        return;
    const std::uint32_t h = socket.m_handle;
    HandleSet& w = m_block->watched;
    if (!contains(w, h) && w.count < MaxSockets)
        w.handles[w.count++] = h;
    m_block->largest = std::max(m_block->largest, h);
}

void SocketSelector::remove(Socket& socket)
{
    erase(m_block->watched, socket.m_handle);
    erase(m_block->ready, socket.m_handle);
}

void SocketSelector::clear() { *m_block = Block{}; }

bool SocketSelector::wait(long microseconds)
{
    Block& b = *m_block;
    b.ready = b.watched;
    // Nothing to wait on, or a negative time: the platform's select refuses both.
    if (b.ready.count == 0 || microseconds < 0) {
        b.ready.count = 0;
        return false;
    }
    bool ready[MaxSockets];
    int n = SocketInternal::waitReadable(b.ready.handles, b.ready.count, ready, microseconds);
    // Keep only the ready handles, in watched order.
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < b.ready.count; ++i)
        if (n > 0 && ready[i])
            b.ready.handles[kept++] = b.ready.handles[i];
    b.ready.count = kept;
    return n > 0;
}

bool SocketSelector::isReady(Socket& socket) const { return contains(m_block->ready, socket.m_handle); }

} // namespace amb
