// An IPv4 address value, kept in network byte order; 255.255.255.255 stands
// for "no address".
#pragma once

#include <cstdint>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

class IPAddress {
public:
    IPAddress();
    explicit IPAddress(std::uint32_t address); // host byte order
    IPAddress(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
    IPAddress(const std::string& name);
    IPAddress(const char* name);

    // A dotted quad, else the first IPv4 address of a host name, else invalid.
    void create(const char* name);

    std::string toString() const;
    std::uint32_t toInteger() const; // host byte order
    bool valid() const;

private:
    std::uint32_t m_address; // network byte order
};

} // namespace amb
#pragma GCC visibility pop
