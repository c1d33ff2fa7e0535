// Socket listener and selector on the loopback interface.
#include "netTestUtil.h"

#include "network/socketListener.h"
#include "network/socketSelector.h"
#include "network/socketTcp.h"
#include "network/socketUdp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using amb::Socket;
using amb::SocketTcp;
using nettest::loopback;

// Accepts into a socket that was made in packet mode beforehand, so the checks show that accept
// keeps the target's mode and blocking state. A matching remote and local port identifies which
// client the accepted socket is joined to.
TEST(SocketListener, AcceptKeepsTheModeOfTheTarget)
{
    nettest::Listener listener;
    std::uint16_t port = listener.open();
    ASSERT_NE(port, 0);
    SocketTcp client(SocketTcp::Packet);
    ASSERT_EQ(client.connect(loopback(), port), Socket::Done);
    SocketTcp accepted(SocketTcp::Packet);
    ASSERT_EQ(listener.accept(accepted), Socket::Done);
    EXPECT_EQ(accepted.mode(), SocketTcp::Packet);
    EXPECT_TRUE(accepted.isBlocking());
    EXPECT_EQ(accepted.remotePort(), client.localPort());
    EXPECT_EQ(client.send("abc", 3), Socket::Done);

    // Accepting again into the same socket closes the old connection first.
    SocketTcp second;
    ASSERT_EQ(second.connect(loopback(), port), Socket::Done);
    // The accepted socket now answers the second client, as the port check after this shows.
    ASSERT_EQ(listener.accept(accepted), Socket::Done);
    EXPECT_EQ(accepted.remotePort(), second.localPort());
    char buffer[4];
    std::uint32_t got = 0;
    EXPECT_EQ(client.receive(buffer, sizeof buffer, got), Socket::Error); // client is in packet mode
    client.setMode(SocketTcp::Raw);
    // In raw mode the read reports the closed peer, which shows the second accept dropped the
    // first connection; the unread "abc" went with it.
    EXPECT_EQ(client.receive(buffer, sizeof buffer, got), Socket::Disconnected);
}

// `never` is never opened, so its accept fails. `out` is connected first so the checks can show
// that a failed accept leaves the target's connection in place.
TEST(SocketListener, FailuresPrintTheirMessages)
{
    nettest::Listener never;
    SocketTcp out;
    nettest::Listener other;
    std::uint16_t otherPort = other.open();
    ASSERT_EQ(out.connect(loopback(), otherPort), Socket::Done);
    testing::internal::CaptureStderr();
    EXPECT_EQ(never.accept(out), Socket::Error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Error: Unable to accept new connection, the socket is not listening...\n");
    EXPECT_TRUE(out.valid()); // untouched
    EXPECT_EQ(out.remotePort(), otherPort);

    nettest::Listener busy;
    testing::internal::CaptureStderr();
    // `other` already holds this port, so listening fails at the bind step, and the message names
    // the port.
    EXPECT_EQ(busy.listen(otherPort), Socket::Error);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(), "Failed to bind socket to port " + std::to_string(otherPort) + "\n");
}

namespace {

// Each Pair builds its own listener through connectPair, so two Pairs are separate connections on
// different ports.
struct Pair {
    SocketTcp client, server;
    Pair() { nettest::connectPair(client, server); }
};

} // namespace

TEST(SocketSelector, ReportsTheReadableSockets)
{
    Pair a, b;
    amb::SocketSelector selector;
    selector.add(a.server);
    selector.add(b.server);
    // The waits here are in microseconds: 20000 gives up after 20 ms and 5000000 after 5 s.
    EXPECT_FALSE(selector.wait(20000)); // nothing sent yet

    ASSERT_EQ(b.client.send("x", 1), Socket::Done);
    ASSERT_TRUE(selector.wait(5000000));
    EXPECT_FALSE(selector.isReady(a.server));
    EXPECT_TRUE(selector.isReady(b.server));

    // Removing a ready socket takes it out of the ready set at once.
    selector.remove(b.server);
    EXPECT_FALSE(selector.isReady(b.server));
    // b's byte is still unread, but only a.server is watched now and it has nothing, so the wait
    // times out.
    EXPECT_FALSE(selector.wait(20000));

    // A copy watches on its own.
    amb::SocketSelector copy(selector);
    // The copy starts with a.server only, since b was removed before copying. Adding b to the copy
    // leaves the original without it.
    copy.add(b.server);
    EXPECT_TRUE(copy.wait(5000000));
    EXPECT_FALSE(selector.wait(20000));

    selector.clear();
    selector.add(b.server);
    // The byte sent to b was never read, so b is ready again at once after clear and re-add.
    EXPECT_TRUE(selector.wait(5000000));

    SocketTcp invalid;
    // A default SocketTcp has no platform socket yet, so there is nothing to watch.
    selector.add(invalid); // ignored
    EXPECT_FALSE(selector.isReady(invalid));
}

TEST(SocketSelector, WaitWithoutLimitReturnsOnData)
{
    Pair a;
    amb::SocketSelector selector;
    selector.add(a.server);
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        a.client.send("late", 4);
    });
    // A limit of 0 means no limit here: the wait ends only when the sender thread's bytes arrive,
    // about 50 ms later.
    EXPECT_TRUE(selector.wait(0));
    EXPECT_TRUE(selector.isReady(a.server));
    sender.join();
}

TEST(SocketSelector, SameSocketTwiceIsWatchedOnce)
{
    Pair a;
    amb::SocketSelector selector;
    selector.add(a.server);
    // The duplicate add is not counted twice, so the single remove below ends the watch.
    selector.add(a.server);
    selector.remove(a.server); // one removal ends the watch
    ASSERT_EQ(a.client.send("x", 1), Socket::Done);
    EXPECT_FALSE(selector.wait(50000));

    amb::SocketSelector empty;
    EXPECT_FALSE(empty.wait(0)); // nothing to wait on: returns at once
}

TEST(SocketSelector, WatchesAtMostSixtyFourSockets)
{
    // unique_ptr keeps each socket at a fixed address while the vector grows.
    std::vector<std::unique_ptr<nettest::Udp>> sockets;
    std::vector<std::uint16_t> ports;
    amb::SocketSelector selector;
    for (int i = 0; i < 65; ++i) {
        sockets.push_back(std::make_unique<nettest::Udp>());
        ports.push_back(sockets.back()->open());
        ASSERT_NE(ports.back(), 0);
        selector.add(*sockets.back());
    }
    amb::SocketUdp sender;
    ASSERT_EQ(sender.send("x", 1, loopback(), ports[64]), Socket::Done);
    // The datagram sits on index 64, the 65th socket added, which the selector does not watch.
    EXPECT_FALSE(selector.wait(50000)); // the 65th is not watched
    ASSERT_EQ(sender.send("y", 1, loopback(), ports[63]), Socket::Done);
    ASSERT_TRUE(selector.wait(5000000));
    EXPECT_TRUE(selector.isReady(*sockets[63]));
    // Index 63, the 64th, wakes the wait, while index 64 stays unready even though its datagram is
    // waiting.
    EXPECT_FALSE(selector.isReady(*sockets[64]));
}
