// Block framing of the save files.
#include "game/saveBlocks.h"

#include "assets_api/storedReader.h"
#include "files/fileWrite.h"
#include "game/saveSet.h"
#include "stream/streamData.h"

#include <cstdio>

namespace {
// Tag and size.
constexpr std::uint32_t headerBytes = 8;
// The size field counts its own 4 bytes: a block with 12 payload bytes stores 16.
constexpr std::int32_t sizeFieldBytes = 4;

void report(const std::string& fileName, const std::string& message)
{
    std::printf("error: %s: %s\n", fileName.c_str(), message.c_str());
}
} // namespace

// Byte 0 of the tag is the first character; bytes outside printable ASCII show as '?', so a
// damaged tag still prints.
std::string saveTagName(std::uint32_t tag)
{
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((tag >> (8 * i)) & 0xFF);
        name += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return name;
}

// m_start is where the size field sits, just after the tag; the zero is patched by the destructor.
SaveBlockWriter::SaveBlockWriter(amb::StreamData& out, std::uint32_t tag) : m_out(&out)
{
    out << tag;
    m_start = out.tell();
    out << std::int32_t{0};
}

SaveBlockWriter::~SaveBlockWriter()
{
    // end − m_start spans the size field and the payload; the cursor goes back to end so later
    // writes append after this block.
    const std::uint32_t end = m_out->tell();
    m_out->seek(m_start, amb::StreamData::Begin);
    *m_out << static_cast<std::int32_t>(end - m_start);
    m_out->seek(end, amb::StreamData::Begin);
}

bool readSaveBlocks(
    amb::StreamData& data, const std::map<std::uint32_t, SaveBlockReader>& readers, const std::string& fileName)
{
    bool clean = true;
    // Where each known block was met: the game writes each once, so a second one is damage.
    std::map<std::uint32_t, std::uint32_t> seen;
    while (!data.eof()) {
        const std::uint32_t start = data.tell();
        // Bytes from this header to the end of the data; at least 8 are needed for the tag and
        // size.
        const std::uint64_t left = data.size() - start;
        if (left < headerBytes) {
            report(fileName, "the data ends inside a block header at byte " + std::to_string(start));
            return false;
        }
        std::uint32_t tag = 0;
        std::int32_t size = 0;
        data >> tag >> size;
        const std::string where = "block \"" + saveTagName(tag) + "\" at byte " + std::to_string(start);
        // A size below its own field would move the reader backwards.
        if (size < sizeFieldBytes) {
            report(fileName, where + " has the size " + std::to_string(size));
            return false;
        }
        const std::uint64_t payload = static_cast<std::uint64_t>(size) - sizeFieldBytes;
        // left − headerBytes cannot wrap, as left ≥ 8 was checked above.
        if (payload > left - headerBytes) {
            report(fileName, where + " runs past the end of the data");
            return false;
        }
        const auto reader = readers.find(tag);
        if (reader != readers.end()) {
            // A repeat is not handed to its reader, so the first block's values stand, but the
            // walk still reports failure.
            if (const auto first = seen.find(tag); first != seen.end()) {
                report(fileName, where + " repeats the one at byte " + std::to_string(first->second));
                clean = false;
            } else {
                seen[tag] = start;
                StoredReader in(data, payload);
                // A reader's false and a fault left in the StoredReader both count; the message
                // prefers the StoredReader's own.
                if (!reader->second(in) || !in.ok()) {
                    report(fileName, where + ": " + (in.ok() ? std::string("unreadable") : in.error()));
                    clean = false;
                }
            }
        }
        // Resuming from the framing rather than from what the reader consumed keeps one misread
        // block from shifting the rest.
        data.seek(static_cast<std::uint32_t>(start + headerBytes + payload), amb::StreamData::Begin);
    }
    // A file cut at a block boundary frames well: only the blocks it lacks tell.
    for (const auto& [tag, reader] : readers)
        if (seen.count(tag) == 0) {
            report(fileName,
                "the data ends at byte " + std::to_string(data.size()) + " without a block \"" + saveTagName(tag) +
                    "\"");
            clean = false;
        }
    return clean;
}

bool saveFileWhole(const amb::StreamData& data, const std::string& path)
{
    std::string error;
    // The detailed error from writeFileWhole is dropped; callers see only the result.
    return amb::writeFileWhole(path, saveTemporary(path), data.data(), data.size(), error);
}
