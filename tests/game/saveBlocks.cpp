// Splitting save files into tagged blocks and reading their values (saveBlocks.h).
#include "saveBlocks.h"

#include <bit>
#include <fstream>

namespace hvtest {

namespace {

std::uint32_t readU32(const Bytes& data, std::size_t at)
{
    // Little-endian: bytes 01 02 00 00 give 513. There is no bounds check, so callers make sure
    // four bytes exist.
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
        static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

// Tags are printed as written, with unprintable bytes in hex.
std::string printable(const Bytes& data, std::size_t at, std::size_t count)
{
    std::string text;
    // Stops at the data's end; a byte 0x07 prints as \x07.
    for (std::size_t i = at; i < at + count && i < data.size(); ++i) {
        unsigned char c = data[i];
        if (c >= 32 && c < 127) {
            text += static_cast<char>(c);
        } else {
            static const char digits[] = "0123456789abcdef";
            text += "\\x";
            text += digits[c >> 4];
            text += digits[c & 15];
        }
    }
    return text;
}

} // namespace

const SaveBlock* SaveBlocks::find(const std::string& tag) const
{
    // Returns the first match in file order, or null; the pointer is valid only while blocks is
    // unchanged.
    for (const SaveBlock& b : blocks)
        if (b.tag == tag)
            return &b;
    return nullptr;
}

std::vector<const SaveBlock*> SaveBlocks::all(const std::string& tag) const
{
    std::vector<const SaveBlock*> found;
    for (const SaveBlock& b : blocks)
        if (b.tag == tag)
            found.push_back(&b);
    return found;
}

SaveBlocks splitSaveBlocks(const Bytes& data)
{
    SaveBlocks result;
    std::size_t at = 0;
    // Each block is a 4-byte tag, then a little-endian size counting itself and the payload, then
    // the payload. A size of 12 means 8 payload bytes, and the next block starts 16 bytes on.
    // Blocks read before a fault are kept, and error names the first fault.
    while (at < data.size()) {
        const std::string where = " at offset " + std::to_string(at);
        if (data.size() - at < 8) {
            result.error = "block header" + where + " cut short: " + std::to_string(data.size() - at) + " bytes left";
            break;
        }
        const std::string tag = printable(data, at, 4);
        // Read as signed, so a size above 0x7fffffff is negative and fails the below-4 test.
        const auto size = static_cast<std::int32_t>(readU32(data, at + 4));
        const std::size_t left = data.size() - at - 4; // from the size field on
        // The size must cover its own 4 bytes, so 4 means an empty payload; this also keeps at
        // moving forward.
        if (size < 4) {
            result.error = "block \"" + tag + "\"" + where + ": size " + std::to_string(size) + " is below 4";
            break;
        }
        if (static_cast<std::size_t>(size) > left) {
            result.error = "block \"" + tag + "\"" + where + ": size " + std::to_string(size) + " runs past the end (" +
                std::to_string(left) + " bytes from the size field on)";
            break;
        }
        SaveBlock block;
        block.tag = tag;
        block.offset = at;
        block.payload.assign(data.begin() + static_cast<std::ptrdiff_t>(at + 8),
            data.begin() + static_cast<std::ptrdiff_t>(at + 4 + static_cast<std::size_t>(size)));
        result.blocks.push_back(std::move(block));
        at += 4 + static_cast<std::size_t>(size);
    }
    return result;
}

SaveBlocks readSaveFile(const std::filesystem::path& file)
{
    // A file that cannot be opened gets an error naming it instead of being split.
    if (!std::ifstream(file, std::ios::binary)) {
        SaveBlocks result;
        result.error = "cannot open " + file.string();
        return result;
    }
    return splitSaveBlocks(readFileBytes(file));
}

bool PayloadReader::take(std::size_t n)
{
    // Once failed, every later read fails and returns 0 or empty, so a caller may read a whole
    // record and test failed() once.
    if (m_failed || m_data.size() - m_pos < n) {
        m_failed = true;
        return false;
    }
    m_pos += n;
    return true;
}

std::uint8_t PayloadReader::u8() { return take(1) ? m_data[m_pos - 1] : 0; }

std::uint16_t PayloadReader::u16()
{
    if (!take(2))
        return 0;
    // Low byte first.
    return static_cast<std::uint16_t>(m_data[m_pos - 2] | m_data[m_pos - 1] << 8);
}

std::uint32_t PayloadReader::u32() { return take(4) ? readU32(m_data, m_pos - 4) : 0; }

// Reinterprets the bits as a float; a failed read gives 0.0f.
float PayloadReader::f32() { return std::bit_cast<float>(u32()); }

std::string PayloadReader::string()
{
    // A u32 length, then that many bytes; a length past the end fails the reader and returns
    // empty.
    const std::uint32_t length = u32();
    if (!take(length))
        return {};
    return std::string(m_data.begin() + static_cast<std::ptrdiff_t>(m_pos - length),
        m_data.begin() + static_cast<std::ptrdiff_t>(m_pos));
}

ByteWriter& ByteWriter::u8(std::uint8_t v)
{
    m_data.push_back(v);
    return *this;
}

ByteWriter& ByteWriter::u16(std::uint16_t v)
{
    return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8));
}

ByteWriter& ByteWriter::u32(std::uint32_t v)
{
    return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16));
}

ByteWriter& ByteWriter::f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }

ByteWriter& ByteWriter::string(const std::string& s)
{
    u32(static_cast<std::uint32_t>(s.size()));
    m_data.insert(m_data.end(), s.begin(), s.end());
    return *this;
}

ByteWriter& ByteWriter::bytes(const Bytes& b)
{
    m_data.insert(m_data.end(), b.begin(), b.end());
    return *this;
}

ByteWriter& ByteWriter::block(const std::string& tag, const Bytes& payload)
{
    // The tag is padded with spaces or cut to exactly four bytes.
    std::string padded = (tag + "    ").substr(0, 4);
    m_data.insert(m_data.end(), padded.begin(), padded.end());
    // The size written is 4 plus the payload length, the form splitSaveBlocks reads.
    return u32(static_cast<std::uint32_t>(4 + payload.size())).bytes(payload);
}

} // namespace hvtest
