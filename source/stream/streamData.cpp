// Writing, cursor moves and whole-file saving and loading of binary streams.
#include "stream/streamData.h"

#include "files/fileWrite.h"

#ifdef AMB_GAME_BUILD
#include "collision/rect.h"
#endif

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include <sys/stat.h>

namespace amb {

namespace {
// Upper bound on the buffer size. The cursor and size() are 32-bit, so a buffer past 2^32 - 1
// bytes could not be addressed; write and load both refuse to go beyond it.
constexpr std::uint64_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();

// Deleter for the File handle used by load, so every early return there closes the file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
} // namespace

// The base reader always reads this stream's own bytes with its own cursor.
StreamData::StreamData() : StreamReader(&m_data, &m_ownCursor) {}

// The base is bound to this object's own m_data and m_ownCursor, never the other's, so a copy
// reads its own bytes. The cursor and failure flag belong to the base, so they are assigned in the
// body rather than in this initializer list.
StreamData::StreamData(const StreamData& other) : StreamReader(&m_data, &m_ownCursor), m_data(other.m_data)
{
    m_ownCursor = other.m_ownCursor;
    m_failed = other.m_failed;
}

// The source is left empty, at cursor 0 and not failed. Its base pointers still point at its own
// members, so it stays usable as a fresh stream.
StreamData::StreamData(StreamData&& other) noexcept
    : StreamReader(&m_data, &m_ownCursor), m_data(std::move(other.m_data))
{
    m_ownCursor = other.m_ownCursor;
    m_failed = other.m_failed;
    other.m_data.clear();
    other.m_ownCursor = 0;
    other.m_failed = false;
}

// Only bytes, cursor and failure are copied. StreamReader's assignment is not used because it
// would copy the other's m_bytes pointer, and this reader would then read the other stream's
// buffer.
StreamData& StreamData::operator=(const StreamData& other)
{
    if (this != &other) {
        m_data = other.m_data;
        m_ownCursor = other.m_ownCursor;
        m_failed = other.m_failed;
    }
    return *this;
}

StreamData& StreamData::operator=(StreamData&& other) noexcept
{
    if (this != &other) {
        m_data = std::move(other.m_data);
        m_ownCursor = other.m_ownCursor;
        m_failed = other.m_failed;
        other.m_data.clear();
        other.m_ownCursor = 0;
        other.m_failed = false;
    }
    return *this;
}

// The narrowing keeps every bit because write and load hold the buffer within kMaxBytes.
std::uint32_t StreamData::size() const { return static_cast<std::uint32_t>(m_data.size()); }
std::uint32_t StreamData::capacity() const { return static_cast<std::uint32_t>(m_data.capacity()); }
std::uint32_t StreamData::remainingCapacity() const { return capacity() - size(); }
const char* StreamData::data() const { return m_data.data(); }
char* StreamData::data() { return m_data.data(); }

std::uint32_t StreamData::tell() const { return m_ownCursor; }
void StreamData::rewind() { m_ownCursor = 0; }
// True both at the end and past it, since seek with Begin may place the cursor beyond the data.
bool StreamData::eof() const { return m_ownCursor >= m_data.size(); }

void StreamData::seek(std::uint32_t offset, Seek mode)
{
    switch (mode) {
    case Current: {
        // Unsigned wrap-around lets an offset of 2^32 - k move back by k.
        const std::uint32_t target = m_ownCursor + offset;
        // The result is clamped to the size. With size 10 and cursor 4, an offset of 3 gives 7,
        // and an offset of 2^32 - 2 gives 2. An offset that wraps below 0 turns into a large
        // value, and that is clamped to 10.
        m_ownCursor = target > size() ? size() : target;
        break;
    }
    case End:
        // With size 10, an offset of 3 gives 7; an offset of 12 gives 0.
        m_ownCursor = offset > size() ? 0 : size() - offset;
        break;
    case Begin:
        // Not clamped. Reads there find remaining() 0 and fail, and a write there first pads the
        // gap with zero bytes.
        m_ownCursor = offset;
        break;
    }
}

std::uint32_t StreamData::write(const void* src, std::uint32_t size, std::uint32_t count)
{
    // The product is taken in 64 bits so it cannot wrap: 2^16 * 2^16 would be 0 in 32 bits.
    const std::uint64_t n = static_cast<std::uint64_t>(size) * count;
    if (n == 0 || src == nullptr)
        return 0;
    const std::uint64_t end = m_ownCursor + n;
    // The cursor is 32-bit: a write that would end beyond its range is refused.
    if (end > kMaxBytes)
        return 0;
    // Growth zero-fills, including any gap between the old end and a cursor placed past it.
    if (end > m_data.size())
        m_data.resize(end);
    std::memcpy(m_data.data() + m_ownCursor, src, n);
    m_ownCursor = static_cast<std::uint32_t>(end);
    // All or nothing: either every byte is copied or 0 is returned, so a partial write never
    // happens.
    return count;
}

StreamData& StreamData::operator<<(unsigned char v)
{
    // Each scalar is written in its native width and byte order. The static_asserts in the reader
    // header pin that to little-endian IEEE, which makes these bytes the encoding.
    write(&v, sizeof v, 1);
    return *this;
}
StreamData& StreamData::operator<<(unsigned short v)
{
    write(&v, sizeof v, 1);
    return *this;
}
StreamData& StreamData::operator<<(unsigned int v)
{
    write(&v, sizeof v, 1);
    return *this;
}
StreamData& StreamData::operator<<(char v)
{
    write(&v, sizeof v, 1);
    return *this;
}
StreamData& StreamData::operator<<(short v)
{
    write(&v, sizeof v, 1);
    return *this;
}
StreamData& StreamData::operator<<(int v)
{
    write(&v, sizeof v, 1);
    return *this;
}
StreamData& StreamData::operator<<(float v)
{
    write(&v, sizeof v, 1);
    return *this;
}
StreamData& StreamData::operator<<(double v)
{
    write(&v, sizeof v, 1);
    return *this;
}

StreamData& StreamData::operator<<(const std::string& v)
{
    *this << static_cast<std::uint32_t>(v.size());
    // An empty string writes only its length, because write returns at once for zero bytes.
    write(v.data(), 1, static_cast<std::uint32_t>(v.size()));
    return *this;
}

int StreamData::print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    // This pass only measures, using a copy of the list, because a va_list used up by one
    // vsnprintf cannot be reused. The second call formats into n + 1 bytes, and the terminator is
    // not written.
    const int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A length of 0 writes nothing and returns 0; a negative result from vsnprintf is returned as
    // it is.
    if (n > 0) {
        std::vector<char> text(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        // write returns 0 here only when the text would take the buffer past kMaxBytes.
        if (write(text.data(), 1, static_cast<std::uint32_t>(n)) == 0) {
            va_end(args);
            return -1;
        }
    }
    va_end(args);
    return n;
}

void StreamData::pullCursorInside()
{
    // Only a cursor strictly past the end moves; one exactly at the end stays. With cursor 8,
    // resize(5) leaves the cursor at 4.
    if (m_ownCursor > m_data.size())
        m_ownCursor = m_data.empty() ? 0 : size() - 1;
}

void StreamData::resize(std::uint32_t n)
{
    m_data.resize(n);
    pullCursorInside();
}

void StreamData::erase(std::uint32_t pos, std::uint32_t count)
{
    if (pos < m_data.size() && count != 0) {
        // count is limited to the bytes after pos: with size 10, pos 7 and count 5, 3 bytes are
        // removed.
        const std::uint32_t n = std::min<std::uint32_t>(count, size() - pos);
        m_data.erase(m_data.begin() + pos, m_data.begin() + pos + n);
    }
    pullCursorInside();
}

bool StreamData::save(const std::string& path) const
{
    // Written whole beside the target and renamed over it only once flushed:
    // a save cut short (full disk, size limit) leaves the previous file as it was.
    std::string error;
    // The error text is discarded, and only success or failure reaches the caller.
    return writeFileWhole(path, processTemporary(path, ".saving-"), m_data.data(), m_data.size(), error);
}

bool StreamData::load(const std::string& path)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    // Read to the end rather than trusting a reported length (pipes, directories and files that
    // change while read); the length only sizes the buffer, so that a whole save is read in
    // place at once instead of through a growing copy.
    std::vector<char> bytes;
    struct stat st {};
    // A reservation is made only for a regular file with a positive size under the limit; other
    // sources start empty and grow by chunks. The + 1 matters. For a 100-byte file, room is 101,
    // fread returns 100 < 101, and the loop ends in one pass. Without the + 1, a second pass would
    // grow the buffer by a whole chunk.
    if (::fstat(::fileno(file.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<std::uint64_t>(st.st_size) < kMaxBytes)
        bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    constexpr std::size_t chunk = 65536;
    for (;;) {
        const std::size_t at = bytes.size();
        // room is the unused capacity, or 64 KiB once that is used up; the resize below then
        // reallocates.
        const std::size_t room = bytes.capacity() > at ? bytes.capacity() - at : chunk;
        bytes.resize(at + room);
        const std::size_t got = std::fread(bytes.data() + at, 1, room, file.get());
        // The buffer shrinks back to the bytes actually read, so unread slack never becomes data.
        bytes.resize(at + got);
        // Checked after every chunk, so an endless source stops once it passes the limit.
        if (bytes.size() > kMaxBytes)
            return false;
        // A short read means either end of file or an error; ferror tells them apart.
        if (got < room)
            break;
    }
    if (std::ferror(file.get()))
        return false;
    // The swap happens only after a complete read, so every false return leaves m_data as it was.
    // The cursor keeps its value and may now lie past the new end.
    m_data.swap(bytes);
    m_failed = false;
    return true;
}

#ifdef AMB_GAME_BUILD

StreamData& StreamData::operator<<(bool v) { return *this << static_cast<unsigned char>(v ? 1 : 0); }

StreamData& StreamData::operator<<(const char* v)
{
    // A null text is written as the empty one rather than read through.
    const std::size_t n = v != nullptr ? std::strlen(v) : 0;
    *this << static_cast<std::uint32_t>(n);
    // With a null v, n is 0, so write returns before touching the pointer and only the length is
    // written.
    write(v, 1, static_cast<std::uint32_t>(n));
    return *this;
}

StreamData& StreamData::operator<<(const std::vector<bool>& v)
{
    const auto n = static_cast<std::uint32_t>(v.size());
    // (n + 7) / 8 bytes: 10 bits take 2 bytes, and bit 9 lands in bit 1 of packed[1].
    std::vector<unsigned char> packed((static_cast<std::size_t>(n) + 7) / 8, 0);
    for (std::uint32_t i = 0; i < n; ++i)
        if (v[i])
            packed[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
    *this << n;
    write(packed.data(), 1, static_cast<std::uint32_t>(packed.size()));
    return *this;
}

StreamData& operator<<(StreamData& out, const Rect& r) { return out << r.x1 << r.y1 << r.x2 << r.y2; }

#else
// The library exports these container forms for its users.
template StreamData& operator<< <float>(StreamData&, const std::vector<float>&);
// Explicit instantiations emit these template forms from this file under default visibility.
template StreamReader& operator>><float>(StreamReader&, std::vector<float>&);
template StreamReader& operator>>(StreamReader&, std::map<std::string, int>&);
#endif

} // namespace amb
