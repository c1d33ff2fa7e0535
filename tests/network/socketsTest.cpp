// TCP and UDP sockets and addresses between sockets of the library on the
// loopback interface.
#include "netTestUtil.h"

#include "network/ipAddress.h"
#include "network/socketInternal.h"
#include "network/socketSelector.h"
#include "network/socketTcp.h"
#include "network/socketUdp.h"
#include "stream/streamData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using amb::Socket;
using amb::SocketTcp;
using nettest::connectPair;
using nettest::loopback;

namespace {

// Waits (bounded) until the socket has something to read.
bool readable(Socket& s, long microseconds = 5000000)
{
    amb::SocketSelector selector;
    selector.add(s);
    // Uses a fresh selector on each call. It is true only when the wait ends before the limit and
    // this socket is the one reported.
    return selector.wait(microseconds) && selector.isReady(s);
}

// Loops raw receives of at most min(4096, bytes still missing). For example, n = 6 asks for 6
// bytes once. Any status other than Done stops the loop and returns the shorter string, so callers
// see a short read as a mismatch rather than a hang. A packet-mode socket fails at once, which is
// why callers switch to Raw first.
std::string receiveRawExactly(SocketTcp& s, std::size_t n)
{
    std::string out;
    char chunk[4096];
    while (out.size() < n) {
        std::uint32_t got = 0;
        if (s.receive(chunk, static_cast<std::uint32_t>(std::min(sizeof chunk, n - out.size())), got) != Socket::Done)
            break;
        out.append(chunk, got);
    }
    return out;
}

} // namespace

TEST(IPAddress, ParsesLooksUpAndRejects)
{
    struct Case {
        const char* text;
        bool valid;
        std::uint32_t value;
    } cases[] = {
        {"127.0.0.1", true, 0x7F000001u}, {"10.1.2.3", true, 0x0A010203u},
        {"255.255.255.255", false, 0xFFFFFFFFu}, // the "no address" value
        {"localhost", true, 0x7F000001u},        // looked up as a host name (hosts file)
        {"", false, 0xFFFFFFFFu},                // nothing to look up
    };
    for (const Case& c : cases) {
        amb::IPAddress a(c.text);
        EXPECT_EQ(a.valid(), c.valid) << c.text;
        EXPECT_EQ(a.toInteger(), c.value) << c.text;
    }
    // A default address and a null text both give an invalid address.
    EXPECT_FALSE(amb::IPAddress().valid());
    EXPECT_FALSE(amb::IPAddress(static_cast<const char*>(nullptr)).valid());
    EXPECT_EQ(amb::IPAddress(192, 168, 0, 42).toString(), "192.168.0.42");
    EXPECT_EQ(amb::IPAddress(0x7F000001u).toString(), "127.0.0.1");
    EXPECT_EQ(amb::IPAddress(std::string("127.0.0.1")).toInteger(), 0x7F000001u);
}

// A new SocketTcp has no platform socket, so valid() is false until something such as setBlocking
// creates one.
TEST(Socket, CreationBlockingAndClose)
{
    SocketTcp s;
    EXPECT_FALSE(s.valid());
    EXPECT_TRUE(s.isBlocking());
    s.setBlocking(false); // creates the platform socket
    EXPECT_TRUE(s.valid());
    EXPECT_FALSE(s.isBlocking());
    s.close();
    EXPECT_FALSE(s.valid());
    // Closing also puts the blocking flag back to its default.
    EXPECT_TRUE(s.isBlocking());
    s.create(0); // 0 asks for a new stream socket
    EXPECT_TRUE(s.valid());
}

TEST(SocketTcp, RawBytesBothWaysAndAddresses)
{
    SocketTcp client, server;
    connectPair(client, server);
    EXPECT_EQ(client.remoteAddress().toString(), "127.0.0.1");
    EXPECT_EQ(server.remotePort(), client.localPort());
    EXPECT_EQ(client.remotePort(), server.localPort());
    EXPECT_NE(client.localPort(), 0);

    const std::string text = "hello over loopback";
    // One receive may return fewer bytes than were sent, so the reads go through
    // receiveRawExactly.
    EXPECT_EQ(client.send(text.data(), static_cast<std::uint32_t>(text.size())), Socket::Done);
    EXPECT_EQ(receiveRawExactly(server, text.size()), text);
    EXPECT_EQ(server.send("ok", 2), Socket::Done);
    EXPECT_EQ(receiveRawExactly(client, 2), "ok");

    SocketTcp unconnected;
    EXPECT_FALSE(unconnected.remoteAddress().valid());
    EXPECT_EQ(unconnected.remotePort(), 0);
    EXPECT_EQ(unconnected.localPort(), 0);
}

TEST(SocketTcp, RefusesInvalidArguments)
{
    SocketTcp client, server;
    connectPair(client, server);
    char buffer[8];
    // got starts at 99 so the check below shows that a failed receive on an unopened socket resets
    // the count to zero.
    std::uint32_t got = 99;
    SocketTcp never;
    EXPECT_EQ(never.send("x", 1), Socket::Error);
    EXPECT_EQ(never.receive(buffer, sizeof buffer, got), Socket::Error);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(client.send(nullptr, 4), Socket::Error);
    EXPECT_EQ(client.send("x", 0), Socket::Error);
    EXPECT_EQ(server.receive(nullptr, 8, got), Socket::Error);
    EXPECT_EQ(server.receive(buffer, 0, got), Socket::Error);
    // A packet-mode socket refuses the raw buffer form of receive.
    server.setMode(SocketTcp::Packet);
    EXPECT_EQ(server.receive(buffer, sizeof buffer, got), Socket::Error);
    // Only a real address is connected to.
    SocketTcp other;
    EXPECT_EQ(other.connect(amb::IPAddress(), 80), Socket::Error);
}

TEST(SocketTcp, StatusesFromThePlatform)
{
    // Nothing to read on a non-blocking socket: NotReady.
    SocketTcp client, server;
    connectPair(client, server);
    server.setBlocking(false);
    char buffer[16];
    std::uint32_t got = 0;
    EXPECT_EQ(server.receive(buffer, sizeof buffer, got), Socket::NotReady);

    // The peer closes: a read answers Disconnected, and writing on soon fails
    // with Disconnected (reset or broken pipe), never with a signal.
    client.close();
    // Waits until the close has reached the server before reading, so the read sees Disconnected
    // rather than NotReady.
    ASSERT_TRUE(readable(server));
    EXPECT_EQ(server.receive(buffer, sizeof buffer, got), Socket::Disconnected);
    server.setBlocking(true);
    Socket::Status status = Socket::Done;
    // The first sends after the peer closes can still succeed, because the kernel takes them until
    // the peer answers with a reset. So up to 50 attempts, 10 ms apart (about half a second), are
    // made until one fails.
    for (int i = 0; i < 50 && status == Socket::Done; ++i) {
        status = server.send("data", 4);
        if (status == Socket::Done)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(status, Socket::Disconnected);

    // A refused connection is an Error.
    std::uint16_t port = nettest::freePort();
    // freePort's listener closed on return, so nothing listens on this port and the connect is
    // refused.
    SocketTcp refused;
    EXPECT_EQ(refused.connect(loopback(), port), Socket::Error);
}

TEST(SocketUdp, DatagramsUpToTheLimit)
{
    nettest::Udp receiver;
    std::uint16_t port = receiver.open();
    ASSERT_NE(port, 0);
    amb::SocketUdp sender;

    // Fills exactly MaxDatagramSize bytes with the pattern i*7+3, so bytes that are lost or
    // reordered show up in the memcmp below.
    std::vector<char> big(amb::SocketUdp::MaxDatagramSize);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + 3);
    ASSERT_EQ(sender.send("small", 5, loopback(), port), Socket::Done);
    ASSERT_EQ(sender.send(big.data(), static_cast<std::uint32_t>(big.size()), loopback(), port), Socket::Done);
    // One byte over the limit is refused.
    std::vector<char> tooBig(big.size() + 1, 'x');
    EXPECT_EQ(sender.send(tooBig.data(), static_cast<std::uint32_t>(tooBig.size()), loopback(), port), Socket::Error);
    EXPECT_EQ(sender.send("x", 1, amb::IPAddress(), port), Socket::Error);

    std::vector<char> in(70000);
    std::uint32_t got = 0;
    amb::IPAddress from;
    std::uint16_t fromPort = 0;
    // Expects the datagrams in send order on loopback: "small" first, then the full-size one.
    ASSERT_EQ(receiver.receive(in.data(), static_cast<std::uint32_t>(in.size()), got, from, fromPort), Socket::Done);
    EXPECT_EQ(std::string(in.data(), got), "small");
    EXPECT_EQ(from.toString(), "127.0.0.1");
    EXPECT_NE(fromPort, 0);
    ASSERT_EQ(receiver.receive(in.data(), static_cast<std::uint32_t>(in.size()), got, from, fromPort), Socket::Done);
    ASSERT_EQ(got, big.size());
    EXPECT_EQ(std::memcmp(in.data(), big.data(), got), 0);

    // Nothing was sent for the oversized one.
    receiver.setBlocking(false);
    // Non-blocking, so this check for a third datagram returns NotReady at once instead of waiting
    // forever. It also expects got reset to 0 and the sender address to be invalid.
    EXPECT_EQ(
        receiver.receive(in.data(), static_cast<std::uint32_t>(in.size()), got, from, fromPort), Socket::NotReady);
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(from.valid());
    EXPECT_EQ(receiver.receive(nullptr, 10, got, from, fromPort), Socket::Error);

    // A socket never bound nor used has nothing to receive on.
    amb::SocketUdp fresh;
    // A socket never bound nor used has no platform socket, so receive fails.
    EXPECT_EQ(fresh.receive(in.data(), 10, got, from, fromPort), Socket::Error);
    // unbind closes the socket.
    receiver.unbind();
    EXPECT_FALSE(receiver.valid());
}

namespace {

std::string streamText(const amb::StreamData& s) { return std::string(s.data(), s.size()); }

// Tests prefill streams with this so they can see whether a receive replaced the old contents or
// left them alone.
amb::StreamData streamOf(const std::string& bytes)
{
    amb::StreamData s;
    s.write(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size()));
    return s;
}

// Four bytes, least significant first. For example, 2 gives 02 00 00 00, and 300000 (0x000493E0)
// gives E0 93 04 00.
std::string lengthPrefix(std::uint32_t n)
{
    return std::string{static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
        static_cast<char>((n >> 16) & 0xFF), static_cast<char>(n >> 24)};
}

// ASSERT_EQ in a void helper returns from this helper only; the calling test keeps running after a
// failed send.
void sendRaw(SocketTcp& s, const std::string& bytes)
{
    ASSERT_EQ(s.send(bytes.data(), static_cast<std::uint32_t>(bytes.size())), Socket::Done);
}

} // namespace

TEST(SocketTcpPacket, RoundTripAndWireFormat)
{
    SocketTcp client(SocketTcp::Packet), server(SocketTcp::Packet);
    connectPair(client, server);
    amb::StreamData out;
    out << 42 << std::string("packet text") << 1.5f;
    ASSERT_EQ(client.send(out), Socket::Done);
    // The stream starts with "old bytes"; the size check below shows the received packet replaced
    // them.
    amb::StreamData in = streamOf("old bytes");
    ASSERT_EQ(server.receive(in), Socket::Done);
    // Rewinds so extraction starts at the first byte, whatever position receive left.
    in.rewind();
    int i = 0;
    std::string text;
    float f = 0;
    in >> i >> text >> f;
    EXPECT_EQ(i, 42);
    EXPECT_EQ(text, "packet text");
    EXPECT_EQ(f, 1.5f);
    // Equal sizes mean none of the old contents were kept.
    EXPECT_EQ(in.size(), out.size());

    // On the wire: u32 little-endian length, then the bytes. Empty sends put
    // nothing on the wire, not even a length.
    server.setMode(SocketTcp::Raw);
    // The server is raw from here on, so it reads the wire bytes, length prefix included. Empty
    // sends are refused in both modes.
    EXPECT_EQ(client.send("", 0), Socket::Error);
    EXPECT_EQ(client.send(amb::StreamData()), Socket::Error);
    client.setMode(SocketTcp::Raw);
    EXPECT_EQ(client.send("", 0), Socket::Error);
    client.setMode(SocketTcp::Packet);
    ASSERT_EQ(client.send("zy", 2), Socket::Done);
    // 6 bytes = 4 for the prefix plus 2 for "zy". The refused empty sends left nothing in front of
    // them.
    EXPECT_EQ(receiveRawExactly(server, 6), lengthPrefix(2) + "zy");
}

TEST(SocketTcpPacket, EmptyPacketAndLimits)
{
    SocketTcp peer, server(SocketTcp::Packet);
    connectPair(peer, server);
    // A zero-length packet is completed and empties the target stream.
    sendRaw(peer, lengthPrefix(0));
    amb::StreamData in = streamOf("old");
    EXPECT_EQ(server.receive(in), Socket::Done);
    EXPECT_EQ(in.size(), 0u);

    // A length no real packet has is refused without being allocated.
    for (std::uint32_t announced : {0xFFFFFFFFu, SocketTcp::MaxPacketSize + 1}) {
        // Each announced length gets a fresh pair, since the bad prefix leaves that connection's
        // packet state unusable.
        SocketTcp p, s(SocketTcp::Packet);
        connectPair(p, s);
        sendRaw(p, lengthPrefix(announced) + "abc");
        amb::StreamData kept = streamOf("kept");
        EXPECT_EQ(s.receive(kept), Socket::Error) << announced;
        // A refused length leaves the target stream untouched.
        EXPECT_EQ(streamText(kept), "kept");
    }
}

TEST(SocketTcpPacket, PacketSplitAcrossManyReadsOfANonBlockingSocket)
{
    SocketTcp peer, server(SocketTcp::Packet);
    connectPair(peer, server);
    server.setBlocking(false);
    const std::string payload = "split into single bytes";
    // The payload has 23 bytes, so the first packet is 27 bytes on the wire. A second packet
    // holding "!" follows.
    const std::string wire = lengthPrefix(static_cast<std::uint32_t>(payload.size())) + payload + lengthPrefix(1) + "!";
    amb::StreamData in = streamOf("old");
    // Nothing has been sent yet, so a non-blocking receive returns NotReady.
    EXPECT_EQ(server.receive(in), Socket::NotReady);
    std::size_t firstEnd = 4 + payload.size();
    for (std::size_t i = 0; i < firstEnd; ++i) {
        sendRaw(peer, wire.substr(i, 1));
        // Waits until each byte has arrived, so NotReady reflects a partial packet rather than a
        // byte still in transit. The partial packet must be kept between calls.
        ASSERT_TRUE(readable(server));
        Socket::Status status = server.receive(in);
        if (i + 1 < firstEnd) {
            ASSERT_EQ(status, Socket::NotReady) << i;
            EXPECT_EQ(streamText(in), "old"); // untouched until the packet is whole
        } else {
            ASSERT_EQ(status, Socket::Done);
        }
    }
    EXPECT_EQ(streamText(in), payload);
    // The 5 remaining bytes, a prefix plus "!", arrive in one send and form the next packet.
    sendRaw(peer, wire.substr(firstEnd));
    ASSERT_TRUE(readable(server));
    ASSERT_EQ(server.receive(in), Socket::Done);
    EXPECT_EQ(streamText(in), "!");
}

TEST(SocketTcpPacket, LargePacketInPiecesOnABlockingSocket)
{
    SocketTcp peer, server(SocketTcp::Packet);
    connectPair(peer, server);
    std::string payload(300000, '\0');
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 13 + (i >> 9));
    const std::string wire = lengthPrefix(static_cast<std::uint32_t>(payload.size())) + payload;
    // Sends from a thread, so the blocking receive below runs at the same time and must gather the
    // packet across many reads. The prefix is sent as 1 then 3 bytes, then the 300000 payload
    // bytes go as 42 pieces of 7000 and one of 6000.
    std::thread sender([&] {
        // The prefix in two parts, then the payload in many.
        std::size_t at = 0;
        for (std::size_t piece : {std::size_t{1}, std::size_t{3}}) {
            peer.send(wire.data() + at, static_cast<std::uint32_t>(piece));
            at += piece;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        while (at < wire.size()) {
            std::size_t piece = std::min<std::size_t>(7000, wire.size() - at);
            peer.send(wire.data() + at, static_cast<std::uint32_t>(piece));
            at += piece;
        }
    });
    amb::StreamData in;
    EXPECT_EQ(server.receive(in), Socket::Done);
    sender.join();
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing both 300000-byte strings.
    EXPECT_TRUE(streamText(in) == payload);
}

TEST(SocketTcpPacket, PeerClosingMidPacket)
{
    // The three cuts: 2 of the 4 prefix bytes, the full prefix plus 10 of the 100 announced
    // payload bytes, or nothing at all.
    const std::string cuts[] = {
        lengthPrefix(100).substr(0, 2),   // inside the length
        lengthPrefix(100) + "ten bytes!", // inside the payload
        "",                               // before anything
    };
    for (const std::string& sent : cuts) {
        SocketTcp peer, server(SocketTcp::Packet);
        connectPair(peer, server);
        if (!sent.empty())
            sendRaw(peer, sent);
        peer.close();
        amb::StreamData in = streamOf("old");
        // In each cut the peer closes before the packet is whole, so receive reports Disconnected
        // and leaves the stream as it was.
        EXPECT_EQ(server.receive(in), Socket::Disconnected) << sent.size();
        EXPECT_EQ(streamText(in), "old");
    }
}

TEST(SocketTcpRaw, StreamReceiveTakesWhatArrived)
{
    struct Case {
        std::size_t bytes;
        bool closeAfter;
        bool blocking;
        Socket::Status status;
        const char* message;
    } cases[] = {
        {40, false, true, Socket::Done, "End of stream\n"},   // 16, then 24 of a 32-byte read
        {5, false, true, Socket::Done, ""},                   // fewer than the first 16
        {3000, false, true, Socket::Done, "End of stream\n"}, // chunks up to 2048
        {16, true, true, Socket::Disconnected, "Connection closed\n"},
        {0, true, true, Socket::Disconnected, ""},
        {48, false, false, Socket::Done, ""}, // exactly 16 + 32, then nothing more yet
        // Replies ending on a full chunk of a blocking socket: no wait for more.
        {16, false, true, Socket::Done, ""},
        {48, false, true, Socket::Done, ""},
        {112, false, true, Socket::Done, ""},
        {4080, false, true, Socket::Done, ""},
    };
    // Each case gets a fresh pair and its own watchdog, so one stuck case cannot affect the next.
    for (const Case& c : cases) {
        SocketTcp peer, server;
        connectPair(peer, server);
        // Should a receive wait for bytes that never come, the peer hangs up
        // after a while, which fails the case instead of hanging the test.
        std::mutex lock;
        // done is set under the mutex, so the watchdog cannot miss it between checking it and
        // starting its wait.
        std::condition_variable doneSignal;
        bool done = false;
        // Waits up to 3 s for finish; if it doesn't come, closes the peer so a blocking receive
        // gets its end of stream.
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> guard(lock);
            if (!doneSignal.wait_for(guard, std::chrono::seconds(3), [&] { return done; }))
                peer.close();
        });
        const auto finish = [&] {
            {
                std::lock_guard<std::mutex> guard(lock);
                done = true;
            }
            doneSignal.notify_one();
            // Joins before the case ends, since the watchdog refers to peer, which is destroyed at
            // the end of the iteration.
            watchdog.join();
        };
        std::string bytes(c.bytes, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        if (!bytes.empty())
            sendRaw(peer, bytes);
        if (c.closeAfter)
            peer.close();
        // Waits until the bytes or the close have arrived before the receive, then sets the case's
        // blocking mode.
        ASSERT_TRUE(readable(server));
        server.setBlocking(c.blocking);
        amb::StreamData in = streamOf("previous contents");
        // Moves the cursor to 3 so the checks below can show that receive replaces the contents
        // without moving the cursor.
        in.seek(3, amb::StreamData::Begin);
        // The message column is what receive prints to standard output, captured here.
        testing::internal::CaptureStdout();
        EXPECT_EQ(server.receive(in), c.status) << c.bytes;
        finish();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.bytes;
        // For the zero-byte case this expects an empty stream, so the old contents are cleared
        // even on Disconnected.
        EXPECT_TRUE(streamText(in) == bytes) << c.bytes;
        if (!bytes.empty()) {
            EXPECT_EQ(in.tell(), 3u) << c.bytes; // the cursor is not moved
        }
    }
    // A socket never connected returns Error on a stream receive.
    SocketTcp never;
    amb::StreamData in;
    EXPECT_EQ(never.receive(in), Socket::Error);
}

TEST(SocketTcpRaw, StreamReceiveTakesAtMostItsCap)
{
    SocketTcp peer, server;
    connectPair(peer, server);
    // Four full caps plus 7 bytes, so at least one receive has more waiting than a cap.
    std::string bytes(4 * SocketTcp::MaxRawSize + 7, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    std::atomic<bool> sent = false;
    // Sends from a thread, because a blocking send larger than the buffers waits for the reader
    // below.
    std::thread sender([&] {
        sendRaw(peer, bytes);
        sent = true;
    });
    ASSERT_TRUE(readable(server));
    // More than a cap must be waiting: the whole message once sent (the loopback buffers hold it),
    // or what the buffers took if they cannot.
    for (const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !sent && std::chrono::steady_clock::now() < limit;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string got;
    std::size_t largest = 0;
    // Captures standard output only to keep receive's messages out of the test log; the text is
    // thrown away after the loop.
    testing::internal::CaptureStdout();
    while (got.size() < bytes.size()) {
        amb::StreamData in;
        if (server.receive(in) != Socket::Done)
            break;
        // The largest piece must equal MaxRawSize exactly: never more, and reached at least once.
        largest = std::max<std::size_t>(largest, in.size());
        got += streamText(in);
    }
    testing::internal::GetCapturedStdout();
    sender.join();
    EXPECT_EQ(largest, SocketTcp::MaxRawSize);
    EXPECT_TRUE(got == bytes);
}

TEST(SocketTcpRaw, NonBlockingSendFinishesAStartedMessage)
{
    // More than the socket buffers hold: the send is cut by the kernel, and
    // must still deliver every byte once, in order.
    SocketTcp sender, receiver;
    connectPair(sender, receiver);
    sender.setBlocking(false);
    // 8 MiB with the pattern i ^ (i >> 8), so bytes that are lost or duplicated break the
    // comparison.
    std::string bytes(8 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i ^ (i >> 8));
    std::string got;
    // The reader drains at the same time. The non-blocking send returns Done only after all 8 MiB
    // have gone, so it must carry on after the kernel takes only part of the message.
    std::thread reader([&] { got = receiveRawExactly(receiver, bytes.size()); });
    EXPECT_EQ(sender.send(bytes.data(), static_cast<std::uint32_t>(bytes.size())), Socket::Done);
    reader.join();
    EXPECT_TRUE(got == bytes);
}

TEST(SocketUdp, StreamOptionIsRequestedToo)
{
    // Both options are asked of every socket; datagram sockets refuse TCP_NODELAY.
    amb::SocketUdp udp;
    testing::internal::CaptureStderr();
    // create asks for both options. The stream option's refusal is printed, but the socket is
    // still made, valid and blocking.
    udp.create();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to set socket option : TCP_NODELAY\n");
    EXPECT_TRUE(udp.valid());
    EXPECT_TRUE(udp.isBlocking());
}
