// A connected TCP stream carrying raw bytes or length-prefixed packets
// (u32 little-endian byte count, then the payload).
#pragma once

#include "network/ipAddress.h"
#include "network/socket.h"

#include <cstdint>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class StreamData;

class SocketTcp : public Socket {
public:
    enum Mode : int { Raw = 0, Packet = 1 };

    // Largest packet payload accepted from a peer: a longer announced length
    // is refused rather than allocated.
    static constexpr std::uint32_t MaxPacketSize = 64u * 1024u * 1024u;
    // Most bytes one raw stream receive takes; the rest waits in the socket
    // for the next call.
    static constexpr std::uint32_t MaxRawSize = 64u * 1024u;

    explicit SocketTcp(Mode mode = Raw);
    // Wraps an existing handle, in raw mode.
    explicit SocketTcp(std::uint32_t handle);

    Status connect(const IPAddress& address, std::uint16_t port);
    // Gives up after the milliseconds (Disconnected, as a timed-out connection).
    Status connect(const IPAddress& address, std::uint16_t port, int milliseconds);

    IPAddress remoteAddress() const;
    std::uint16_t remotePort() const;
    std::uint16_t localPort() const;

    Mode mode() const;
    void setMode(Mode mode);

    Status send(const void* data, std::uint32_t size);
    Status send(const StreamData& stream);
    // Raw mode only: one read of up to size bytes.
    Status receive(void* buffer, std::uint32_t size, std::uint32_t& received);
    // Raw mode: the stream's bytes become what one burst of reads brings: the
    // first read may wait, the later ones take only what has already arrived,
    // up to MaxRawSize in all.
    // Packet mode: they become the next whole packet, and stay as they were
    // while it is incomplete (a non-blocking socket then answers NotReady and
    // the next call goes on with it). The cursor is not moved: rewind to read.
    Status receive(StreamData& stream);

private:
    Status sendBytes(const char* data, std::uint32_t size);
    // Creates the socket and connects, with or without a limit (milliseconds < 0).
    Status connectWithin(const IPAddress& address, std::uint16_t port, int milliseconds);
    Status receiveRaw(std::vector<char>& out);
    Status receivePacket(std::vector<char>& out);
    void resetPending();

    Mode m_mode;

    // A packet that arrived in part on a non-blocking socket, completed by the
    // next receive on the same handle.
    std::uint32_t m_pendingHandle;
    unsigned char m_pendingHeader[4] = {};
    std::uint32_t m_pendingHeaderBytes = 0;
    std::vector<char> m_pendingPayload;
    std::uint32_t m_pendingPayloadBytes = 0;
};

} // namespace amb
#pragma GCC visibility pop
