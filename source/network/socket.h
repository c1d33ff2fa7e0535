// Base of the engine's IPv4 sockets: owns one platform socket handle and
// reports every operation through Socket::Status.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)
namespace amb {

class Socket {
public:
    enum Status : int { Done = 1, Error = 0, Disconnected = -1, NotReady = -2 };
    enum Type : int { Tcp = 0, Udp = 1 };

    explicit Socket(Type type);
    virtual ~Socket();

    // One owner per handle: a copy would close it twice.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Makes a platform socket of this socket's type when there is none.
    void create();
    // Adopts a handle (0 asks for a new stream socket), sets the options and
    // blocking mode.
    void create(std::uint32_t handle);

    void setBlocking(bool blocking);
    bool isBlocking() const;
    bool valid() const;
    void close();

protected:
    Type m_type;
    std::uint32_t m_handle;
    bool m_blocking = true;

    friend class SocketSelector;
    friend class SocketListener;
};

} // namespace amb
#pragma GCC visibility pop
