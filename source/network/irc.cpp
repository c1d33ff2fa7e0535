// IRC client: command lines out, received messages split into type, sender
// nick and trailing text.
#include "network/irc.h"

#include <cstdio>
#include <cstring>

namespace amb {

// Talks IRC over one TCP connection. receive fills a fixed buffer, and parseMessage reads the line
// at cursor into type, sender, text and pingText. The members received, cursor and more carry the
// state from one call to the next. getMessage joins the two: it reads from the socket only when
// more says no further whole line is buffered. The command senders write one CR LF line each and
// can wait for, and then discard, the server's answer.
Irc::Irc() : socket(SocketTcp::Raw) {}

Irc::Irc(IPAddress address_, int port_, bool autoPong_)
    : autoPong(autoPong_), port(port_), address(address_), socket(SocketTcp::Raw)
{
}

bool Irc::connect()
{
    if (!address.valid()) {
        std::fputs("Invalid address..\n", stderr);
        return false;
    }
    if (socket.connect(address, static_cast<std::uint16_t>(port)) != Socket::Done) {
        std::fputs("Connection impossible...\n", stderr);
        return false;
    }
    return true;
}

bool Irc::connect(IPAddress address_, int port_, bool autoPong_)
{
    address = address_;
    port = port_;
    autoPong = autoPong_;
    return connect();
}

Socket::Status Irc::send(const std::string& line)
{
    return socket.send(line.data(), static_cast<std::uint32_t>(line.size()));
}

bool Irc::wholeLineAt(std::uint32_t position) const
{
    // True when a newline lies at or after position within the received bytes.
    return position < received && std::memchr(buffer + position, '\n', received - position) != nullptr;
}

std::uint32_t Irc::receive()
{
    // An unfinished last line stays: the rest of it comes with the next read.
    // One that fills the whole buffer is no IRC line and is dropped.
    std::uint32_t kept = cursor < received ? received - cursor : 0;
    // kept reaches BufferSize only when cursor is 0 on a full buffer, that is when a single line
    // without a newline filled it.
    if (kept >= BufferSize)
        kept = 0;
    // Worked: with received 100 and cursor 80, the 20 unread bytes move to the front and reading
    // goes on from index 20.
    std::memmove(buffer, buffer + cursor, kept);
    received = kept;
    cursor = 0;
    for (;;) {
        std::uint32_t n = 0;
        socket.receive(buffer + received, BufferSize - received, n);
        received += n;
        // A read of zero bytes ends the loop, so receive can return without a whole line.
        if (n == 0 || received == BufferSize || wholeLineAt(0))
            break;
    }
    // The buffer has one spare byte, so the terminator fits even when received equals BufferSize.
    buffer[received] = '\0';
    return received;
}

bool Irc::parseMessage()
{
    type = Other;
    while (cursor < received && buffer[cursor] == ' ')
        ++cursor;
    if (cursor >= received)
        return false;

    // Everything is taken from the current line only.
    const char* lineEndPtr = static_cast<const char*>(std::memchr(buffer + cursor, '\n', received - cursor));
    // Without a newline, the rest of the buffer is taken as the line. A CR before the newline
    // stays in line.
    const std::uint32_t lineEnd = lineEndPtr ? static_cast<std::uint32_t>(lineEndPtr - buffer) : received;
    const std::uint32_t next = lineEndPtr ? lineEnd + 1 : received;
    const std::string line(buffer + cursor, buffer + lineEnd);
    // The cursor moves past this line before parsing, so each call consumes one line even when it
    // is malformed.
    cursor = next;

    if (line[0] != ':') {
        // Only a prefixless line is tested for PING; other prefixless lines leave type Other.
        if (line.compare(0, 4, "PING") == 0) {
            type = Ping;
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                pingText = line.substr(colon + 1);
            } else {
                // "PING token" without a colon: the token is the argument.
                std::size_t start = line.find_first_not_of(' ', 4);
                pingText = start == std::string::npos ? std::string() : line.substr(start);
            }
            // The line's CR is no part of the argument sent back.
            if (!pingText.empty() && pingText.back() == '\r')
                pingText.pop_back();
        }
        return wholeLineAt(cursor);
    }

    const std::size_t prefixEnd = std::min(line.find(' '), line.size());
    const std::size_t bang = line.find('!');
    // Worked: ":nick!user@host PRIVMSG #chan :hello" has prefixEnd 15 and bang 5, which gives
    // sender "nick". A prefix without '!' leaves sender empty and type Other.
    sender = bang < prefixEnd ? line.substr(1, bang - 1) : std::string();

    const std::size_t trailing = line.find(" :", prefixEnd);
    if (bang < prefixEnd && prefixEnd < line.size()) {
        std::size_t start = line.find_first_not_of(' ', prefixEnd);
        std::size_t end = std::min(line.find(' ', start), line.size());
        std::string command = start == std::string::npos ? std::string() : line.substr(start, end - start);
        // PRIVMSG counts as a channel message when its target starts with '#'. In the example
        // above, end is 23 and line[24] is '#'.
        if (command == "JOIN")
            type = Join;
        else if (command == "PRIVMSG")
            type = end + 1 < line.size() && line[end + 1] == '#' ? ChannelMessage : PrivateMessage;
        else if (command == "NICK")
            type = Nick;
    }

    if (trailing != std::string::npos) {
        // The text after the first " :" past the prefix, "hello" in the example. Colons inside it
        // are kept.
        text = line.substr(trailing + 2);
    } else {
        // No trailing part: the last parameter is the message's text.
        std::size_t lastSpace = line.rfind(' ');
        text = lastSpace == std::string::npos || lastSpace < prefixEnd ? std::string() : line.substr(lastSpace + 1);
    }
    return wholeLineAt(cursor);
}

bool Irc::getMessage()
{
    for (;;) {
        // The socket is read again only when the last parse found no further whole line.
        if (!more)
            receive();
        more = parseMessage();
        // A PING answered here is not returned; the loop moves on to the next message.
        if (autoPong && type == Ping) {
            pong(pingText);
            continue;
        }
        // Returns more, which tells whether another whole line is buffered, not whether a message
        // was read.
        return more;
    }
}

void Irc::skip()
{
    while (more)
        more = parseMessage();
}

void Irc::setAutoPong(bool value) { autoPong = value; }

Socket::Status Irc::sendLine(const std::string& line, bool wait, bool skipRest)
{
    // The NUL is included because the string is built with an explicit length of three; a plain
    // literal would stop at it.
    if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return Socket::Error;
    Socket::Status status = send(line + "\r\n");
    // The wait parses the server's next message, reading from the socket first when nothing is
    // buffered.
    if (wait && status == Socket::Done) {
        getMessage();
        if (skipRest)
            skip();
    }
    return status;
}

Socket::Status Irc::pong(const std::string& text_) { return sendLine("PONG " + text_, false, false); }

Socket::Status Irc::pass(const std::string& password, bool skipRest)
{
    return sendLine("PASS " + password, true, skipRest);
}

Socket::Status Irc::nick(const std::string& nick_, bool skipRest) { return sendLine("NICK " + nick_, true, skipRest); }

Socket::Status Irc::user(const std::string& user_, const std::string& host, const std::string& server,
    const std::string& realName, bool skipRest)
{
    return sendLine("USER " + user_ + " " + host + " " + server + " : " + realName, true, skipRest);
}

Socket::Status Irc::join(const std::string& channel, const std::string& key, bool skipRest)
{
    return sendLine("JOIN " + channel + " " + key, true, skipRest);
}

Socket::Status Irc::privmsg(const std::string& target, const std::string& text_)
{
    return sendLine("PRIVMSG " + target + " " + text_, false, false);
}

Socket::Status Irc::command(const std::string& line, bool skipRest) { return sendLine(line, true, skipRest); }

} // namespace amb
