// Save files as tests see them: a file is tagged blocks one after another, each a 4-character
// tag, an i32 size that counts itself and the payload (not the tag), then the payload; all
// little-endian. Splits files into blocks, reads payload values, and builds bytes for fixtures.
#pragma once

#include "playDirectory.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hvtest {

struct SaveBlock {
    std::string tag;        // four characters in file order ("OBJ " keeps its space)
    std::size_t offset = 0; // of the tag in the file
    Bytes payload;
};

struct SaveBlocks {
    std::vector<SaveBlock> blocks;
    // Empty when the framing holds to the end of the data; else what broke it, and where.
    std::string error;

    // The first block with that tag, or null.
    const SaveBlock* find(const std::string& tag) const;
    // Every block with that tag, in file order.
    std::vector<const SaveBlock*> all(const std::string& tag) const;
};

// Blocks are read up to the first broken frame (a header cut short, a size below 4 or past
// the end); error names it.
SaveBlocks splitSaveBlocks(const Bytes& data);
// The same over a file; a file that cannot be read gives no blocks and an error.
SaveBlocks readSaveFile(const std::filesystem::path& file);

// Little-endian values from a payload. A read past the end returns 0 (an empty string) and
// sets failed(); later reads fail too.
class PayloadReader {
public:
    explicit PayloadReader(const Bytes& payload) : m_data(payload) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32();
    // A u32 byte count, then the bytes.
    std::string string();

    std::size_t remaining() const { return m_failed ? 0 : m_data.size() - m_pos; }
    bool atEnd() const { return remaining() == 0; }
    bool failed() const { return m_failed; }

private:
    bool take(std::size_t n);

    const Bytes& m_data;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

// Builds little-endian bytes: payloads, blocks and whole files for a test to seed userdata/.
class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t v);
    ByteWriter& u16(std::uint16_t v);
    ByteWriter& u32(std::uint32_t v);
    ByteWriter& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    ByteWriter& f32(float v);
    ByteWriter& string(const std::string& s);
    ByteWriter& bytes(const Bytes& b);
    // A whole block: the tag (padded with spaces to four characters), 4 + payload size, the payload.
    ByteWriter& block(const std::string& tag, const Bytes& payload);

    const Bytes& data() const { return m_data; }

private:
    Bytes m_data;
};

} // namespace hvtest
