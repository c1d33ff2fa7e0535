// Reading side of the binary stream encoding: packed little-endian values over
// a byte vector, with a 32-bit cursor. Every save file, atlas description and
// network packet is read through it. Running out of data never throws: it
// marks the reader failed until the failure is cleared.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

static_assert(std::endian::native == std::endian::little, "the stream encoding is little-endian");
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4, "floats are IEEE-754 single");
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8, "doubles are IEEE-754 double");

class StreamData;
#ifdef AMB_GAME_BUILD
class Rect;
#endif

namespace detail {
struct StreamAccess;
}

class StreamReader {
public:
    // Reads bytes with the reader's own cursor, starting at 0.
    explicit StreamReader(const std::vector<char>& bytes);
    // Reads bytes and advances the caller's cursor.
    StreamReader(const std::vector<char>& bytes, std::uint32_t& cursor);
    // Reads the stream's bytes from its cursor on, with a cursor of its own.
    explicit StreamReader(const StreamData& stream);
    // A reader only points at its bytes: a temporary would dangle.
    explicit StreamReader(std::vector<char>&&) = delete;
    StreamReader(std::vector<char>&&, std::uint32_t&) = delete;

    StreamReader(const StreamReader& other);
    StreamReader& operator=(const StreamReader& other);

    // Reads up to count whole items of size bytes; returns the items read.
    std::uint32_t read(void* dst, std::uint32_t size, std::uint32_t count);

    // Sticky: set by any read that ran out of data (fewer items than asked,
    // a length or count whose data is not all there), kept by later reads
    // until clearFailure() (or, for a stream, a new load).
    bool failed() const { return m_failed; }
    bool good() const { return !m_failed; }
    void clearFailure() { m_failed = false; }
    // Bytes between the cursor and the end (0 when the cursor is past it).
    std::uint64_t remaining() const;

    // One value each; with too few bytes left the target and cursor stay.
    StreamReader& operator>>(unsigned char& v);
    StreamReader& operator>>(unsigned short& v);
    StreamReader& operator>>(unsigned int& v);
    StreamReader& operator>>(char& v);
    StreamReader& operator>>(short& v);
    StreamReader& operator>>(int& v);
    StreamReader& operator>>(float& v);
    StreamReader& operator>>(double& v);
    // u32 length then the bytes. A length the stream cannot hold leaves the
    // string as it was (the cursor stays after the length).
    StreamReader& operator>>(std::string& v);
#ifdef AMB_GAME_BUILD
    // One byte, true when not 0; unchanged when no byte is left.
    StreamReader& operator>>(bool& v);
    // u32 bit count n, then ceil(n / 8) bytes, least significant bit first.
    // Like the string form, a count whose bytes are not all there leaves the
    // vector as it was (the cursor stays after the count).
    StreamReader& operator>>(std::vector<bool>& v);
#endif

protected:
    StreamReader(const std::vector<char>* bytes, std::uint32_t* cursor);

    const std::vector<char>* m_bytes;
    std::uint32_t* m_cursor;
    std::uint32_t m_ownCursor = 0;
    bool m_failed = false;

private:
    template <class T> StreamReader& readValue(T& v);
    friend struct detail::StreamAccess;
};

namespace detail {
// What the container readers need to bound their loops by the data present.
struct StreamAccess {
    static std::uint32_t cursor(const StreamReader& in) { return *in.m_cursor; }
    static std::uint64_t remaining(const StreamReader& in) { return in.remaining(); }
    static void fail(StreamReader& in) { in.m_failed = true; }
};
} // namespace detail

// u32 count, then the elements. The vector is replaced; elements stop being
// read when the data runs out (the reader is then failed), so a corrupt count
// cannot make it grow beyond what the stream holds. An unreadable count leaves
// the vector as it was.
template <class T> StreamReader& operator>>(StreamReader& in, std::vector<T>& v)
{
    std::uint32_t count = 0;
    const std::uint32_t start = detail::StreamAccess::cursor(in);
    in >> count;
    if (detail::StreamAccess::cursor(in) == start)
        return in;
    v.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t before = detail::StreamAccess::cursor(in);
        T element{};
        if (detail::StreamAccess::remaining(in) > 0)
            in >> element;
        if (detail::StreamAccess::cursor(in) == before) {
            detail::StreamAccess::fail(in);
            break;
        }
        v.push_back(std::move(element));
    }
    return in;
}

// u32 count, then (key, value) pairs; the map is replaced and a repeated key
// keeps the value read last. Bounded by the data like the vector reader.
template <class K, class V, class C, class A> StreamReader& operator>>(StreamReader& in, std::map<K, V, C, A>& m)
{
    std::uint32_t count = 0;
    const std::uint32_t start = detail::StreamAccess::cursor(in);
    in >> count;
    if (detail::StreamAccess::cursor(in) == start)
        return in;
    m.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t before = detail::StreamAccess::cursor(in);
        K key{};
        V value{};
        if (detail::StreamAccess::remaining(in) > 0)
            in >> key >> value;
        if (detail::StreamAccess::cursor(in) == before) {
            detail::StreamAccess::fail(in);
            break;
        }
        m[std::move(key)] = std::move(value);
    }
    return in;
}

#ifdef AMB_GAME_BUILD
// Reads x1, y1, x2, y2; the fields that the data does not reach stay as they were.
StreamReader& operator>>(StreamReader& in, Rect& r);
#endif

} // namespace amb
#pragma GCC visibility pop
