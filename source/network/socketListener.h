// Accepts incoming TCP connections on a port and hands each to a SocketTcp.
#pragma once

#include "network/socket.h"
#include "network/socketTcp.h"

#include <cstdint>

#pragma GCC visibility push(default)
namespace amb {

class SocketListener : public Socket {
public:
    SocketListener();

    Status listen(std::uint16_t port);
    // Waits for a connection; `out` is closed and takes it, keeping its mode.
    Status accept(SocketTcp& out);
    void close();
};

} // namespace amb
#pragma GCC visibility pop
