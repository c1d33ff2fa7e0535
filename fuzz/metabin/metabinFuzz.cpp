// Atlas descriptions read from arbitrary bytes: a refused file changes
// nothing, an accepted one can be queried everywhere and saved back the same.
#include "sprite/metaTextureData.h"
#include "stream/streamData.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The input is written into a stream, which is then rewound so the load reads from its first
    // byte.
    amb::StreamData in;
    in.write(bytes, 1, static_cast<std::uint32_t>(size));
    in.rewind();
    amb::MetaTextureData data;
    // A refused load must leave the defaults: one sprite, no frame rects and no names.
    if (!data.loadFromMemory(in)) {
        if (data.spriteCount() != 1 || !data.frameRects().empty() || !data.getNames().empty())
            std::abort();
        return 0;
    }
    float uv[4];
    // Both loops go one past each end (-1 and the count itself), so out-of-range indices are
    // queried too. A runtime_error is tolerated only from those queries.
    for (int s = -1; s <= data.spriteCount(); ++s) {
        try {
            for (int f = -1; f <= data.frames(s); ++f)
                data.getTexCoords(s, f, uv);
        } catch (const std::runtime_error&) {
        }
    }
    for (const auto& [name, index] : data.getNames())
        if (data.spriteIndex(name) != index)
            std::abort();

    // Round trip: what is saved must load again, and saving that copy must give identical bytes.
    amb::StreamData out;
    data.save(out);
    out.rewind();
    amb::MetaTextureData again;
    if (!again.loadFromMemory(out))
        std::abort();
    amb::StreamData twice;
    again.save(twice);
    if (twice.size() != out.size() || std::memcmp(twice.data(), out.data(), out.size()) != 0)
        std::abort();
    return 0;
}
