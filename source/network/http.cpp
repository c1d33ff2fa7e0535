// HTTP/1.0 GET: request text, reply header parsing, URL downloads.
#include "network/http.h"

#include "network/socketSelector.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace amb {

namespace {

using FieldMap = std::map<std::string, std::string>;

// Builds an HTTP/1.0 GET request from a Request's URI, headers and cookies, sends it over a fresh
// connection, and reads the reply byte by byte into header lines up to the first blank line.
// Everything after that line is appended to the body until the server stops sending. Pace and
// readableBefore bound how long the read may take, and the size caps bound how much it may hold;
// breaking either gives an empty Response. Header lines are split at their first colon into
// trimmed fields, and Cookie fields go into the cookie map. download splits an http URL into host,
// port and path, runs get on a client that carries this one's limits, and keeps only 2xx bodies.
void trimSpaces(std::string& s)
{
    // Only the space character is trimmed, not tabs. "  a b  " first loses its tail and becomes "
    // a b", then loses its head and becomes "a b". An all-space string ends up empty because both
    // finds return npos.
    std::size_t end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    std::size_t begin = s.find_first_not_of(' ');
    s.erase(0, begin == std::string::npos ? s.size() : begin);
}

// Used only for Cookie fields. Surrounding spaces are trimmed from both parts, and a repeated name
// keeps its last value.
void setCookie(FieldMap& cookies, std::string name, std::string value)
{
    trimSpaces(name);
    trimSpaces(value);
    cookies[name] = value;
}

// A field named "Cookie" replaces the cookie map with its name=value pairs.
void setField(FieldMap& headers, FieldMap& cookies, std::string name, std::string value)
{
    trimSpaces(name);
    trimSpaces(value);
    if (name != "Cookie") {
        headers[name] = value;
        return;
    }
    // Each Cookie field starts the map afresh, so only the last Cookie field of a reply survives.
    cookies.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t semicolon = value.find(';', start);
        // Worked: "a=1; b" gives the pairs "a=1" and " b", stored as a=1 and b with an empty
        // value. An empty field still yields one pair, with an empty name.
        std::string pair = value.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start);
        std::size_t equals = pair.find('=');
        if (equals == std::string::npos)
            setCookie(cookies, pair, std::string());
        else
            setCookie(cookies, pair.substr(0, equals), pair.substr(equals + 1));
        if (semicolon == std::string::npos)
            break;
        start = semicolon + 1;
    }
}

// A CR or LF (or NUL) inside a request part would start a new header line.
bool breaksLine(const std::string& s) { return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

// Names and values are both checked, since either is written into the request text.
bool breaksLine(const FieldMap& map)
{
    for (const auto& [name, value] : map)
        if (breaksLine(name) || breaksLine(value))
            return true;
    return false;
}

using Clock = std::chrono::steady_clock;

// Waits until the socket has something to read (data or the peer's close);
// false once the deadline has passed.
bool readableBefore(SocketTcp& socket, Clock::time_point deadline)
{
    // Remaining time in microseconds, the unit passed to SocketSelector::wait here. A deadline
    // already reached returns without waiting.
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    if (left <= 0)
        return false;
    SocketSelector selector;
    selector.add(socket);
    return selector.wait(static_cast<long>(left)) && selector.isReady(socket);
}

// The bytes a window must bring at that rate, rounded up.
std::uint64_t bytesPerWindow(std::uint32_t bytesPerSecond, int windowMilliseconds)
{
    // Worked: 256 bytes a second over 60000 ms gives (15360000 + 999) / 1000 = 15360 bytes. 1 byte
    // a second over 1500 ms rounds 1.5 up to 2.
    return (static_cast<std::uint64_t>(bytesPerSecond) * static_cast<std::uint64_t>(windowMilliseconds) + 999) / 1000;
}

// Watches a reply's pace: silence longer than the idle limit, or a window
// that brought less than the minimum rate, ends it.
class Pace {
public:
    // Both clocks start at construction, so the first rate window and the idle limit count from
    // just before the reply is awaited. A zero window or a zero rate makes m_windowBytes 0, which
    // switches the rate check off.
    Pace(int idleMilliseconds, std::uint32_t bytesPerSecond, int windowMilliseconds)
        : m_idle(idleMilliseconds), m_window(windowMilliseconds),
          m_windowBytes(windowMilliseconds > 0 ? bytesPerWindow(bytesPerSecond, windowMilliseconds) : 0)
    {
        const Clock::time_point now = Clock::now();
        m_lastData = now;
        m_windowStart = now;
    }

    // The moment to look again when nothing arrives before it.
    Clock::time_point nextCheck() const
    {
        // Worked: with a 60 s idle limit and a 60 s window starting at t=0, and data last seen at
        // t=10 s, the idle end is t=70 s and the window end is t=60 s, so the wait stops at t=60
        // s.
        const Clock::time_point idleEnd = m_lastData + m_idle;
        return m_windowBytes == 0 ? idleEnd : std::min(idleEnd, m_windowStart + m_window);
    }

    void received(std::size_t bytes)
    {
        m_lastData = Clock::now();
        m_received += bytes;
    }

    // False once the reply is too slow; a window that was fast enough starts the next one.
    bool keepsUp()
    {
        const Clock::time_point now = Clock::now();
        // Silence is measured from the last received bytes, not from the window start.
        if (now - m_lastData >= m_idle)
            return false;
        if (m_windowBytes == 0 || now - m_windowStart < m_window)
            return true;
        // A window is judged only once it has fully elapsed, and then on all the bytes received
        // since it began.
        if (m_received < m_windowBytes)
            return false;
        // The new window starts at the time of this check, which can be somewhat after the old
        // window ended.
        m_windowStart = now;
        m_received = 0;
        return true;
    }

private:
    std::chrono::milliseconds m_idle;
    std::chrono::milliseconds m_window;
    std::uint64_t m_windowBytes;
    Clock::time_point m_lastData;
    Clock::time_point m_windowStart;
    std::uint64_t m_received = 0;
};

// "HTTP/1.0 404 Not Found" gives 404; a line of another form gives 0.
int statusCode(const std::string& line)
{
    if (line.rfind("HTTP/", 0) != 0)
        return 0;
    const std::size_t space = line.find(' ');
    // At least three characters must follow the first space.
    if (space == std::string::npos || line.size() < space + 4)
        return 0;
    int code = 0;
    // Worked: in "HTTP/1.0 404 Not Found" the space is at index 8, so indices 9 to 11 build 4, 40,
    // 404. Any non-digit among them gives 0.
    for (std::size_t i = space + 1; i < space + 4; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return 0;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

} // namespace

// This client has no host: the address holds IPAddress's no-address value and m_host is empty.
Http::Http() : m_socket(SocketTcp::Raw), m_port(80) {}

// The host name is resolved here, once, by IPAddress. The text is also kept for the Host header.
Http::Http(const std::string& host, std::uint16_t port)
    : m_socket(SocketTcp::Raw), m_address(host), m_port(port), m_host(host)
{
}

Http::Response Http::get(const Request& original)
{
    Response response;
    // Works on a copy, so adding Host leaves the caller's request untouched.
    Request request = original;
    if (request.headers.find("Host") == request.headers.end())
        request.headers["Host"] = m_host;
    // Checked after Host is added, so a line break in the constructor's host is refused as well.
    if (breaksLine(request.uri) || breaksLine(request.headers) || breaksLine(request.cookies))
        return response;

    std::string text = "GET " + request.uri + " HTTP/1.0\r\n";
    for (const auto& [name, value] : request.headers)
        text += name + ":" + value + "\r\n";
    if (!request.cookies.empty()) {
        std::string line = "Cookie:";
        for (const auto& [name, value] : request.cookies)
            line += name + "=" + value + ";";
        // Drops the separator after the last pair: a=1 and b=2 give "Cookie:a=1;b=2".
        line.pop_back();
        text += line + "\r\n";
    }
    text += "\r\n";

    std::vector<std::string> lines;
    // When connecting fails, nothing is sent and the reply stays empty with status 0.
    if (m_socket.connect(m_address, m_port, m_limits.connectTimeout) == Socket::Done) {
        m_socket.send(text.data(), static_cast<std::uint32_t>(text.size()));
        std::string line;
        // Counts every byte consumed as header against MaxHeaderSize, including each CR and LF and
        // the terminating blank line.
        std::size_t headerBytes = 0;
        bool headerDone = false;
        bool tooLarge = false;
        bool late = false;
        char chunk[1024];
        std::uint32_t received = 0;
        Pace pace(m_limits.idleTimeout, m_limits.minimumRate, m_limits.rateWindow);
        while (!tooLarge) {
            if (!pace.keepsUp()) {
                late = true;
                break;
            }
            // Nothing is readable before the next check, so the loop goes round again and keepsUp
            // decides whether the reply is too slow.
            if (!readableBefore(m_socket, pace.nextCheck()))
                continue;
            // Any status but Done ends the read, and what arrived so far is the reply.
            if (m_socket.receive(chunk, sizeof chunk, received) != Socket::Done)
                break;
            pace.received(received);
            std::uint32_t i = 0;
            // Header bytes are taken one at a time so that the header/body boundary can fall
            // anywhere inside a chunk.
            while (!headerDone && i < received) {
                char c = chunk[i++];
                if (++headerBytes > MaxHeaderSize) {
                    tooLarge = true;
                    break;
                }
                if (c != '\n') {
                    line += c;
                    continue;
                }
                // A blank line ends the header only once at least one line is stored. A blank line
                // before the status line is kept as a line.
                if (!lines.empty() && (line.empty() || line == "\r")) {
                    headerDone = true;
                    break;
                }
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                lines.push_back(line);
                line.clear();
            }
            // The bytes of this chunk after the blank line are the start of the body.
            if (headerDone && i < received) {
                // The cap counts header and body together. Crossing it drops the whole reply
                // rather than truncating it.
                if (headerBytes + response.body.size() + (received - i) > MaxReplySize)
                    tooLarge = true;
                else
                    response.body.insert(response.body.end(), chunk + i, chunk + received);
            }
        }
        m_socket.close();
        // A limit was broken, so the partial header and body are discarded.
        if (tooLarge || late)
            return Response();
    }

    for (const std::string& l : lines) {
        std::size_t colon = l.find(':');
        if (colon != std::string::npos)
            setField(response.headers, response.cookies, l.substr(0, colon), l.substr(colon + 1));
    }
    // The first stored line is taken as the status line.
    if (!lines.empty())
        response.status = statusCode(lines.front());
    // A connection closed before the announced length is a cut reply, not a
    // short one (replies that never carry a body aside).
    const bool bodyless = response.status / 100 == 1 || response.status == 204 || response.status == 304;
    const auto length = response.headers.find("Content-Length");
    if (length != response.headers.end() && !bodyless) {
        char* end = nullptr;
        // Worked: with Content-Length 100 and 60 body bytes the reply is dropped. A value with
        // trailing text such as "100x" leaves end on 'x', so the length is not used.
        const unsigned long long announced = std::strtoull(length->second.c_str(), &end, 10);
        if (end != length->second.c_str() && *end == '\0' && response.body.size() < announced)
            return Response();
    }
    return response;
}

void Http::setTimeouts(int connectMilliseconds, int idleMilliseconds)
{
    // Negative values are clamped to 0.
    m_limits.connectTimeout = std::max(connectMilliseconds, 0);
    m_limits.idleTimeout = std::max(idleMilliseconds, 0);
}

void Http::setMinimumRate(std::uint32_t bytesPerSecond, int windowMilliseconds)
{
    m_limits.minimumRate = bytesPerSecond;
    m_limits.rateWindow = std::max(windowMilliseconds, 0);
}

bool Http::download(std::string url, std::vector<char>& out)
{
    if (url.rfind("https://", 0) == 0)
        return false; // no TLS here: never send what was meant to be encrypted in the clear
    // Only the lowercase prefix is stripped; anything else is taken as host and path.
    if (url.rfind("http://", 0) == 0)
        url.erase(0, 7);
    std::size_t slash = url.find('/');
    std::string authority = url.substr(0, slash);
    // Without a path the server's root is asked for.
    std::string target = slash == std::string::npos ? "/" : url.substr(slash);

    std::string hostName = authority;
    std::uint16_t port = 80;
    // Worked: "host:8080/a/b" has the authority "host:8080", the host "host", port 8080 and the
    // target "/a/b".
    std::size_t colon = authority.find(':');
    if (colon != std::string::npos) {
        hostName = authority.substr(0, colon);
        std::string digits = authority.substr(colon + 1);
        // At most five digits keeps stoul from overflowing or throwing. 0 and values above 65535
        // are then refused.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        unsigned long value = std::stoul(digits);
        if (value == 0 || value > 65535)
            return false;
        port = static_cast<std::uint16_t>(value);
    }
    if (hostName.empty())
        return false;

    Http client(hostName, port);
    // The temporary client takes this one's limits; this client's own socket and address play no
    // part.
    client.m_limits = m_limits;
    Request request;
    request.uri = target;
    // The Host header carries the port when the URL gave one.
    request.headers["Host"] = authority;
    Response response = client.get(request);
    // An error page is no download of the resource.
    if (response.status < 200 || response.status > 299 || response.body.empty())
        return false;
    // The swap hands over the body without copying; out's previous contents leave with response.
    out.swap(response.body);
    return true;
}

bool Http::download(std::string url, const std::string& path)
{
    std::vector<char> body;
    if (!download(std::move(url), body))
        return false;
    // The unique_ptr closes the file on the early returns.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return false;
    bool written = std::fwrite(body.data(), 1, body.size(), file.get()) == body.size();
    // The file is released from the unique_ptr before closing, so fclose's result, which also
    // reports flush failures, is checked exactly once.
    return std::fclose(file.release()) == 0 && written;
}

std::string Http::download(std::string url)
{
    std::vector<char> body;
    if (!download(std::move(url), body))
        return std::string();
    // A successful download never has an empty body, so an empty string always means failure.
    return std::string(body.begin(), body.end());
}

} // namespace amb
