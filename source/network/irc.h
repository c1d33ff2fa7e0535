// A minimal IRC client over one TCP connection: sends registration and chat
// commands, receives into a fixed buffer and parses one message at a time.
#pragma once

#include "network/ipAddress.h"
#include "network/socketTcp.h"

#include <cstdint>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

class Irc {
public:
    enum MessageType : int { Other = 0, Ping = 1, Join = 2, ChannelMessage = 3, PrivateMessage = 4, Nick = 5 };

    static constexpr std::uint32_t BufferSize = 2048;

    Irc();
    Irc(IPAddress address, int port, bool autoPong);

    bool connect();
    bool connect(IPAddress address, int port, bool autoPong);

    // Sends the bytes as they are; the caller supplies any line end.
    Socket::Status send(const std::string& line);
    // Fills the buffer (after an unfinished line kept from the last read)
    // until it holds a whole line, the buffer is full or a read brings nothing.
    std::uint32_t receive();
    // Parses the message at the cursor; true when a further whole line follows.
    bool parseMessage();
    // The next message, receiving when nothing is buffered; answers PING when
    // autoPong is set.
    bool getMessage();
    // Discards the rest of the buffered messages.
    void skip();
    void setAutoPong(bool autoPong);

    // Each sends one line ended by CR LF. A part holding CR, LF or NUL would
    // smuggle in another command: the line is then refused (Error, nothing sent).
    // pass, nick, user, join and command then wait for the next message and,
    // with skipRest, drop the rest of what was received.
    Socket::Status pong(const std::string& text);
    Socket::Status pass(const std::string& password, bool skipRest);
    Socket::Status nick(const std::string& nick, bool skipRest);
    Socket::Status user(const std::string& user, const std::string& host, const std::string& server,
        const std::string& realName, bool skipRest);
    Socket::Status join(const std::string& channel, const std::string& key, bool skipRest);
    Socket::Status privmsg(const std::string& target, const std::string& text);
    Socket::Status command(const std::string& line, bool skipRest);

    char buffer[BufferSize + 1] = {};
    std::uint32_t received = 0;
    std::uint32_t cursor = 0;
    bool more = false;
    bool autoPong = true;
    int port = -1;
    IPAddress address;
    SocketTcp socket;
    MessageType type = Other;
    std::string pingText;
    std::string sender;
    std::string text;

private:
    Socket::Status sendLine(const std::string& line, bool wait, bool skipRest);
    bool wholeLineAt(std::uint32_t position) const;
};

} // namespace amb
#pragma GCC visibility pop
