// A minimal HTTP/1.0 client: one GET per connection, the reply read until the
// server closes it, and one-call downloads of a URL.
#pragma once

#include "network/ipAddress.h"
#include "network/socketTcp.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class Http {
public:
    struct Request {
        std::map<std::string, std::string> headers;
        std::map<std::string, std::string> cookies;
        std::string uri;
    };

    struct Response {
        std::map<std::string, std::string> headers;
        std::map<std::string, std::string> cookies;
        std::vector<char> body;
        // The status line's code ("HTTP/1.x 404 ..." gives 404); 0 without one.
        int status = 0;
    };

    // Bounds on what a server may make us hold: a longer header or reply
    // gives an empty response.
    static constexpr std::size_t MaxHeaderSize = 64u * 1024u;
    static constexpr std::size_t MaxReplySize = 64u * 1024u * 1024u;

    Http();
    Http(const std::string& host, std::uint16_t port);

    // Empty when the connection fails or the request holds a line break, when
    // the server stalls (see below), and when the reply ends before the length
    // its Content-Length announced.
    Response get(const Request& request);

    // Limits on connecting and on a silent server: a reply during which
    // nothing arrives for idleMilliseconds is given up.
    void setTimeouts(int connectMilliseconds, int idleMilliseconds);
    // A reply that brings fewer than bytesPerSecond over each successive window of
    // windowMilliseconds (counted from the request) is given up, so a server
    // that trickles a byte now and then cannot hold the client for ever while
    // a slow but steady download runs as long as it needs. 0 turns it off.
    // By default: 60 s of silence, or under 256 bytes a second over a minute.
    void setMinimumRate(std::uint32_t bytesPerSecond, int windowMilliseconds);

    // "http://" URLs (or bare host/path); "https://" is refused, there is no TLS.
    // Only a successful reply (status 2xx) with a body counts as a download. The
    // download's connection keeps this client's time-outs and minimum rate.
    bool download(std::string url, std::vector<char>& out);
    bool download(std::string url, const std::string& path);
    std::string download(std::string url);

private:
    // What the setters hold, kept together so that a download's own client takes them all.
    struct Limits {
        int connectTimeout = 10000;
        int idleTimeout = 60000;
        std::uint32_t minimumRate = 256;
        int rateWindow = 60000;
    };

    SocketTcp m_socket;
    IPAddress m_address;
    std::uint16_t m_port;
    std::string m_host;
    Limits m_limits;
};

} // namespace amb
#pragma GCC visibility pop
