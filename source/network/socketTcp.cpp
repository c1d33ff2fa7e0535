// TCP connection, raw byte transfer and packet framing.
#include "network/socketTcp.h"

#include "network/socketInternal.h"
#include "stream/streamData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace amb {

SocketTcp::SocketTcp(Mode mode) : Socket(Tcp), m_mode(mode), m_pendingHandle(SocketInternal::invalidSocket()) {}

// A handle taken from elsewhere, such as from SocketListener::accept, starts in Raw mode; the
// pending packet state is marked as belonging to no handle.
SocketTcp::SocketTcp(std::uint32_t handle) : Socket(Tcp), m_mode(Raw), m_pendingHandle(SocketInternal::invalidSocket())
{
    create(handle);
}

Socket::Status SocketTcp::connect(const IPAddress& address, std::uint16_t port)
{
    return connectWithin(address, port, -1);
}

Socket::Status SocketTcp::connect(const IPAddress& address, std::uint16_t port, int milliseconds)
{
    // A negative limit is clamped to 0 so it still takes the timed path; only the plain connect
    // passes -1, which selects the connect without a limit.
    return connectWithin(address, port, std::max(milliseconds, 0));
}

Socket::Status SocketTcp::connectWithin(const IPAddress& address, std::uint16_t port, int milliseconds)
{
    // Only a real peer address: 255.255.255.255 would be a broadcast.
    if (!address.valid())
        return Error;
    create();
    if (!valid())
        return SocketInternal::getLastError();
    // IPAddress holds the address in host order, while SocketInternal takes network order, as it
    // does for the port below.
    const std::uint32_t to = SocketInternal::hostToNet(address.toInteger());
    const bool connected = milliseconds < 0
        ? SocketInternal::connect(m_handle, to, SocketInternal::hostToNet(port))
        : SocketInternal::connect(m_handle, to, SocketInternal::hostToNet(port), milliseconds);
    return connected ? Done : SocketInternal::getLastError();
}

// Any failure, including a socket that is not connected, gives a default IPAddress; the port
// getters below give 0 instead.
IPAddress SocketTcp::remoteAddress() const
{
    std::uint32_t address;
    std::uint16_t port;
    if (!valid() || !SocketInternal::peerName(m_handle, address, port))
        return IPAddress();
    return IPAddress(SocketInternal::netToHost(address));
}

std::uint16_t SocketTcp::remotePort() const
{
    std::uint32_t address;
    std::uint16_t port;
    if (!valid() || !SocketInternal::peerName(m_handle, address, port))
        return 0;
    return SocketInternal::netToHost(port);
}

std::uint16_t SocketTcp::localPort() const
{
    std::uint32_t address;
    std::uint16_t port;
    if (!valid() || !SocketInternal::localName(m_handle, address, port))
        return 0;
    return SocketInternal::netToHost(port);
}

SocketTcp::Mode SocketTcp::mode() const { return m_mode; }

void SocketTcp::setMode(Mode mode) { m_mode = mode; }

Socket::Status SocketTcp::send(const void* data, std::uint32_t size)
{
    if (!valid() || !data || size == 0)
        return Error;
    // Raw mode sends the bytes unchanged. Packet mode first writes the size as four little-endian
    // bytes, so a size of 300 goes out as 2C 01 00 00, followed by the payload.
    if (m_mode == Raw)
        return sendBytes(static_cast<const char*>(data), size);
    // Prefix and payload go out as one run, so that a failure cannot leave a
    // length on the wire without its bytes.
    std::vector<char> packet(4 + static_cast<std::size_t>(size));
    for (int i = 0; i < 4; ++i)
        packet[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    std::memcpy(packet.data() + 4, data, size);
    return sendBytes(packet.data(), static_cast<std::uint32_t>(packet.size()));
}

Socket::Status SocketTcp::send(const StreamData& stream) { return send(stream.data(), stream.size()); }

Socket::Status SocketTcp::receive(StreamData& stream)
{
    if (!valid())
        return Error;
    std::vector<char> bytes;
    Status status = m_mode == Packet ? receivePacket(bytes) : receiveRaw(bytes);
    // In Packet mode a failed or incomplete receive leaves the stream untouched; in Raw mode the
    // stream takes whatever bytes came, which is none after an error.
    if (m_mode == Packet && status != Done)
        return status;
    stream.resize(static_cast<std::uint32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(stream.data(), bytes.data(), bytes.size());
    return status;
}

Socket::Status SocketTcp::sendBytes(const char* data, std::uint32_t size)
{
    std::uint32_t sent = 0;
    while (sent < size) {
        long n = SocketInternal::send(m_handle, data + sent, size - sent);
        if (n > 0) {
            sent += static_cast<std::uint32_t>(n);
            continue;
        }
        // If nothing has gone out yet, NotReady is returned as it is, and the whole message can be
        // sent again later.
        Status status = SocketInternal::getLastError();
        // Once part of a message is out, the rest must follow, else the peer's
        // stream is cut mid-message; a non-blocking socket waits for room.
        if (status == NotReady && sent > 0 && SocketInternal::waitWritable(m_handle))
            continue;
        return status;
    }
    return Done;
}

Socket::Status SocketTcp::receive(void* buffer, std::uint32_t size, std::uint32_t& received)
{
    received = 0;
    // Packet mode refuses this call, because a raw read would consume the length prefixes.
    if (!valid() || !buffer || size == 0 || m_mode == Packet)
        return Error;
    long n = SocketInternal::receive(m_handle, buffer, size);
    if (n > 0) {
        received = static_cast<std::uint32_t>(n);
        return Done;
    }
    // A read of zero bytes is the peer's orderly close.
    if (n == 0)
        return Disconnected;
    return SocketInternal::getLastError();
}

Socket::Status SocketTcp::receiveRaw(std::vector<char>& out)
{
    // The first read of 16 bytes may block. Fewer than 16 means the burst is already over, and 0
    // means the peer closed.
    out.resize(16);
    long n = SocketInternal::receive(m_handle, out.data(), 16);
    if (n < 0) {
        Status status = SocketInternal::getLastError();
        out.clear();
        return status;
    }
    if (n < 16) {
        out.resize(static_cast<std::size_t>(n));
        return n > 0 ? Done : Disconnected;
    }
    std::size_t total = 16;
    std::size_t chunk = 16;
    // Chunks double from 32 up to 2048 and then stay at 2048. The totals run 48, 112, 240, 496,
    // 1008, 2032 and 4080, then grow by 2048 up to 65520, where the last want is 16 so the total
    // lands exactly on MaxRawSize.
    while (total < MaxRawSize) {
        if (chunk < 2048)
            chunk *= 2;
        const std::size_t want = std::min<std::size_t>(chunk, MaxRawSize - total);
        out.resize(total + want);
        // Only what has already arrived: on a blocking socket a reply that
        // ends exactly on a chunk must not wait for bytes that never come.
        n = SocketInternal::receiveAvailable(m_handle, out.data() + total, static_cast<std::uint32_t>(want));
        if (n < 0) {
            Status status = SocketInternal::getLastError();
            out.resize(total);
            // Bytes are already taken from the socket: "nothing more yet"
            // means they are the answer.
            if (status == NotReady)
                return Done;
            std::fputs("SOCKET_ERROR\n", stdout);
            return status;
        }
        if (n == 0) {
            std::fputs("Connection closed\n", stdout);
            out.resize(total);
            return Disconnected;
        }
        // A short read means the socket had nothing more queued, so the burst ends there.
        if (static_cast<std::size_t>(n) < want) {
            std::fputs("End of stream\n", stdout);
            out.resize(total + static_cast<std::size_t>(n));
            return Done;
        }
        total += want;
    }
    return Done;
}

void SocketTcp::resetPending()
{
    m_pendingHandle = SocketInternal::invalidSocket();
    m_pendingHeaderBytes = 0;
    m_pendingPayload.clear();
    // shrink_to_fit frees the buffer of a large packet instead of keeping it for the next one.
    m_pendingPayload.shrink_to_fit();
    m_pendingPayloadBytes = 0;
}

Socket::Status SocketTcp::receivePacket(std::vector<char>& out)
{
    // A partial packet belongs to the connection it came from.
    if (m_pendingHandle != m_handle)
        resetPending();
    m_pendingHandle = m_handle;

    // The length prefix itself may arrive in pieces.
    while (m_pendingHeaderBytes < 4) {
        // Only the missing header bytes are read, so a resumed call continues where the last one
        // stopped.
        long n = SocketInternal::receive(m_handle, m_pendingHeader + m_pendingHeaderBytes, 4 - m_pendingHeaderBytes);
        if (n > 0) {
            m_pendingHeaderBytes += static_cast<std::uint32_t>(n);
            continue;
        }
        // NotReady keeps the partial header for the next call; a close or any other error drops it
        // so the next packet starts clean.
        Status status = n == 0 ? Disconnected : SocketInternal::getLastError();
        if (status != NotReady)
            resetPending();
        return status;
    }
    std::uint32_t length = 0;
    // The header is little-endian: bytes 10 00 00 00 give a length of 16.
    for (int i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(m_pendingHeader[i]) << (8 * i);
    // The length is checked before resizing, so a peer cannot make this allocate more than
    // MaxPacketSize.
    if (length > MaxPacketSize) {
        resetPending();
        return Error;
    }
    // When resuming, the size already matches, so the bytes received so far stay in place; a
    // length of 0 skips the loop and yields an empty packet.
    if (m_pendingPayload.size() != length)
        m_pendingPayload.resize(length);
    while (m_pendingPayloadBytes < length) {
        long n = SocketInternal::receive(
            m_handle, m_pendingPayload.data() + m_pendingPayloadBytes, length - m_pendingPayloadBytes);
        if (n > 0) {
            m_pendingPayloadBytes += static_cast<std::uint32_t>(n);
            continue;
        }
        Status status = n == 0 ? Disconnected : SocketInternal::getLastError();
        if (status != NotReady)
            resetPending();
        return status;
    }
    // The swap hands the payload over without copying; resetPending then clears whatever out held
    // before.
    out.swap(m_pendingPayload);
    resetPending();
    return Done;
}

} // namespace amb
