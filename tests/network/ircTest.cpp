// IRC client: message parsing on chosen data, its exchanges with a scripted
// peer, and a session of two clients on a real ngircd the test starts.
#include "netTestUtil.h"

#include "network/irc.h"
#include "network/socketSelector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>

using amb::Irc;
using amb::Socket;
using amb::SocketTcp;
using nettest::loopback;

namespace {

void load(Irc& irc, const std::string& data)
{
    // The buffer holds BufferSize bytes plus a terminator; longer data would overflow it.
    ASSERT_LE(data.size(), Irc::BufferSize);
    // Writes straight into the client's public buffer fields, so parseMessage can be tested on
    // chosen bytes without a socket.
    std::memcpy(irc.buffer, data.data(), data.size());
    irc.received = static_cast<std::uint32_t>(data.size());
    irc.buffer[irc.received] = '\0';
    irc.cursor = 0;
    // cursor 0 and more false give a fresh parse state, as if the data had just been received.
    irc.more = false;
}

bool readable(Socket& s, long microseconds = 10000000)
{
    amb::SocketSelector selector;
    selector.add(s);
    // Defaults to ten seconds. isReady is checked too, because wait only says that some socket in
    // the selector is ready.
    return selector.wait(microseconds) && selector.isReady(s);
}

std::string receiveUntil(SocketTcp& s, const std::string& end)
{
    std::string out;
    char chunk[512];
    std::uint32_t got = 0;
    // Ends when the marker is seen, when nothing arrives within ten seconds, or when receive
    // fails. Bytes after the marker in the same chunk stay in the result.
    while (out.find(end) == std::string::npos && readable(s) && s.receive(chunk, sizeof chunk, got) == Socket::Done)
        out.append(chunk, got);
    return out;
}

void sendText(SocketTcp& s, const std::string& text)
{
    ASSERT_EQ(s.send(text.data(), static_cast<std::uint32_t>(text.size())), Socket::Done);
}

// A client connected to a scripted peer (`peer` is the server side).
struct Scripted {
    nettest::Listener listener;
    Irc irc;
    SocketTcp peer;
    explicit Scripted(bool autoPong = true)
    {
        std::uint16_t port = listener.open();
        // connect can finish before accept is called, because the listener already queues the
        // connection; accept then takes it as the peer.
        irc.connect(loopback(), port, autoPong);
        listener.accept(peer);
    }
};

} // namespace

TEST(IrcParse, MessageTypesSendersAndTexts)
{
    struct Case {
        const char* data;
        Irc::MessageType type;
        const char* sender;
        const char* text;
    } cases[] = {
        {":bob!bob@host PRIVMSG #room :hi there\r\n", Irc::ChannelMessage, "bob", "hi there\r"},
        {":bob!bob@host PRIVMSG alice :hi there\r\n", Irc::PrivateMessage, "bob", "hi there\r"},
        {":irc.test 001 alice :Welcome\r\n", Irc::Other, "", "Welcome\r"},
        {":bob!bob@host JOIN :#room\r\n", Irc::Join, "bob", "#room\r"},
        {":bob!bob@host JOIN #room\r\n", Irc::Join, "bob", "#room\r"}, // no trailing part
        {":bob!bob@host NICK :robert\r\n", Irc::Nick, "bob", "robert\r"},
        {":bob!bob@host PART #room :bye: now\r\n", Irc::Other, "bob", "bye: now\r"},
        {":bob!bob@2001:db8::1 PRIVMSG #room :v6\r\n", Irc::ChannelMessage, "bob", "v6\r"},
        {":bob!bob@host PRIVMSG #room :no line end", Irc::ChannelMessage, "bob", "no line end"},
    };
    for (const Case& c : cases) {
        Irc irc;
        load(irc, c.data);
        // false because the data holds a single message; parseMessage returns true only while more
        // data follows in the buffer.
        EXPECT_FALSE(irc.parseMessage()) << c.data;
        EXPECT_EQ(irc.type, c.type) << c.data;
        EXPECT_EQ(irc.sender, c.sender) << c.data;
        EXPECT_EQ(irc.text, c.text) << c.data;
        // Parsing consumed every received byte.
        EXPECT_EQ(irc.cursor, irc.received) << c.data;
    }
}

TEST(IrcParse, EachLineIsItsOwnMessage)
{
    Irc irc;
    // A line without a trailing part does not reach into the next one, and a
    // line without a prefix does not hide the ones after it.
    load(irc,
        ":srv MODE #room +nt\r\nNOTICE AUTH :*** hello\r\nPING :tok\r\n"
        ":bob!b@h PRIVMSG #room :next\r\n");
    EXPECT_TRUE(irc.parseMessage());
    EXPECT_EQ(irc.type, Irc::Other);
    EXPECT_EQ(irc.text, "+nt\r");
    EXPECT_TRUE(irc.parseMessage());
    EXPECT_EQ(irc.type, Irc::Other);
    EXPECT_EQ(irc.text, "+nt\r"); // a line without prefix changes neither sender nor text
    EXPECT_TRUE(irc.parseMessage());
    EXPECT_EQ(irc.type, Irc::Ping);
    // pingText drops the colon and the line end, unlike text.
    EXPECT_EQ(irc.pingText, "tok");
    // false on the last line, since nothing follows it.
    EXPECT_FALSE(irc.parseMessage());
    EXPECT_EQ(irc.type, Irc::ChannelMessage);
    EXPECT_EQ(irc.text, "next\r");
}

TEST(IrcParse, MalformedLinesEndSafely)
{
    const std::string malformed[] = {
        "",
        ":",
        ":\r\n",
        ":bob!",
        ":bob!u@h",
        ":bob!u@h PRIVMSG",
        ":bob!u@h PRIVMSG ",
        ":bob!u@h PRIVMSG #",
        ":bob!u@h  ",
        "PING",
        "PING\r\n",
        "PING :",
        "   ",
        std::string("\0\0:\0!\0", 6),
        "\n\n\n",
        ":x y :",
    };
    for (const std::string& data : malformed) {
        Irc irc;
        load(irc, data);
        int parses = 0;
        // The cap of ten calls stops the loop if parseMessage never moves past the data; the check
        // below fails in that case.
        while (irc.parseMessage() && parses < 10)
            ++parses;
        EXPECT_LT(parses, 10) << data;
        // However bad the input, the cursor never goes past the received bytes.
        EXPECT_LE(irc.cursor, irc.received) << data;
    }
    struct Ping {
        const char* data;
        const char* text;
    } pings[] = {{"PING :srv\r\n", "srv"}, {"PING srv\r\n", "srv"}, {"PING\r\n", ""}, {"PING :a b c\n", "a b c"}};
    for (const Ping& p : pings) {
        Irc irc;
        load(irc, p.data);
        irc.parseMessage();
        EXPECT_EQ(irc.type, Irc::Ping) << p.data;
        EXPECT_EQ(irc.pingText, p.text) << p.data;
    }
}

TEST(IrcScripted, AnswersPingThenReturnsTheNextMessage)
{
    Scripted s;
    // One send holds all three lines, so they arrive in a single read.
    sendText(s.peer, "PING :srv\r\n:bob!b@h PRIVMSG #room :hi there\r\n:bob!b@h PRIVMSG alice :psst\r\n");
    // With autoPong the PING is answered inside getMessage and skipped, so the first message
    // returned is the channel message. true means more is left in the buffer.
    EXPECT_TRUE(s.irc.getMessage());
    EXPECT_EQ(s.irc.type, Irc::ChannelMessage);
    EXPECT_EQ(s.irc.text, "hi there\r");
    EXPECT_FALSE(s.irc.getMessage()); // from the same read
    EXPECT_EQ(s.irc.type, Irc::PrivateMessage);
    // The reply repeats the token without the colon.
    EXPECT_EQ(receiveUntil(s.peer, "\r\n"), "PONG srv\r\n");
}

TEST(IrcScripted, WithoutAutoPongThePingIsReturned)
{
    Scripted s(false);
    sendText(s.peer, "PING :srv\r\n");
    // Without autoPong the PING is returned like any other message and nothing is sent on its own.
    EXPECT_FALSE(s.irc.getMessage());
    EXPECT_EQ(s.irc.type, Irc::Ping);
    EXPECT_EQ(s.irc.pingText, "srv");
    // pong sends the answer that autoPong would have sent.
    EXPECT_EQ(s.irc.pong(s.irc.pingText), Socket::Done);
    EXPECT_EQ(receiveUntil(s.peer, "\r\n"), "PONG srv\r\n");
}

TEST(IrcScripted, LineSplitAcrossReadsIsJoined)
{
    Scripted s;
    // bob's line is cut in the middle of its command, and the rest follows 50 ms later.
    sendText(s.peer, ":alice!a@h PRIVMSG #room :first\r\n:bob!b@h PRIV");
    std::thread rest([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sendText(s.peer, "MSG #room :second\r\n");
    });
    // Waiting for the first part to arrive makes getMessage start with the partial line already
    // read.
    ASSERT_TRUE(readable(s.irc.socket));
    s.irc.getMessage();
    EXPECT_EQ(s.irc.sender, "alice");
    // This call must read again to finish bob's line; the thread is joined only after it.
    s.irc.getMessage();
    rest.join();
    EXPECT_EQ(s.irc.type, Irc::ChannelMessage);
    EXPECT_EQ(s.irc.sender, "bob");
    EXPECT_EQ(s.irc.text, "second\r");
}

TEST(IrcScripted, FullReadIsTerminated)
{
    Scripted s;
    // 3000 bytes with no line end, more than the buffer holds. Closing right after lets the reads
    // further down end.
    sendText(s.peer, std::string(3000, 'x'));
    s.peer.close();
    ASSERT_TRUE(readable(s.irc.socket));
    // One receive fills the buffer exactly and writes the terminator in the extra byte after it.
    EXPECT_EQ(s.irc.receive(), Irc::BufferSize);
    EXPECT_EQ(s.irc.buffer[Irc::BufferSize], '\0');
    EXPECT_FALSE(s.irc.getMessage()); // the over-long line ends, then the rest arrives
    EXPECT_EQ(s.irc.received, 3000u - Irc::BufferSize);
    EXPECT_FALSE(s.irc.getMessage()); // closed: nothing more, no hang
    // After the close a read gives nothing, and getMessage returns with received at 0.
    EXPECT_EQ(s.irc.received, 0u);
}

TEST(IrcScripted, CommandLines)
{
    Scripted s;
    // One reply for each command that waits for one.
    sendText(s.peer,
        ":srv NOTICE a :1\r\n:srv NOTICE a :2\r\n:srv NOTICE a :3\r\n:srv NOTICE a :4\r\n"
        ":srv NOTICE a :5\r\n:srv NOTICE a :6\r\n");
    // Waiting until the notices have arrived means the replies are already there to be read.
    ASSERT_TRUE(readable(s.irc.socket));
    EXPECT_EQ(s.irc.pass("secret", false), Socket::Done);
    EXPECT_EQ(s.irc.nick("alice", false), Socket::Done);
    EXPECT_EQ(s.irc.user("alice", "host", "server", "Alice A", false), Socket::Done);
    EXPECT_EQ(s.irc.join("#room", "", false), Socket::Done);
    // Each of the four calls with false took one notice, so text holds the fourth.
    EXPECT_EQ(s.irc.text, "4\r");
    EXPECT_EQ(s.irc.command("WHO #room", true), Socket::Done); // takes 5, drops 6
    // After the call with true nothing is left buffered, and text holds the last notice.
    EXPECT_FALSE(s.irc.more);
    EXPECT_EQ(s.irc.text, "6\r");
    EXPECT_EQ(s.irc.privmsg("#room", ":hi all"), Socket::Done);
    EXPECT_EQ(s.irc.pong("token"), Socket::Done);
    EXPECT_EQ(s.irc.send("RAW"), Socket::Done);
    // The expected text fixes each line's form: USER puts ": " before the real name, JOIN with an
    // empty key keeps a trailing space, privmsg sends its text as given with its colon, and send
    // adds no line end, which is why the read stops at "RAW".
    EXPECT_EQ(receiveUntil(s.peer, "RAW"),
        "PASS secret\r\nNICK alice\r\nUSER alice host server : Alice A\r\n"
        "JOIN #room \r\nWHO #room\r\nPRIVMSG #room :hi all\r\nPONG token\r\nRAW");
}

TEST(IrcScripted, LineBreaksInCommandPartsAreRefused)
{
    Scripted s;
    EXPECT_EQ(s.irc.nick("bob\r\nQUIT", false), Socket::Error);
    EXPECT_EQ(s.irc.pass("pw\nQUIT", false), Socket::Error);
    EXPECT_EQ(s.irc.user("u", "h", "s", "real\r\nQUIT", false), Socket::Error);
    EXPECT_EQ(s.irc.join("#room", "key\rQUIT", false), Socket::Error);
    EXPECT_EQ(s.irc.privmsg("#room", ":hi\r\nQUIT :bye"), Socket::Error);
    EXPECT_EQ(s.irc.privmsg("#room\n", ":hi"), Socket::Error);
    // Built with an explicit length so that the NUL stays in; a NUL is refused like CR and LF.
    EXPECT_EQ(s.irc.command(std::string("WHO\0QUIT", 8), false), Socket::Error);
    EXPECT_EQ(s.irc.pong("x\r\nQUIT"), Socket::Error);
    EXPECT_EQ(s.irc.privmsg("#room", ":ok"), Socket::Done);
    // The first line the peer gets is the valid message, so none of the refused calls sent
    // anything.
    EXPECT_EQ(receiveUntil(s.peer, "\r\n"), "PRIVMSG #room :ok\r\n"); // nothing came before it
}

TEST(IrcScripted, ConnectFailures)
{
    Irc none;
    testing::internal::CaptureStderr();
    // A client built without address or port fails to connect and says so on stderr.
    EXPECT_FALSE(none.connect());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid address..\n");

    // A port nobody listens on, so the connection is refused with a different message.
    Irc refused(loopback(), nettest::freePort(), true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(refused.connect());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Connection impossible...\n");
}

class IrcServer : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<nettest::TempDir>();
        // ngircd started as root runs as "nobody", which writes the pid file.
        ::chmod(s_dir->path().c_str(), 0777);
        // The port is chosen first and written into the configuration, so the test knows where to
        // connect.
        std::uint16_t port = nettest::freePort();
        const std::string conf = s_dir->path("ngircd.conf");
        nettest::writeFile(conf,
            "[Global]\n"
            "Name = irc.test.local\n"
            "Info = test server\n"
            "Listen = 127.0.0.1\n"
            "Ports = " +
                std::to_string(port) +
                "\n"
                "PidFile = " +
                s_dir->path("ngircd.pid") +
                "\n"
                "MotdPhrase = test server\n"
                "[Options]\n"
                "Ident = no\n"
                "PAM = no\n"
                "DNS = no\n"
                "RequireAuthPing = yes\n");
        s_server = std::make_unique<nettest::ServerProcess>(
            std::vector<std::string>{"/usr/sbin/ngircd", "-n", "-f", conf}, 110, s_dir->path("ngircd.log"));
        // s_port stays 0 if the server never accepts, and SetUp then fails each test.
        if (nettest::waitUntilAccepting(port, 20))
            s_port = port;
    }
    static void TearDownTestSuite()
    {
        s_server.reset();
        s_dir.reset();
    }
    void SetUp() override { ASSERT_NE(s_port, 0) << "ngircd did not start"; }

    // Reads messages (at most 200, each within ten seconds) until one matches.
    static bool until(Irc& irc, const std::function<bool(const Irc&)>& match)
    {
        // Checks the current state first, so a message already parsed by an earlier call counts.
        if (match(irc))
            return true;
        for (int i = 0; i < 200; ++i) {
            // Reads only if messages are still buffered or the socket turns readable within ten
            // seconds; otherwise it gives up.
            if (!irc.more && !readable(irc.socket))
                return false;
            irc.getMessage();
            if (match(irc))
                return true;
        }
        return false;
    }

    static inline std::unique_ptr<nettest::TempDir> s_dir;
    static inline std::unique_ptr<nettest::ServerProcess> s_server;
    static inline std::uint16_t s_port = 0;
};

TEST_F(IrcServer, TwoClientsRegisterJoinAndTalk)
{
    auto welcomed = [](const Irc& i) { return i.text.find("Welcome") != std::string::npos; };

    // The server registers a client only once it answers its PING.
    Irc alice(loopback(), s_port, true);
    ASSERT_TRUE(alice.connect());
    // send adds no line end, so the command carries its own CRLF.
    ASSERT_EQ(alice.send("USER alice 0 * :Alice\r\n"), Socket::Done);
    ASSERT_EQ(alice.nick("alice", false), Socket::Done);
    ASSERT_TRUE(until(alice, welcomed));

    // autoPong off: the test has to catch the PING and answer it itself before bob is welcomed.
    Irc bob(loopback(), s_port, false);
    ASSERT_TRUE(bob.connect());
    ASSERT_EQ(bob.send("USER bob 0 * :Bob\r\n"), Socket::Done);
    ASSERT_EQ(bob.nick("bob", false), Socket::Done);
    ASSERT_TRUE(until(bob, [](const Irc& i) { return i.type == Irc::Ping; }));
    EXPECT_FALSE(bob.pingText.empty());
    ASSERT_EQ(bob.pong(bob.pingText), Socket::Done);
    ASSERT_TRUE(until(bob, welcomed));

    ASSERT_EQ(alice.join("#room", "", false), Socket::Done);
    // alice waits for the echo of her own JOIN before bob joins, so she is in the room when his
    // JOIN is sent out.
    ASSERT_TRUE(until(alice, [](const Irc& i) { return i.type == Irc::Join && i.sender == "alice"; }));
    ASSERT_EQ(bob.join("#room", "", false), Socket::Done);
    ASSERT_TRUE(until(bob, [](const Irc& i) { return i.type == Irc::Join && i.sender == "bob"; }));
    ASSERT_TRUE(until(alice, [](const Irc& i) { return i.type == Irc::Join && i.sender == "bob"; }));
    // Only the start is compared, because the text goes on with the '\r'.
    EXPECT_EQ(alice.text.substr(0, 5), "#room");

    ASSERT_EQ(bob.privmsg("#room", ":hello room"), Socket::Done);
    ASSERT_TRUE(until(alice, [](const Irc& i) { return i.type == Irc::ChannelMessage; }));
    EXPECT_EQ(alice.sender, "bob");
    EXPECT_EQ(alice.text, "hello room\r");

    // Sent to a nick instead of a channel, so bob gets it as a private message.
    ASSERT_EQ(alice.privmsg("bob", ":hi bob"), Socket::Done);
    ASSERT_TRUE(until(bob, [](const Irc& i) { return i.type == Irc::PrivateMessage; }));
    EXPECT_EQ(bob.sender, "alice");
    EXPECT_EQ(bob.text, "hi bob\r");
}
