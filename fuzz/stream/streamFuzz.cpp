// Feeds arbitrary bytes to the stream readers and cursor operations: reads
// must stay inside the buffer and corrupt counts must not explode memory.
#include "stream/streamData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first bytes choose the operations, the rest is the stream.
    const std::size_t opCount = size < 8 ? size : 8;
    // The ops are the first bytes, up to 8. With size 5, all five bytes are ops and the stream is
    // empty.
    const std::uint8_t* ops = data;
    amb::StreamData s;
    s.write(data + opCount, 1, static_cast<std::uint32_t>(size - opCount));
    s.rewind();

    for (std::size_t k = 0; k < opCount; ++k) {
        const std::uint8_t op = ops[k];
        // arg spreads op over 32 bits with wrap-around: op 1 gives 2654435761, and op 2 wraps to
        // 1013904226.
        const std::uint32_t arg = static_cast<std::uint32_t>(op) * 2654435761u;
        switch (op % 12) {
        case 0: {
            int v = 0;
            double d = 0;
            short h = 0;
            s >> v >> d >> h;
            break;
        }
        case 1: {
            std::string t;
            s >> t;
            break;
        }
        case 2: {
            std::vector<int> v;
            s >> v;
            break;
        }
        case 3: {
            std::vector<std::string> v;
            s >> v;
            break;
        }
        case 4: {
            std::map<std::string, int> m;
            s >> m;
            break;
        }
        case 5: {
            std::vector<std::vector<char>> v;
            s >> v;
            break;
        }
        case 6:
            // op % 3 gives the Seek mode value 0, 1 or 2, and arg gives the large offsets.
            s.seek(arg, static_cast<amb::StreamData::Seek>(op % 3));
            break;
        case 7:
            // New sizes run from 0 to 60 in steps of 4, so the read position can end up beyond the
            // end of the data.
            s.resize(static_cast<std::uint32_t>(op & 15) * 4);
            break;
        case 8:
            s.erase(op & 7, op >> 4);
            break;
        case 9: {
            char buf[256];
            // An item size of 1..8 times a count of up to 31 is at most 248 bytes, which fits in
            // buf.
            s.read(buf, 1 + (op & 7), op >> 3);
            break;
        }
        case 10:
            s.print("%u", arg);
            break;
        case 11: {
            // A StreamReader is made over the same stream and reads a nested container from where
            // s currently stands.
            amb::StreamReader r(s);
            std::map<int, std::vector<float>> m;
            r >> m;
            break;
        }
        }
    }
    return 0;
}
