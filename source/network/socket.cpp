// Creation, options, blocking mode and closing shared by every socket.
#include "network/socket.h"

#include "network/socketInternal.h"

#include <cstdio>

namespace amb {

// Wraps one platform socket handle that starts out invalid. create makes a handle lazily, sets
// SO_REUSEADDR and TCP_NODELAY and puts it in blocking mode. setBlocking creates the handle if
// needed, and the destructor closes it.
Socket::Socket(Type type) : m_type(type), m_handle(SocketInternal::invalidSocket()) {}

Socket::~Socket() { close(); }

void Socket::create()
{
    if (valid())
        return;
    create(SocketInternal::createSocket(m_type));
}

void Socket::create(std::uint32_t handle)
{
    // Handle 0 gives a stream socket, whatever m_type is.
    if (handle == 0)
        handle = SocketInternal::createSocket(Tcp);
    m_handle = handle;
    if (!valid())
        return;
    if (!SocketInternal::setReuseAddress(m_handle))
        std::fputs("Failed to set socket option : SO_REUSEADDR\n", stderr);
    if (!SocketInternal::setNoDelay(m_handle))
        std::fputs("Failed to set socket option : TCP_NODELAY\n", stderr);
    setBlocking(true);
}

void Socket::setBlocking(bool blocking)
{
    create();
    if (valid())
        SocketInternal::setBlocking(m_handle, blocking);
    m_blocking = blocking;
}

bool Socket::isBlocking() const { return m_blocking; }

bool Socket::valid() const { return m_handle != SocketInternal::invalidSocket(); }

void Socket::close()
{
    if (valid()) {
        if (!SocketInternal::close(m_handle)) {
            std::fputs("Failed to close socket.\n", stderr);
            // A failed close keeps the handle and the blocking flag, so the close can be tried
            // again.
            return;
        }
        m_handle = SocketInternal::invalidSocket();
    }
    m_blocking = true;
}

} // namespace amb
