// Reading of the binary stream encoding; bounds every copy by the bytes left.
#include "stream/streamReader.h"

#include "stream/streamData.h"

#ifdef AMB_GAME_BUILD
#include "collision/rect.h"
#endif

#include <algorithm>
#include <cstring>

namespace amb {

// Only a pointer to the vector is kept, so the vector must outlive the reader.
StreamReader::StreamReader(const std::vector<char>& bytes) : m_bytes(&bytes), m_cursor(&m_ownCursor) {}

// Advances the caller's variable, so later code continues from where this reader stopped.
StreamReader::StreamReader(const std::vector<char>& bytes, std::uint32_t& cursor) : m_bytes(&bytes), m_cursor(&cursor)
{
}

// Shares the stream's bytes but starts its own cursor at the stream's position, so reading here
// never moves the stream's cursor. The failure flag starts clear.
StreamReader::StreamReader(const StreamData& stream)
    : m_bytes(stream.m_bytes), m_cursor(&m_ownCursor), m_ownCursor(stream.tell())
{
}

StreamReader::StreamReader(const std::vector<char>* bytes, std::uint32_t* cursor) : m_bytes(bytes), m_cursor(cursor) {}

// A copy that used its own cursor uses its own copy of it, never the other's.
StreamReader::StreamReader(const StreamReader& other)
    : m_bytes(other.m_bytes), m_cursor(other.m_cursor == &other.m_ownCursor ? &m_ownCursor : other.m_cursor),
      m_ownCursor(other.m_ownCursor), m_failed(other.m_failed)
{
}

// The same rebinding as the copy constructor. Copying a pointer to the other's m_ownCursor would
// let this reader move the other's cursor, and that pointer would dangle once the other is
// destroyed.
StreamReader& StreamReader::operator=(const StreamReader& other)
{
    if (this != &other) {
        m_bytes = other.m_bytes;
        m_ownCursor = other.m_ownCursor;
        m_failed = other.m_failed;
        m_cursor = other.m_cursor == &other.m_ownCursor ? &m_ownCursor : other.m_cursor;
    }
    return *this;
}

std::uint64_t StreamReader::remaining() const
{
    const std::uint64_t size = m_bytes->size();
    // A cursor past the end, which seek with Begin allows, gives 0 rather than a wrapped count.
    return *m_cursor >= size ? 0 : size - *m_cursor;
}

std::uint32_t StreamReader::read(void* dst, std::uint32_t size, std::uint32_t count)
{
    if (size == 0 || count == 0)
        return 0;
    // Only whole items are read. With 10 bytes left, size 4 and count 3, 2 items (8 bytes) are
    // copied and the reader is marked failed.
    const std::uint32_t items = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, remaining() / size));
    if (items < count)
        m_failed = true;
    // With nothing to copy, dst is untouched and the cursor stays where it was.
    if (items == 0)
        return 0;
    const std::uint64_t n = static_cast<std::uint64_t>(items) * size;
    std::memcpy(dst, m_bytes->data() + *m_cursor, n);
    *m_cursor += static_cast<std::uint32_t>(n);
    return items;
}

template <class T> StreamReader& StreamReader::readValue(T& v)
{
    read(&v, sizeof(T), 1);
    return *this;
}

StreamReader& StreamReader::operator>>(unsigned char& v) { return readValue(v); }
StreamReader& StreamReader::operator>>(unsigned short& v) { return readValue(v); }
StreamReader& StreamReader::operator>>(unsigned int& v) { return readValue(v); }
StreamReader& StreamReader::operator>>(char& v) { return readValue(v); }
StreamReader& StreamReader::operator>>(short& v) { return readValue(v); }
StreamReader& StreamReader::operator>>(int& v) { return readValue(v); }
StreamReader& StreamReader::operator>>(float& v) { return readValue(v); }
StreamReader& StreamReader::operator>>(double& v) { return readValue(v); }

StreamReader& StreamReader::operator>>(std::string& v)
{
    std::uint32_t n = 0;
    if (read(&n, sizeof n, 1) != 1)
        return *this;
    // Sized only once the bytes are known to be there: a corrupt length must
    // not allocate gigabytes.
    if (n > remaining()) {
        m_failed = true;
        return *this;
    }
    // Exactly n bytes are copied, so zero bytes inside the string are kept.
    v.assign(m_bytes->data() + *m_cursor, n);
    *m_cursor += n;
    return *this;
}

#ifdef AMB_GAME_BUILD

StreamReader& StreamReader::operator>>(bool& v)
{
    unsigned char byte = 0;
    if (read(&byte, 1, 1) == 1)
        v = byte != 0;
    return *this;
}

StreamReader& StreamReader::operator>>(std::vector<bool>& v)
{
    std::uint32_t n = 0;
    if (read(&n, sizeof n, 1) != 1)
        return *this;
    // Computed in 64 bits so the + 7 cannot wrap: n = 2^32 - 1 needs 536870912 bytes.
    const std::uint64_t bytes = (static_cast<std::uint64_t>(n) + 7) / 8;
    // Checked before sizing: a corrupt count must not allocate half a gigabyte.
    if (bytes > remaining()) {
        m_failed = true;
        return *this;
    }
    v.assign(n, false);
    // A count of 0 leaves the vector empty and reads no bytes after the count.
    if (bytes == 0)
        return *this;
    const auto* packed = reinterpret_cast<const unsigned char*>(m_bytes->data() + *m_cursor);
    for (std::uint32_t i = 0; i < n; ++i)
        v[i] = (packed[i / 8] >> (i % 8)) & 1u;
    *m_cursor += static_cast<std::uint32_t>(bytes);
    return *this;
}

// Fields are read in the writer's order; once a read fails, the fields after it stay unchanged.
StreamReader& operator>>(StreamReader& in, Rect& r) { return in >> r.x1 >> r.y1 >> r.x2 >> r.y2; }

#endif

} // namespace amb
