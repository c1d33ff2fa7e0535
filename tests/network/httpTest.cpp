// HTTP client against Debian's python3 http.server (files the test writes) and
// against a tiny in-process server that sends chosen replies.
#include "netTestUtil.h"

#include "network/http.h"
#include "network/socketSelector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using amb::Http;
using amb::Socket;
using amb::SocketTcp;
using Fields = std::map<std::string, std::string>;

namespace {

// Copies the body bytes into a string, so EXPECT_EQ compares and prints the reply as text.
std::string bodyText(const Http::Response& r) { return std::string(r.body.begin(), r.body.end()); }

// The request's text up to its blank line (or the client's hang-up).
std::string readRequest(SocketTcp& connection)
{
    std::string request;
    char chunk[1024];
    std::uint32_t got = 0;
    // Reading stops at the first of three events: the blank line ending the header shows up, 64
    // KiB have piled up, or receive stops returning Done because the client hung up or failed.
    // Bytes that arrived after the blank line in the same chunk stay in the result.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 &&
        connection.receive(chunk, sizeof chunk, got) == Socket::Done)
        request.append(chunk, got);
    return request;
}

// Accepts one connection, records the request, sends the reply pieces one by
// one and closes. Waits at most ten seconds for the client.
class TinyServer {
public:
    explicit TinyServer(std::vector<std::string> pieces) : m_pieces(std::move(pieces))
    {
        // The port is taken before the thread starts, so port() is ready as soon as the
        // constructor returns.
        m_port = m_listener.open();
        // The thread starts last so that run() only ever sees an opened listener and a filled
        // m_pieces.
        m_thread = std::thread([this] { run(); });
    }
    ~TinyServer()
    {
        // If no client ever connects, this waits out the ten-second accept wait in run().
        if (m_thread.joinable())
            m_thread.join();
    }
    std::uint16_t port() const { return m_port; }
    std::string request()
    {
        // Joining first makes the read of m_request come after run() wrote it. The cost is that
        // this blocks until every piece has been sent and the connection closed, so call it only
        // after the client's request has returned.
        if (m_thread.joinable())
            m_thread.join();
        return m_request;
    }

private:
    void run()
    {
        amb::SocketSelector selector;
        selector.add(m_listener);
        // On a timeout run() returns at once, leaving m_request empty and sending nothing.
        if (!selector.wait(10000000))
            return;
        SocketTcp connection;
        if (m_listener.accept(connection) != Socket::Done)
            return;
        // The whole request is read before any reply goes out, so the client can never get its
        // answer while it is still sending.
        m_request = readRequest(connection);
        for (const std::string& piece : m_pieces) {
            // Send failures are ignored; a client that hung up early just makes the remaining
            // sends fail.
            connection.send(piece.data(), static_cast<std::uint32_t>(piece.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // lets pieces arrive apart
        }
        // Closing ends the reply. Replies without Content-Length depend on this to mark where
        // their body stops.
        connection.close();
    }

    nettest::Listener m_listener;
    std::uint16_t m_port = 0;
    std::vector<std::string> m_pieces;
    std::string m_request;
    std::thread m_thread;
};

// True when a client connected to the listener within a short while.
bool anyoneConnected(nettest::Listener& listener)
{
    amb::SocketSelector selector;
    selector.add(listener);
    // Waits 100000 microseconds. Any connection attempt made earlier still sits in the listener's
    // backlog and makes it readable, so a false result shows no attempt reached it at all.
    return selector.wait(100000);
}

// What `fetch` (given the port) answers while a server thread answers one connection with `serve`;
// the server waits ten seconds at most for the connection.
template <typename Fetch> auto servedBy(const std::function<void(SocketTcp&)>& serve, const Fetch& fetch)
{
    nettest::Listener listener;
    const std::uint16_t port = listener.open();
    // EXPECT rather than ASSERT because ASSERT_ macros only compile in functions returning void,
    // and this one returns the fetch result.
    EXPECT_NE(port, 0);
    // The thread captures the listener and serve by reference. That is safe only because the join
    // below comes before both go out of scope.
    std::thread server([&] {
        amb::SocketSelector selector;
        selector.add(listener);
        SocketTcp connection;
        // When the client never connects within ten seconds, serve is not called and the thread
        // simply ends.
        if (selector.wait(10000000) && listener.accept(connection) == Socket::Done)
            serve(connection);
    });
    // The fetch runs on the calling thread while the server thread answers. The server's
    // connection is destroyed when the thread's lambda returns.
    auto result = fetch(port);
    server.join();
    return result;
}

using Configure = std::function<void(Http&)>;

// A client's GET of "/" from a server thread that answers with `serve`; the
// client is set up by `configure` when one is given.
Http::Response getServedBy(const std::function<void(SocketTcp&)>& serve, const Configure& configure = {})
{
    // An empty configure (the default) is skipped, so the client keeps its default limits.
    return servedBy(serve, [&](std::uint16_t port) {
        Http client("127.0.0.1", port);
        if (configure)
            configure(client);
        Http::Request request;
        request.uri = "/";
        return client.get(request);
    });
}

// One way of fetching "/" from 127.0.0.1 with a client set up by `configure`: get() or one of the
// download forms. True when anything came back.
struct Fetch {
    const char* name;
    // Returns true when the fetch brought anything back. Each form decides that for itself, as the
    // entries below show.
    std::function<bool(std::uint16_t port, const Configure& configure)> run;
};

std::string rootUrl(std::uint16_t port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

const std::vector<Fetch>& everyFetch()
{
    // Built once on first use and shared by every test that loops over the forms.
    static const std::vector<Fetch> fetches = {
        {"get",
            [](std::uint16_t port, const Configure& configure) {
                Http client("127.0.0.1", port);
                // Called without an emptiness check, unlike in getServedBy, so callers of run must
                // always pass a configure.
                configure(client);
                Http::Request request;
                request.uri = "/";
                const Http::Response response = client.get(request);
                // Any sign of a reply counts, including an error status or headers with no body.
                return response.status != 0 || !response.headers.empty() || !response.body.empty();
            }},
        {"download into memory",
            [](std::uint16_t port, const Configure& configure) {
                // Default-constructed: host and port come from the URL given to download.
                Http client;
                configure(client);
                std::vector<char> out;
                return client.download(rootUrl(port), out);
            }},
        {"download into a file",
            [](std::uint16_t port, const Configure& configure) {
                Http client;
                configure(client);
                // The temporary directory is removed when this lambda returns, after download has
                // finished with the file.
                nettest::TempDir dir;
                return client.download(rootUrl(port), dir.path("saved"));
            }},
        {"download into a string",
            [](std::uint16_t port, const Configure& configure) {
                Http client;
                configure(client);
                // The string form has no success flag, so an empty string stands for failure.
                return !client.download(rootUrl(port)).empty();
            }},
    };
    return fetches;
}

} // namespace

TEST(HttpTinyServer, RequestTextHasFieldsHostAndCookies)
{
    // No Content-Length is sent, so the body "fine" ends when the server closes the connection.
    TinyServer server({"HTTP/1.0 200 OK\r\n\r\nfine"});
    Http client("127.0.0.1", server.port());
    Http::Request request;
    request.uri = "/x";
    request.headers["Accept"] = "text/html";
    request.cookies["b"] = "2";
    // Inserted in reverse order; the expected request below lists them as a=1;b=2.
    request.cookies["a"] = "1";
    Http::Response response = client.get(request);
    // The expected text fixes the layout: no space after each colon, the request's fields first,
    // then Host without a port, then one Cookie field joining the pairs with ';'.
    EXPECT_EQ(server.request(), "GET /x HTTP/1.0\r\nAccept:text/html\r\nHost:127.0.0.1\r\nCookie:a=1;b=2\r\n\r\n");
    EXPECT_EQ(bodyText(response), "fine");
    EXPECT_TRUE(response.headers.empty()); // the status line gives the status only
    EXPECT_EQ(response.status, 200);
}

TEST(HttpTinyServer, ReplyHeaderAndBodyCases)
{
    // This value alone is MaxHeaderSize bytes long, so its line is over the limit even before the
    // field name is counted.
    const std::string longField(Http::MaxHeaderSize, 'a');
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        Fields headers;
        Fields cookies;
        std::string body;
    } cases[] = {
        {"plain", {"HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nBODY"}, {{"Content-Length", "4"}}, {}, "BODY"},
        {"bare LF lines", {"HTTP/1.0 200 OK\nX-A: 1\n\nBODY"}, {{"X-A", "1"}}, {}, "BODY"},
        {"spaces around name and value", {"HTTP/1.0 200 OK\r\n Content-Type :  text/plain \r\n\r\nok"},
            {{"Content-Type", "text/plain"}}, {}, "ok"},
        {"Cookie field fills the cookies", {"HTTP/1.0 200 OK\r\nCookie: x=1; y = 2 ;x=3\r\nSet-Cookie: s=9\r\n\r\n"},
            {{"Set-Cookie", "s=9"}}, {{"x", "3"}, {"y", "2"}}, ""},
        {"value holding colons", {"HTTP/1.0 200 OK\r\nLocation: http://h:1/p\r\n\r\n"}, {{"Location", "http://h:1/p"}},
            {}, ""},
        {"cut short in the header", {"HTTP/1.0 200 OK\r\nA: b\r\nB: c"}, {{"A", "b"}}, {}, ""},
        {"split everywhere", {"HTTP/1.0 200 OK\r", "\nX: y\r\n\r", "\nab", "cd", "e", "f"}, {{"X", "y"}}, {}, "abcdef"},
        {"blank lines inside the body", {"HTTP/1.0 200 OK\r\n\r\n\r\n\r\nz"}, {}, {}, "\r\n\r\nz"},
        {"header beyond the limit", {"HTTP/1.0 200 OK\r\nX: " + longField + "\r\n\r\nbody"}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        // A fresh server for each case. Its destructor joins the thread at the end of the
        // iteration, before the next server opens.
        TinyServer server(c.pieces);
        Http client("127.0.0.1", server.port());
        Http::Request request;
        request.uri = "/";
        Http::Response response = client.get(request);
        EXPECT_EQ(response.headers, c.headers) << c.name;
        EXPECT_EQ(response.cookies, c.cookies) << c.name;
        EXPECT_EQ(bodyText(response), c.body) << c.name;
    }
}

TEST(HttpTinyServer, LineBreaksInTheRequestAreRefused)
{
    // This listener is opened but never accepted on. It only serves to show that no refused
    // request tried to connect.
    nettest::Listener listener;
    std::uint16_t port = listener.open();
    ASSERT_NE(port, 0);
    Http client("127.0.0.1", port);
    struct Case {
        const char* name;
        Http::Request request;
    } cases[] = {
        {"target", {{}, {}, "/a HTTP/1.0\r\nX-Injected: 1\r\n\r\nGET /b"}},
        {"field value", {{{"Accept", "a\r\nX-Injected: 1"}}, {}, "/"}},
        {"field name", {{{"X\nY", "1"}}, {}, "/"}},
        {"cookie", {{}, {{"a", "1\r\nX-Injected: 1"}}, "/"}},
        {"host", {{{"Host", "h\n"}}, {}, "/"}},
    };
    for (const Case& c : cases) {
        // A CR or LF anywhere in the target, a field name or value, a cookie or Host makes get()
        // return an empty response.
        Http::Response response = client.get(c.request);
        EXPECT_TRUE(response.headers.empty() && response.body.empty()) << c.name;
    }
    // Preset to one byte, so the check below can show that a refused download leaves the vector as
    // it was.
    std::vector<char> out{'k'};
    EXPECT_FALSE(client.download("http://127.0.0.1:" + std::to_string(port) + "/a\r\nX: 1", out));
    // Checked after all the refused attempts, so it covers all of them together.
    EXPECT_FALSE(anyoneConnected(listener));
    EXPECT_EQ(out, std::vector<char>{'k'});
}

TEST(HttpTinyServer, UrlForms)
{
    {
        // Without a path the root is asked for; the host field keeps the port.
        TinyServer server({"HTTP/1.0 200 OK\r\n\r\nroot"});
        // The authority includes the port, and the Host field is expected to carry it unchanged.
        const std::string authority = "127.0.0.1:" + std::to_string(server.port());
        Http client;
        EXPECT_EQ(client.download("http://" + authority), "root");
        EXPECT_EQ(server.request(), "GET / HTTP/1.0\r\nHost:" + authority + "\r\n\r\n");
    }
    {
        TinyServer server({"HTTP/1.0 200 OK\r\n\r\nno scheme"});
        Http client;
        EXPECT_EQ(client.download("127.0.0.1:" + std::to_string(server.port()) + "/a/b?c=d"), "no scheme");
        // Only the first 25 characters are compared, because the Host field with the port follows.
        // The query string stays in the target as given.
        EXPECT_EQ(server.request().substr(0, 25), "GET /a/b?c=d HTTP/1.0\r\nHo");
    }

    nettest::Listener listener;
    const std::string port = std::to_string(listener.open());
    Http client;
    std::vector<char> out;
    // Every entry is refused before a connection is made: https, a port of 0, above 65535, with a
    // letter, or empty, and an empty host.
    const std::string refused[] = {
        "https://127.0.0.1:" + port + "/", // no TLS: never sent in the clear
        "http://127.0.0.1:0/",
        "http://127.0.0.1:99999/",
        "http://127.0.0.1:8a/",
        "http://127.0.0.1:/",
        "http://:" + port + "/",
    };
    for (const std::string& url : refused)
        EXPECT_FALSE(client.download(url, out)) << url;
    // Checked after all the refused URLs, so none of them reached the listener.
    EXPECT_FALSE(anyoneConnected(listener));
    EXPECT_TRUE(out.empty());
}

TEST(HttpTinyServer, FailuresGiveEmptyResults)
{
    // A port that nothing listens on, so the connection is refused.
    const std::uint16_t closedPort = nettest::freePort();
    Http client("127.0.0.1", closedPort);
    Http::Request request;
    request.uri = "/";
    Http::Response response = client.get(request);
    EXPECT_TRUE(response.headers.empty() && response.cookies.empty() && response.body.empty());

    std::vector<char> out{'k'};
    EXPECT_FALSE(client.download("http://127.0.0.1:" + std::to_string(closedPort) + "/", out));
    // On a failed connection the caller's vector keeps its previous contents.
    EXPECT_EQ(out, std::vector<char>{'k'}); // unchanged

    {
        // A reply without a body is no download.
        TinyServer server({"HTTP/1.0 204 No Content\r\n\r\n"});
        // A status with no body counts as no download, so the string form returns empty.
        EXPECT_EQ(client.download("http://127.0.0.1:" + std::to_string(server.port()) + "/"), "");
    }
    {
        TinyServer server({"HTTP/1.0 200 OK\r\n\r\ndata"});
        // The reply is fine, but the target directory does not exist, so saving fails and the
        // result is false.
        EXPECT_FALSE(client.download(
            "http://127.0.0.1:" + std::to_string(server.port()) + "/", std::string("/nonexistent-directory/file")));
    }
}

TEST(HttpTinyServer, ErrorPagesAndCutRepliesAreNoDownload)
{
    // whole says whether the reply is complete. When it is, get() keeps the status and body even
    // for errors; when it is not, get() gives status 0 and an empty body.
    struct Case {
        const char* name;
        std::string reply;
        int status;
        bool whole;
    } cases[] = {
        {"not found", "HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nno page\r\n", 404, true},
        {"server error", "HTTP/1.1 500 Internal Server Error\r\n\r\noops", 500, true},
        {"no status line", "Content-Length: 2\r\n\r\nhi", 0, true},
        {"cut before its length", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly part", 200, false},
    };
    nettest::TempDir dir;
    for (const Case& c : cases) {
        {
            TinyServer server({c.reply});
            Http client("127.0.0.1", server.port());
            Http::Request request;
            request.uri = "/";
            const Http::Response response = client.get(request);
            EXPECT_EQ(response.status, c.whole ? c.status : 0) << c.name;
            EXPECT_EQ(response.body.empty(), !c.whole) << c.name;
        }
        TinyServer server({c.reply});
        const std::string path = dir.path("saved");
        // Every case, whether an error status, no status line or a cut body, must make the file
        // download fail.
        EXPECT_FALSE(Http().download("http://127.0.0.1:" + std::to_string(server.port()) + "/", path)) << c.name;
        // The same path is reused for every case, so this also shows that no earlier case left a
        // file behind.
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    }
}

// Sends one byte at a time with a pause after each, until the reply is out or
// the client hangs up.
void trickle(SocketTcp& connection, const std::string& reply, std::chrono::milliseconds pause)
{
    for (char c : reply) {
        // One byte per send. A failed send, such as after the client hangs up, stops the trickle
        // early.
        if (connection.send(&c, 1) != Socket::Done)
            break;
        std::this_thread::sleep_for(pause);
    }
}

// A download keeps every limit of the client it is called on, as get() does.
TEST(HttpTinyServer, ATrickleBelowTheMinimumRateIsGivenUp)
{
    // Each fetch form goes through the same slow server, to show that download keeps the client's
    // limits just as get() does.
    for (const Fetch& fetch : everyFetch()) {
        const auto start = std::chrono::steady_clock::now();
        const bool fetched = servedBy(
            [](SocketTcp& connection) {
                readRequest(connection);
                // At most 50 bytes a second, ten seconds in all: never silent for long.
                trickle(connection, "HTTP/1.0 200 OK\r\n\r\n" + std::string(500, 'z'), std::chrono::milliseconds(20));
            },
            [&](std::uint16_t port) {
                return fetch.run(port, [](Http& client) {
                    client.setTimeouts(1000, 5000);
                    client.setMinimumRate(1000, 300);
                });
            });
        // The five-second bound is far below the 10.4 s the trickle needs, so only an early
        // give-up passes. The time includes the join, which waits for the trickle's next send to
        // fail after the client hangs up.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << fetch.name;
        EXPECT_FALSE(fetched) << fetch.name;
    }
}

// Takes the request, then says nothing and holds the connection open until the client hangs up
// (or ten seconds pass).
void staySilent(SocketTcp& connection)
{
    // Whatever the request says is ignored; only the silence that follows matters.
    readRequest(connection);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char chunk[256];
    std::uint32_t got = 0;
    while (std::chrono::steady_clock::now() < end) {
        amb::SocketSelector selector;
        selector.add(connection);
        // Polls every 100000 microseconds. Data from the client is read and thrown away; a receive
        // that is not Done means the client closed, and the function returns so the thread ends
        // promptly.
        if (selector.wait(100000) && connection.receive(chunk, sizeof chunk, got) != Socket::Done)
            return;
    }
}

TEST(HttpTinyServer, ASilentServerIsGivenUpAfterTheIdleTimeOut)
{
    for (const Fetch& fetch : everyFetch()) {
        const auto start = std::chrono::steady_clock::now();
        const bool fetched = servedBy(staySilent, [&](std::uint16_t port) {
            return fetch.run(port, [](Http& client) {
                client.setTimeouts(1000, 300);
                // The rate limit is set to zeros, so the give-up being measured comes from the
                // time-outs.
                client.setMinimumRate(0, 0);
            });
        });
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(fetched) << fetch.name;
        // At least 300 ms shows the client waited the 300 set above before quitting. Under five
        // seconds shows it did not wait for the server's ten seconds.
        EXPECT_GE(took, std::chrono::milliseconds(300)) << fetch.name;
        EXPECT_LT(took, std::chrono::seconds(5)) << fetch.name;
    }
}

// A reply that comes in small pieces over more than the idle time-out in all,
// without ever pausing that long, arrives whole: the time-out is not a cap on
// the whole reply.
TEST(HttpTinyServer, ASlowSteadyReplyLongerThanTheIdleTimeOutCompletes)
{
    const struct {
        const char* name;
        std::function<void(Http&)> configure;
    } settings[] = {
        {"idle time-out", [](Http& client) { client.setTimeouts(1000, 1000); }},
        {"idle time-out and minimum rate",
            [](Http& client) {
                client.setTimeouts(1000, 1000);
                // The second setting adds a rate limit, which the steady 2000 bytes a second must
                // also satisfy.
                client.setMinimumRate(100, 400);
            }},
    };
    std::string body;
    // 30 lines of 99 letters plus '\n' make 3000 bytes, an exact multiple of 100, so the 100-byte
    // sends below never run past the end of the body.
    for (int i = 0; i < 30; ++i)
        body += std::string(99, static_cast<char>('a' + i % 26)) + "\n";
    for (const auto& setting : settings) {
        const auto start = std::chrono::steady_clock::now();
        const Http::Response response = getServedBy(
            [&](SocketTcp& connection) {
                const std::string header =
                    "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
                connection.send(header.data(), static_cast<std::uint32_t>(header.size()));
                // A 100-byte piece every 50 ms: 1.5 s at least.
                for (std::size_t at = 0; at < body.size(); at += 100) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    // The first piece also waits 50 ms, so no pause between header and body is
                    // longer than the others.
                    if (connection.send(body.data() + at, 100) != Socket::Done)
                        break;
                }
            },
            setting.configure);
        // Longer than 1000 ms shows the reply as a whole outlasted the 1000 set in setTimeouts,
        // yet it still arrived.
        EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000)) << setting.name;
        EXPECT_EQ(response.status, 200) << setting.name;
        EXPECT_EQ(bodyText(response), body) << setting.name;
    }
}

TEST(HttpTinyServer, EndlessReplyStopsAtTheLimit)
{
    const Http::Response response = getServedBy([](SocketTcp& connection) {
        const std::string header = "HTTP/1.0 200 OK\r\n\r\n";
        connection.send(header.data(), static_cast<std::uint32_t>(header.size()));
        // Sends until the client hangs up, bounded well past the limit.
        const std::string block(64 * 1024, 'z');
        // Stops after twice MaxReplySize in 64 KiB blocks, or sooner when a send fails because the
        // client gave up.
        for (std::size_t sent = 0; sent < 2 * Http::MaxReplySize; sent += block.size())
            if (connection.send(block.data(), static_cast<std::uint32_t>(block.size())) != Socket::Done)
                break;
    });
    // Once the reply passes the limit, nothing is returned, not even the headers that came before
    // it.
    EXPECT_TRUE(response.headers.empty() && response.body.empty());
}

class HttpFileServer : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The suite's files, server and port live in static members, created once for every test
        // in HttpFileServer.
        s_dir = std::make_unique<nettest::TempDir>();
        // 27 bytes, which is the Content-Length the small-file test expects.
        nettest::writeFile(s_dir->path("small.txt"), "Hello from the file server\n");
        s_large.resize(5 * 1024 * 1024 + 123);
        for (std::size_t i = 0; i < s_large.size(); ++i)
            s_large[i] = static_cast<char>((i * 131) ^ (i >> 11));
        nettest::writeFile(s_dir->path("large.bin"), s_large);
        // Port 0 lets the system pick a free port, which is then read back from the server's
        // startup line. -u turns off Python's output buffering so that line arrives without delay.
        s_server = std::make_unique<nettest::ServerProcess>(
            std::vector<std::string>{"/usr/bin/python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                "--directory", s_dir->path()},
            110, s_dir->path("server.log"));
        // "Serving HTTP on 127.0.0.1 port N (...)"
        std::string line = s_server->waitForLine("Serving HTTP on", 20);
        std::size_t at = line.find(" port ");
        if (at != std::string::npos)
            s_port = static_cast<std::uint16_t>(std::stoi(line.substr(at + 6)));
    }
    static void TearDownTestSuite()
    {
        // Released in reverse order of creation: the server object goes before the directory it
        // serves.
        s_server.reset();
        s_dir.reset();
    }
    // ASSERT in SetUp ends each test here when the server did not start.
    void SetUp() override { ASSERT_NE(s_port, 0) << "python3 http.server did not start"; }

    static std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(s_port) + path; }

    static inline std::unique_ptr<nettest::TempDir> s_dir;
    static inline std::unique_ptr<nettest::ServerProcess> s_server;
    static inline std::uint16_t s_port = 0;
    static inline std::string s_large;
};

TEST_F(HttpFileServer, SmallFileThroughEveryDownloadForm)
{
    Http client("127.0.0.1", s_port);
    Http::Request request;
    request.uri = "/small.txt";
    Http::Response response = client.get(request);
    EXPECT_EQ(bodyText(response), "Hello from the file server\n");
    // ASSERT first because at() throws when the field is missing.
    ASSERT_TRUE(response.headers.count("Content-Length"));
    EXPECT_EQ(response.headers.at("Content-Length"), "27");
    // Server comes from http.server, so this shows the reply's fields reach headers as well.
    EXPECT_TRUE(response.headers.count("Server"));

    std::vector<char> bytes;
    ASSERT_TRUE(client.download(url("/small.txt"), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Hello from the file server\n");
    EXPECT_EQ(client.download(url("/small.txt")), "Hello from the file server\n");
    // Saved into the served directory, which TearDownTestSuite removes with the rest.
    const std::string saved = s_dir->path("saved.txt");
    ASSERT_TRUE(client.download(url("/small.txt"), saved));
    EXPECT_EQ(nettest::readFile(saved), "Hello from the file server\n");
}

TEST_F(HttpFileServer, LargeFileAcrossManyReads)
{
    Http client("127.0.0.1", s_port);
    Http::Request request;
    request.uri = "/large.bin";
    Http::Response response = client.get(request);
    // operator[] inserts an empty value when the field is missing, so a missing field fails the
    // comparison instead of throwing.
    EXPECT_EQ(response.headers["Content-Length"], std::to_string(s_large.size()));
    // ASSERT on the size first, so a wrong length stops here before the content check.
    ASSERT_EQ(response.body.size(), s_large.size());
    // EXPECT_TRUE on == rather than EXPECT_EQ, so a failure does not print two 5 MiB strings.
    EXPECT_TRUE(bodyText(response) == s_large);

    const std::string saved = s_dir->path("large.copy");
    ASSERT_TRUE(client.download(url("/large.bin"), saved));
    // The copy is read back and compared whole against the source bytes.
    EXPECT_TRUE(nettest::readFile(saved) == s_large);
}
