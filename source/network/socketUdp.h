// A datagram socket: single datagrams to and from IPv4 peers.
#pragma once

#include "network/ipAddress.h"
#include "network/socket.h"

#include <cstdint>

#pragma GCC visibility push(default)
namespace amb {

class SocketUdp : public Socket {
public:
    // Largest payload of one IPv4 UDP datagram.
    static constexpr std::uint32_t MaxDatagramSize = 65507;

    SocketUdp();

    Status bind(std::uint16_t port);
    void unbind();

    Status send(const void* data, std::uint32_t size, const IPAddress& to, std::uint16_t port);
    Status receive(void* buffer, std::uint32_t size, std::uint32_t& received, IPAddress& from, std::uint16_t& port);
};

} // namespace amb
#pragma GCC visibility pop
