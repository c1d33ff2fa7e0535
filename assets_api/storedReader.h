// Reading of stored game data that a user may have cut short or edited: every length and count is
// checked against the bytes left before anything is read or allocated, and the first fault stops
// the read with a message for the caller to report.
#pragma once

#include <cstdint>
#include <string>

namespace amb {
class StreamReader;
}

class StoredReader {
public:
    // Reads from the stream's cursor up to its end.
    explicit StoredReader(amb::StreamReader& in);
    // Reads at most limit bytes from the stream's cursor (a block's payload).
    StoredReader(amb::StreamReader& in, std::uint64_t limit);

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    // Keeps the first fault; always false, so a reader can return it.
    bool fail(const std::string& message);

    std::uint64_t remaining() const;
    // False, with a fault naming what was read, when fewer than bytes are left.
    bool need(std::uint64_t bytes, const char* what);

    bool read(std::int32_t& v, const char* what);
    bool read(std::uint32_t& v, const char* what);
    bool read(float& v, const char* what);
    // u32 byte count, then the bytes.
    bool read(std::string& v, const char* what);
    // A u32 count of elements of at least minBytes each, which must all fit in the bytes left.
    bool readCount(std::uint32_t& n, std::uint64_t minBytes, const char* what);

    // For readers of fixed-size records, after need().
    amb::StreamReader& stream() { return m_in; }

private:
    amb::StreamReader& m_in;
    std::uint64_t m_end;
    std::string m_error;
};
