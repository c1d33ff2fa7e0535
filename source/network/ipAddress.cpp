// IPv4 address parsing, host-name look-up and formatting.
#include "network/ipAddress.h"

#include "network/socketInternal.h"

namespace amb {

namespace {
// Keeps an IPv4 address in network byte order, with all ones marking "no address". Text is first
// parsed as a dotted quad and otherwise resolved by a host look-up, which can block on name
// resolution. toInteger converts the address back to host order.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
}

IPAddress::IPAddress() : m_address(kNone) {}

IPAddress::IPAddress(std::uint32_t address) : m_address(SocketInternal::hostToNet(address)) {}

// a is the most significant byte: 192, 168, 0, 1 gives 0xC0A80001 in host order before the
// conversion.
IPAddress::IPAddress(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
    : IPAddress(static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(b) << 16 |
          static_cast<std::uint32_t>(c) << 8 | d)
{
}

IPAddress::IPAddress(const std::string& name) : m_address(kNone) { create(name.c_str()); }

IPAddress::IPAddress(const char* name) : m_address(kNone) { create(name); }

void IPAddress::create(const char* name)
{
    // Reset first, so a null name leaves the address invalid.
    m_address = kNone;
    if (!name)
        return;
    m_address = SocketInternal::parseAddress(name);
    // The parse returns the marker for text that is not a dotted quad, and only then is the name
    // looked up.
    if (m_address == kNone)
        m_address = SocketInternal::lookupHost(name);
}

std::string IPAddress::toString() const { return SocketInternal::addressToString(m_address); }

std::uint32_t IPAddress::toInteger() const { return SocketInternal::netToHost(m_address); }

bool IPAddress::valid() const { return m_address != kNone; }

} // namespace amb
