// Listening TCP socket.
#include "network/socketListener.h"

#include "network/socketInternal.h"

#include <cstdio>

namespace amb {

SocketListener::SocketListener() : Socket(Tcp) {}

Socket::Status SocketListener::listen(std::uint16_t port)
{
    create();
    // Binds to address 0, which means every local interface, with both values converted to network
    // byte order as SocketInternal expects; a failure is reported on stderr and returned as Error.
    if (!SocketInternal::bind(m_handle, SocketInternal::hostToNet(std::uint32_t{0}), SocketInternal::hostToNet(port))) {
        std::fprintf(stderr, "Failed to bind socket to port %d\n", port);
        return Error;
    }
    if (!SocketInternal::listen(m_handle, 0)) {
        std::fprintf(stderr, "Failed to listen to port %d\n", port);
        return Error;
    }
    return Done;
}

Socket::Status SocketListener::accept(SocketTcp& out)
{
    if (!valid()) {
        std::fputs("Error: Unable to accept new connection, the socket is not listening...\n", stderr);
        return Error;
    }
    // If the listening socket is non-blocking and no connection is queued, the invalid handle
    // comes back and getLastError turns it into NotReady.
    std::uint32_t handle = SocketInternal::accept(m_handle);
    if (handle == SocketInternal::invalidSocket())
        return SocketInternal::getLastError();
    out.close();
    out.create(handle);
    return Done;
}

void SocketListener::close() { Socket::close(); }

} // namespace amb
