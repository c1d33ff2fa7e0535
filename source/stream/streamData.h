// A growable byte buffer with one cursor shared by writing and reading: how
// save files, atlas descriptions and network packets are built, read back,
// and saved or loaded as whole files.
#pragma once

#include "stream/streamReader.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

#ifdef AMB_GAME_BUILD
class Rect;
#endif

class StreamData : public StreamReader {
public:
    enum Seek : int { Current = 0, End = 1, Begin = 2 };

    StreamData();
    StreamData(const StreamData& other);
    StreamData(StreamData&& other) noexcept;
    StreamData& operator=(const StreamData& other);
    StreamData& operator=(StreamData&& other) noexcept;

    std::uint32_t size() const;
    std::uint32_t capacity() const;
    std::uint32_t remainingCapacity() const;
    const char* data() const;
    // Writable bytes, for filling a buffer sized with resize (sockets).
    char* data();

    std::uint32_t tell() const;
    void rewind();
    bool eof() const;
    // Current: relative, modulo 2^32, limited to the size. End: back from
    // the end, limited to the start. Begin: absolute, not limited.
    void seek(std::uint32_t offset, Seek mode);

    // Copies size * count bytes at the cursor, growing the buffer with zero
    // bytes as needed; returns count (0 when nothing was written).
    std::uint32_t write(const void* src, std::uint32_t size, std::uint32_t count);

    StreamData& operator<<(unsigned char v);
    StreamData& operator<<(unsigned short v);
    StreamData& operator<<(unsigned int v);
    StreamData& operator<<(char v);
    StreamData& operator<<(short v);
    StreamData& operator<<(int v);
    StreamData& operator<<(float v);
    StreamData& operator<<(double v);
    StreamData& operator<<(const std::string& v);
#ifdef AMB_GAME_BUILD
    // One byte, 1 or 0 (the library writes a bool as an int).
    StreamData& operator<<(bool v);
    // Same bytes as the std::string form; without it a literal would pick
    // the bool form.
    StreamData& operator<<(const char* v);
    // u32 bit count, then the bits packed least significant first, the
    // unused high bits of the last byte 0.
    StreamData& operator<<(const std::vector<bool>& v);
#endif

    // printf-formatted text at the cursor, without terminator; returns its length.
    int print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Grows with zero bytes or truncates; a cursor beyond the new end moves
    // to its last byte (to 0 when the buffer is empty).
    void resize(std::uint32_t n);
    // Removes count bytes from pos (limited to the buffer); cursor as resize.
    void erase(std::uint32_t pos, std::uint32_t count);

    // The whole buffer to or from a file; false when the file cannot be
    // opened, written or read, and then a loaded stream is left unchanged.
    // A save goes through a temporary file of this process's own
    // ("<path>.saving-<pid>", never through a link) renamed over the target,
    // so a failed save keeps the previous file. Neither moves the cursor; a
    // successful load clears the read failure.
    bool save(const std::string& path) const;
    bool load(const std::string& path);

private:
    void pullCursorInside();

    std::vector<char> m_data;

    friend class StreamReader;
};

// u32 count, then each element with its own writer.
template <class T> StreamData& operator<<(StreamData& out, const std::vector<T>& v)
{
    out << static_cast<std::uint32_t>(v.size());
    for (const T& element : v)
        out << element;
    return out;
}

// u32 count, then each (key, value) pair in key order.
template <class K, class V, class C, class A> StreamData& operator<<(StreamData& out, const std::map<K, V, C, A>& m)
{
    out << static_cast<std::uint32_t>(m.size());
    for (const auto& [key, value] : m)
        out << key << value;
    return out;
}

#ifdef AMB_GAME_BUILD
// The four floats x1, y1, x2, y2.
StreamData& operator<<(StreamData& out, const Rect& r);
#endif

} // namespace amb
#pragma GCC visibility pop
