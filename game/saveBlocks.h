// The framing shared by the save files: tagged blocks whose size counts itself and the payload,
// the writer that closes each block, the reader loop that hands each known block to its reader,
// and the whole-file save under a temporary name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace amb {
class StreamData;
}
class StoredReader;

// The four characters in file order, read as a little-endian u32 ("FOOD" is 0x444F4F46).
constexpr std::uint32_t saveTag(const char (&text)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
        static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}
// The four characters of a tag, for messages.
std::string saveTagName(std::uint32_t tag);

// Opens a block at the end of the stream: the tag and a size placeholder. The destructor patches the
// size (4 + the payload's length), so a block is closed however its writer leaves.
class SaveBlockWriter {
public:
    SaveBlockWriter(amb::StreamData& out, std::uint32_t tag);
    ~SaveBlockWriter();
    SaveBlockWriter(const SaveBlockWriter&) = delete;
    SaveBlockWriter& operator=(const SaveBlockWriter&) = delete;

private:
    std::uint32_t m_start;
    amb::StreamData* m_out;
};

// Reads one block's payload; false on a fault, the reader having left its target empty and the
// fault in the StoredReader.
using SaveBlockReader = std::function<bool(StoredReader&)>;

// Walks the blocks of data from its cursor: a known tag's reader sees exactly its payload, unknown
// tags are skipped, and every block resumes at the next block's header whatever its reader consumed.
// A block that faults, a known block met a second time (not read again) and a known block that
// never comes are reported and the walk goes on; a header cut short, a size below its own field, or
// a block running past the end stops the walk there. Messages name the file, the block and its
// byte. False when anything was reported.
bool readSaveBlocks(
    amb::StreamData& data, const std::map<std::uint32_t, SaveBlockReader>& readers, const std::string& fileName);

// Writes the whole stream under saveTemporary(path), then renames it onto path; false, leaving path as it
// was, when either step fails.
bool saveFileWhole(const amb::StreamData& data, const std::string& path);
