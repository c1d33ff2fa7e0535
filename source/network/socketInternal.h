// The operating system's sockets behind one interface: every socket class of
// the engine goes through these static functions (POSIX sockets here).
#pragma once

#include "network/socket.h"

#include <cstdint>
#include <string>

namespace amb {

class SocketInternal {
public:
    static std::uint32_t invalidSocket();
    static bool close(std::uint32_t handle);
    static void setBlocking(std::uint32_t handle, bool blocking);
    // The last platform error as a status: would-block -> NotReady, a lost
    // connection -> Disconnected, anything else -> Error.
    static Socket::Status getLastError();

    // Addresses and ports below are in network byte order.
    static std::uint32_t createSocket(Socket::Type type);
    static bool setReuseAddress(std::uint32_t handle);
    static bool setNoDelay(std::uint32_t handle);
    static bool connect(std::uint32_t handle, std::uint32_t address, std::uint16_t port);
    // As connect, giving up (errno ETIMEDOUT) after the given milliseconds.
    static bool connect(std::uint32_t handle, std::uint32_t address, std::uint16_t port, int milliseconds);
    static bool bind(std::uint32_t handle, std::uint32_t address, std::uint16_t port);
    static bool listen(std::uint32_t handle, int backlog);
    static std::uint32_t accept(std::uint32_t handle);
    static long send(std::uint32_t handle, const void* data, std::uint32_t size);
    static long receive(std::uint32_t handle, void* buffer, std::uint32_t size);
    // One read that never waits, even on a blocking socket: -1 with the
    // would-block error when nothing has arrived.
    static long receiveAvailable(std::uint32_t handle, void* buffer, std::uint32_t size);
    static long sendTo(
        std::uint32_t handle, const void* data, std::uint32_t size, std::uint32_t address, std::uint16_t port);
    static long receiveFrom(
        std::uint32_t handle, void* buffer, std::uint32_t size, std::uint32_t& address, std::uint16_t& port);
    static bool peerName(std::uint32_t handle, std::uint32_t& address, std::uint16_t& port);
    static bool localName(std::uint32_t handle, std::uint32_t& address, std::uint16_t& port);
    // Blocks until the handle can take more outgoing bytes; false on error.
    static bool waitWritable(std::uint32_t handle);
    // Waits until some handles are readable (microseconds, 0 = no limit);
    // ready[i] tells which. Returns the number ready, 0 on time-out, -1 on error.
    static int waitReadable(const std::uint32_t* handles, std::uint32_t count, bool* ready, long microseconds);

    // Dotted quad to address; all bits set when the text is not one.
    static std::uint32_t parseAddress(const char* text);
    // First IPv4 address of a host name; all bits set when there is none.
    static std::uint32_t lookupHost(const char* name);
    static std::string addressToString(std::uint32_t address);

    static std::uint16_t hostToNet(std::uint16_t value);
    static std::uint16_t netToHost(std::uint16_t value);
    static std::uint32_t hostToNet(std::uint32_t value);
    static std::uint32_t netToHost(std::uint32_t value);
};

} // namespace amb
