// Helpers of the network tests: loopback socket pairs with ports picked by the
// system, temporary directories, and server processes that the tests start
// and stop themselves (wrapped in `timeout`, so none outlives its test).
#pragma once

#include "network/socketInternal.h"
#include "network/socketListener.h"
#include "network/socketTcp.h"
#include "network/socketUdp.h"
#include "tempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace nettest {

inline std::uint16_t localPortOf(std::uint32_t handle)
{
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    if (!amb::SocketInternal::localName(handle, address, port))
        return 0;
    return amb::SocketInternal::netToHost(port);
}

// A listener on a port the system picks.
struct Listener : amb::SocketListener {
    std::uint16_t open()
    {
        if (listen(0) != Done)
            return 0;
        return localPortOf(m_handle);
    }
    std::uint16_t port() const { return localPortOf(m_handle); }
};

struct Udp : amb::SocketUdp {
    std::uint16_t open()
    {
        if (bind(0) != Done)
            return 0;
        return localPortOf(m_handle);
    }
};

inline const amb::IPAddress& loopback()
{
    static const amb::IPAddress address(127, 0, 0, 1);
    return address;
}

// Connects `client` to a fresh listener and accepts into `server`.
inline void connectPair(amb::SocketTcp& client, amb::SocketTcp& server)
{
    Listener listener;
    std::uint16_t port = listener.open();
    ASSERT_NE(port, 0);
    ASSERT_EQ(client.connect(loopback(), port), amb::Socket::Done);
    ASSERT_EQ(listener.accept(server), amb::Socket::Done);
}

// A port that was free a moment ago, for servers that take a fixed port.
inline std::uint16_t freePort()
{
    Listener l;
    return l.open();
}

using amb::test::TempDir;

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A child process run under `timeout` (so it ends by itself after `seconds`
// even if the test dies); its standard output is readable through a pipe and
// its standard error goes to `errorLog`.
class ServerProcess {
public:
    ServerProcess(std::vector<std::string> command, int seconds, const std::string& errorLog)
    {
        std::vector<std::string> args{"/usr/bin/timeout", "-k", "5", std::to_string(seconds)};
        args.insert(args.end(), command.begin(), command.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(127);
            ::dup2(fds[1], 1);
            int err = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0)
                ::dup2(err, 2);
            ::close(fds[0]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        m_out = fds[0];
    }
    ~ServerProcess() { stop(); }

    bool running() const { return m_pid > 0; }

    // Reads standard output until a line holding `marker` arrives; the line,
    // or empty when none came within the time.
    std::string waitForLine(const std::string& marker, int seconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            std::size_t nl;
            while ((nl = m_text.find('\n')) != std::string::npos) {
                std::string line = m_text.substr(0, nl);
                m_text.erase(0, nl + 1);
                if (line.find(marker) != std::string::npos)
                    return line;
            }
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char chunk[512];
            ssize_t n = ::read(m_out, chunk, sizeof chunk);
            if (n <= 0)
                return std::string();
            m_text.append(chunk, static_cast<std::size_t>(n));
        }
        return std::string();
    }

    void stop()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status;
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        if (m_out >= 0) {
            ::close(m_out);
            m_out = -1;
        }
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_text;
};

// Tries to connect until the server accepts (bounded), for servers started
// on a given port.
inline bool waitUntilAccepting(std::uint16_t port, int seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        amb::SocketTcp probe;
        if (probe.connect(loopback(), port) == amb::Socket::Done)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace nettest
