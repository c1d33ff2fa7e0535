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
    };

    // Bounds on what a server may make us hold: a longer header or reply
    // gives an empty response.
    static constexpr std::size_t MaxHeaderSize = 64u * 1024u;
    static constexpr std::size_t MaxReplySize = 64u * 1024u * 1024u;

    Http();
    Http(const std::string& host, std::uint16_t port);

    // Empty when the connection fails or the request holds a line break.
    Response get(const Request& request);

    // "http://" URLs (or bare host/path); "https://" is refused, there is no TLS.
    bool download(std::string url, std::vector<char>& out);
    bool download(std::string url, const std::string& path);
    std::string download(std::string url);

private:
    SocketTcp m_socket;
    IPAddress m_address;
    std::uint16_t m_port;
    std::string m_host;
};

} // namespace amb
