// UDP binding, sending and receiving.
#include "network/socketUdp.h"

#include "network/socketInternal.h"

namespace amb {

SocketUdp::SocketUdp() : Socket(Udp) {}

Socket::Status SocketUdp::bind(std::uint16_t port)
{
    create();
    if (!valid())
        return SocketInternal::getLastError();
    // Address 0 binds every local interface; both values are converted to network byte order.
    if (!SocketInternal::bind(m_handle, SocketInternal::hostToNet(std::uint32_t{0}), SocketInternal::hostToNet(port)))
        return SocketInternal::getLastError();
    return Done;
}

void SocketUdp::unbind() { close(); }

Socket::Status SocketUdp::send(const void* data, std::uint32_t size, const IPAddress& to, std::uint16_t port)
{
    // create() is called here as it is in bind, so sending needs no prior bind.
    create();
    if (!valid())
        return SocketInternal::getLastError();
    // No datagrams to 255.255.255.255: it is the "no address" value, not a peer.
    if (size > MaxDatagramSize || !to.valid())
        return Error;
    long n = SocketInternal::sendTo(
        m_handle, data, size, SocketInternal::hostToNet(to.toInteger()), SocketInternal::hostToNet(port));
    return n >= 0 ? Done : SocketInternal::getLastError();
}

Socket::Status SocketUdp::receive(
    void* buffer, std::uint32_t size, std::uint32_t& received, IPAddress& from, std::uint16_t& port)
{
    // received and from are reset first, so a failed call leaves them empty; port keeps its old
    // value.
    received = 0;
    from = IPAddress();
    if (!buffer)
        return Error;
    std::uint32_t address = 0;
    std::uint16_t netPort = 0;
    long n = SocketInternal::receiveFrom(m_handle, buffer, size, address, netPort);
    if (n < 0)
        return SocketInternal::getLastError();
    // A zero-length datagram gives received 0 with Done. The sender's address and port come back
    // in network order and are converted for the caller.
    received = static_cast<std::uint32_t>(n);
    from = IPAddress(SocketInternal::netToHost(address));
    port = SocketInternal::netToHost(netPort);
    return Done;
}

} // namespace amb
