// POSIX implementation of the engine's socket layer.
// Handles are file descriptors (they fit the u32 handle; -1 is the invalid one).
#include "network/socketInternal.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace amb {

namespace {

// Maps the socket layer onto POSIX calls, with file descriptors carried in u32 handles. Addresses
// and ports are passed in network byte order and stored unchanged. Calls that the kernel can
// interrupt are retried on EINTR. getLastError turns errno into a Socket::Status, so it must run
// right after the call that failed.
constexpr std::uint32_t kInvalid = 0xFFFFFFFFu;

// The address and port are already in network order and are written unchanged. The memset zeroes
// the padding bytes.
sockaddr_in makeAddress(std::uint32_t address, std::uint16_t port)
{
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = port;
    a.sin_addr.s_addr = address;
    return a;
}

// The invalid handle casts back to -1.
int fd(std::uint32_t handle) { return static_cast<int>(handle); }

} // namespace

std::uint32_t SocketInternal::invalidSocket() { return kInvalid; }

bool SocketInternal::close(std::uint32_t handle)
{
    // On Linux the descriptor is released even when close reports EINTR:
    // closing it again could hit a descriptor opened meanwhile.
    return ::close(fd(handle)) == 0 || errno == EINTR;
}

void SocketInternal::setBlocking(std::uint32_t handle, bool blocking)
{
    // A read-modify-write keeps the other file status flags. If the flags cannot be read, the mode
    // is left as it was.
    int flags = ::fcntl(fd(handle), F_GETFL, 0);
    if (flags < 0)
        return;
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    ::fcntl(fd(handle), F_SETFL, flags);
}

Socket::Status SocketInternal::getLastError()
{
    // EINPROGRESS counts as NotReady, so a connect still under way on a non-blocking socket is not
    // reported as an error.
    switch (errno) {
    case EWOULDBLOCK:
#if EAGAIN != EWOULDBLOCK
    case EAGAIN:
#endif
    case EINPROGRESS:
        return Socket::NotReady;
    case ENETRESET:
    case ECONNABORTED:
    case ECONNRESET:
    case ENOTCONN:
    case ETIMEDOUT:
    case EPIPE:
        return Socket::Disconnected;
    default:
        return Socket::Error;
    }
}

std::uint32_t SocketInternal::createSocket(Socket::Type type)
{
    // SOCK_CLOEXEC keeps the descriptor out of programs started with exec.
    int s = ::socket(AF_INET, (type == Socket::Udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (s < 0)
        return kInvalid;
    // Handle 0 means "make a new socket" to the socket classes: never hand it out.
    if (s == 0) {
        // Copies descriptor 0 to the lowest free descriptor from 3 up, then closes 0.
        int moved = ::fcntl(s, F_DUPFD_CLOEXEC, 3);
        ::close(s);
        if (moved < 0)
            return kInvalid;
        s = moved;
    }
    return static_cast<std::uint32_t>(s);
}

bool SocketInternal::setReuseAddress(std::uint32_t handle)
{
    int yes = 1;
    return ::setsockopt(fd(handle), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0;
}

bool SocketInternal::setNoDelay(std::uint32_t handle)
{
    int yes = 1;
    return ::setsockopt(fd(handle), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes) == 0;
}

bool SocketInternal::connect(std::uint32_t handle, std::uint32_t address, std::uint16_t port)
{
    sockaddr_in a = makeAddress(address, port);
    if (::connect(fd(handle), reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
        return true;
    if (errno != EINTR)
        return false;
    // An interrupted connect goes on in the background: wait for its outcome.
    pollfd p{fd(handle), POLLOUT, 0};
    int r;
    do
        r = ::poll(&p, 1, -1);
    while (r < 0 && errno == EINTR);
    // With no time limit, poll returns 0 only in theory; a negative result is an error.
    if (r <= 0)
        return false;
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd(handle), SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        return false;
    // Sets errno to the socket's pending error, so getLastError reports the connect's own outcome.
    errno = err;
    return err == 0;
}

bool SocketInternal::connect(std::uint32_t handle, std::uint32_t address, std::uint16_t port, int milliseconds)
{
    // The socket is made non-blocking for this call so that connect returns at once. Once that has
    // succeeded, the original flags are put back on every path.
    const int flags = ::fcntl(fd(handle), F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd(handle), F_SETFL, flags | O_NONBLOCK) != 0)
        return false;
    sockaddr_in a = makeAddress(address, port);
    bool connected = ::connect(fd(handle), reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    int err = connected ? 0 : errno;
    if (!connected && (err == EINPROGRESS || err == EINTR)) {
        using Clock = std::chrono::steady_clock;
        // The deadline is fixed once, so retries after EINTR wait only for the time left: with
        // 10000 ms and an interruption after 3 s, the next poll waits about 7000 ms.
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
        pollfd p{fd(handle), POLLOUT, 0};
        int r = 0;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            // Time already past becomes 0, so poll only checks and returns.
            r = ::poll(&p, 1, static_cast<int>(std::max<long long>(left, 0)));
            if (r >= 0 || errno != EINTR)
                break;
        }
        socklen_t len = sizeof err;
        // A timeout is reported as ETIMEDOUT, which getLastError turns into Disconnected.
        if (r == 0)
            err = ETIMEDOUT;
        else if (r < 0 || ::getsockopt(fd(handle), SOL_SOCKET, SO_ERROR, &err, &len) != 0)
            err = errno;
        connected = err == 0;
    }
    ::fcntl(fd(handle), F_SETFL, flags);
    // errno is set again after the flags are restored, so callers see the connect's error and not
    // the fcntl's.
    errno = err;
    return connected;
}

bool SocketInternal::bind(std::uint32_t handle, std::uint32_t address, std::uint16_t port)
{
    sockaddr_in a = makeAddress(address, port);
    return ::bind(fd(handle), reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
}

bool SocketInternal::listen(std::uint32_t handle, int backlog) { return ::listen(fd(handle), backlog) == 0; }

std::uint32_t SocketInternal::accept(std::uint32_t handle)
{
    // The peer's address is not collected here; peerName gives it later.
    int s;
    do
        s = ::accept4(fd(handle), nullptr, nullptr, SOCK_CLOEXEC);
    while (s < 0 && errno == EINTR);
    return s < 0 ? kInvalid : static_cast<std::uint32_t>(s);
}

long SocketInternal::send(std::uint32_t handle, const void* data, std::uint32_t size)
{
    ssize_t r;
    // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising SIGPIPE. The
    // result can be smaller than size.
    do
        r = ::send(fd(handle), data, size, MSG_NOSIGNAL);
    while (r < 0 && errno == EINTR);
    return static_cast<long>(r);
}

long SocketInternal::receive(std::uint32_t handle, void* buffer, std::uint32_t size)
{
    ssize_t r;
    do
        r = ::recv(fd(handle), buffer, size, 0);
    while (r < 0 && errno == EINTR);
    return static_cast<long>(r);
}

long SocketInternal::receiveAvailable(std::uint32_t handle, void* buffer, std::uint32_t size)
{
    ssize_t r;
    // MSG_DONTWAIT makes only this call non-blocking, whatever the socket's mode.
    do
        r = ::recv(fd(handle), buffer, size, MSG_DONTWAIT);
    while (r < 0 && errno == EINTR);
    return static_cast<long>(r);
}

long SocketInternal::sendTo(
    std::uint32_t handle, const void* data, std::uint32_t size, std::uint32_t address, std::uint16_t port)
{
    sockaddr_in a = makeAddress(address, port);
    ssize_t r;
    do
        r = ::sendto(fd(handle), data, size, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a), sizeof a);
    while (r < 0 && errno == EINTR);
    return static_cast<long>(r);
}

long SocketInternal::receiveFrom(
    std::uint32_t handle, void* buffer, std::uint32_t size, std::uint32_t& address, std::uint16_t& port)
{
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    socklen_t len = sizeof a;
    ssize_t r;
    do
        r = ::recvfrom(fd(handle), buffer, size, 0, reinterpret_cast<sockaddr*>(&a), &len);
    while (r < 0 && errno == EINTR);
    // address and port are written only on success.
    if (r >= 0) {
        address = a.sin_addr.s_addr;
        port = a.sin_port;
    }
    return static_cast<long>(r);
}

bool SocketInternal::peerName(std::uint32_t handle, std::uint32_t& address, std::uint16_t& port)
{
    sockaddr_in a;
    socklen_t len = sizeof a;
    // A peer that is not IPv4 is refused.
    if (::getpeername(fd(handle), reinterpret_cast<sockaddr*>(&a), &len) != 0 || a.sin_family != AF_INET)
        return false;
    address = a.sin_addr.s_addr;
    port = a.sin_port;
    return true;
}

bool SocketInternal::localName(std::uint32_t handle, std::uint32_t& address, std::uint16_t& port)
{
    sockaddr_in a;
    socklen_t len = sizeof a;
    if (::getsockname(fd(handle), reinterpret_cast<sockaddr*>(&a), &len) != 0 || a.sin_family != AF_INET)
        return false;
    address = a.sin_addr.s_addr;
    port = a.sin_port;
    return true;
}

bool SocketInternal::waitWritable(std::uint32_t handle)
{
    pollfd p{fd(handle), POLLOUT, 0};
    int r;
    do
        r = ::poll(&p, 1, -1);
    while (r < 0 && errno == EINTR);
    // Waits without a time limit until the socket can be written.
    return r > 0 && (p.revents & POLLOUT) != 0;
}

int SocketInternal::waitReadable(const std::uint32_t* handles, std::uint32_t count, bool* ready, long microseconds)
{
    std::vector<pollfd> fds(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        fds[i] = pollfd{fd(handles[i]), POLLIN, 0};
        // Every flag is cleared first, so on a timeout or error all of them read false.
        ready[i] = false;
    }
    using Clock = std::chrono::steady_clock;
    // 0 microseconds means no limit, so a caller cannot ask for a check that returns at once.
    const bool forever = microseconds == 0;
    // The end is computed once, so retries after EINTR count down the remaining time. Rounding up
    // turns 1500 µs into 2 ms and 1 µs into 1 ms.
    const Clock::time_point end = Clock::now() + std::chrono::microseconds(microseconds);
    int r;
    for (;;) {
        int ms = -1;
        if (!forever) {
            auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now()).count();
            // Rounded up: poll counts milliseconds and must not return early.
            ms = left <= 0 ? 0 : static_cast<int>(std::min<long long>((left + 999) / 1000, 0x7FFFFFFF));
        }
        r = ::poll(fds.data(), fds.size(), ms);
        if (r >= 0 || errno != EINTR)
            break;
    }
    // Returns 0 on a timeout and a negative value on a poll error.
    if (r <= 0)
        return r;
    int n = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Like select's read set: end of stream and errors count as readable.
        if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
            ready[i] = true;
            ++n;
        }
    }
    return n;
}

// inet_addr returns all ones for text it cannot parse, the same value as kInvalid.
std::uint32_t SocketInternal::parseAddress(const char* text) { return ::inet_addr(text); }

std::uint32_t SocketInternal::lookupHost(const char* name)
{
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    // The hints restrict the look-up to IPv4, and the first IPv4 entry is used.
    if (::getaddrinfo(name, nullptr, &hints, &list) != 0 || !list)
        return kInvalid;
    std::uint32_t address = kInvalid;
    for (addrinfo* p = list; p; p = p->ai_next) {
        if (p->ai_family == AF_INET && p->ai_addr) {
            address = reinterpret_cast<sockaddr_in*>(p->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    ::freeaddrinfo(list);
    return address;
}

std::string SocketInternal::addressToString(std::uint32_t address)
{
    in_addr a;
    a.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    // An address that cannot be formatted gives an empty string.
    if (!::inet_ntop(AF_INET, &a, text, sizeof text))
        return std::string();
    return text;
}

std::uint16_t SocketInternal::hostToNet(std::uint16_t value) { return htons(value); }
std::uint16_t SocketInternal::netToHost(std::uint16_t value) { return ntohs(value); }
std::uint32_t SocketInternal::hostToNet(std::uint32_t value) { return htonl(value); }
std::uint32_t SocketInternal::netToHost(std::uint32_t value) { return ntohl(value); }

} // namespace amb
