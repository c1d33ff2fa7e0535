// Checked reads over the engine's stream reader: the reader itself leaves a value unchanged when the
// data is short, so the checks come first and a fault is kept instead of a silent stale value.
#include "assets_api/storedReader.h"

#include "stream/streamReader.h"

#include <algorithm>

namespace {
std::uint64_t cursorOf(const amb::StreamReader& in) { return amb::detail::StreamAccess::cursor(in); }
} // namespace

// m_end is an absolute cursor position. This lets remaining() stay correct as reads move the
// stream's cursor.
StoredReader::StoredReader(amb::StreamReader& in)
    : m_in(in), m_end(cursorOf(in) + amb::detail::StreamAccess::remaining(in))
{
}

// The limit is clipped to what the stream holds, so a block claiming more bytes than exist ends
// where the data does.
StoredReader::StoredReader(amb::StreamReader& in, std::uint64_t limit)
    : m_in(in), m_end(cursorOf(in) + std::min(limit, amb::detail::StreamAccess::remaining(in)))
{
}

bool StoredReader::fail(const std::string& message)
{
    // Only the first message is kept. An empty message is replaced by a generic one, because
    // otherwise ok() would still report true.
    if (m_error.empty())
        m_error = message.empty() ? "unreadable data" : message;
    return false;
}

std::uint64_t StoredReader::remaining() const
{
    const std::uint64_t cursor = cursorOf(m_in);
    // A cursor at or past m_end gives 0 rather than an unsigned wrap-around.
    return cursor >= m_end ? 0 : m_end - cursor;
}

bool StoredReader::need(std::uint64_t bytes, const char* what)
{
    // Once a fault is recorded, every later read fails at once. A chain of reads can therefore be
    // checked a single time at its end.
    if (!ok())
        return false;
    if (remaining() < bytes)
        return fail(std::string("the data ends inside ") + what);
    return true;
}

bool StoredReader::read(std::int32_t& v, const char* what)
{
    if (!need(4, what))
        return false;
    m_in >> v;
    return true;
}

bool StoredReader::read(std::uint32_t& v, const char* what)
{
    if (!need(4, what))
        return false;
    m_in >> v;
    return true;
}

bool StoredReader::read(float& v, const char* what)
{
    if (!need(4, what))
        return false;
    m_in >> v;
    return true;
}

bool StoredReader::read(std::string& v, const char* what)
{
    std::uint32_t length = 0;
    // The length is checked against the bytes left before the string is sized. A stored length
    // near 4 billion fails here instead of allocating.
    if (!read(length, what) || !need(length, what))
        return false;
    v.assign(static_cast<std::size_t>(length), '\0');
    if (length > 0)
        m_in.read(v.data(), 1, length);
    return true;
}

bool StoredReader::readCount(std::uint32_t& n, std::uint64_t minBytes, const char* what)
{
    if (!read(n, what))
        return false;
    // Dividing avoids the overflow that n × minBytes could cause. For example, with 100 bytes left
    // and minBytes 8, at most 12 elements pass. A minBytes of 0 skips this check.
    if (minBytes > 0 && n > remaining() / minBytes)
        return fail(std::string("the count of ") + what + " (" + std::to_string(n) + ") exceeds the data left");
    return true;
}
