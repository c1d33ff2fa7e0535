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

    // Empty when the connection fails or the request holds a line break, and
    // when the reply does not come whole in time or ends before the length
    // its Content-Length announced.
    Response get(const Request& request);

    // Limits on connecting and on the whole reply (a server that trickles
    // bytes cannot hold the client longer than that).
    void setTimeouts(int connectMilliseconds, int replyMilliseconds);

    // "http://" URLs (or bare host/path); "https://" is refused, there is no TLS.
    // Only a successful reply (status 2xx) with a body counts as a download.
    bool download(std::string url, std::vector<char>& out);
    bool download(std::string url, const std::string& path);
    std::string download(std::string url);

private:
    SocketTcp m_socket;
    IPAddress m_address;
    std::uint16_t m_port;
    std::string m_host;
    int m_connectTimeout = 10000;
    int m_replyTimeout = 60000;
};

} // namespace amb
