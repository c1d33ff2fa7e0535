// Waits until one of up to 64 watched sockets has data to read.
#pragma once

#include "network/socket.h"

#include <cstdint>
#include <memory>

#pragma GCC visibility push(default)
namespace amb {

class SocketSelector {
public:
    static constexpr std::uint32_t MaxSockets = 64;

    SocketSelector();
    SocketSelector(const SocketSelector& other);
    SocketSelector& operator=(const SocketSelector& other);
    ~SocketSelector();

    void add(Socket& socket);
    void remove(Socket& socket);
    void clear();
    // Microseconds; 0 waits without limit. True when a socket is ready.
    bool wait(long microseconds);
    bool isReady(Socket& socket) const;

private:
    struct HandleSet {
        std::uint32_t count;
        std::uint32_t handles[MaxSockets];
    };
    struct Block {
        HandleSet watched;
        HandleSet ready;
        std::uint32_t largest;
    };
    std::unique_ptr<Block> m_block;
};

} // namespace amb
#pragma GCC visibility pop
