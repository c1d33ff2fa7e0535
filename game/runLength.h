// Run-length coders of the save code for byte planes and 16-bit planes read with a stride. A run
// becomes {escape, length, value}; the escape value must not occur as a plain value in the data,
// or the reader takes it for a run.
#pragma once

#include <cstdint>

namespace amb {
class StreamData;
class StreamReader;
} // namespace amb

// The bytes at 0, step, 2 step ... below end: runs of 4 to 255 equal bytes as {escape, n, value},
// longer runs cut at 255, shorter ones copied. Returns the bytes appended.
std::uint32_t writeRunLength8(
    amb::StreamData& out, const std::uint8_t* plane, std::uint32_t end, std::uint32_t step, std::uint8_t escape);
// Reads up to streamBytes stream bytes into out at 0, step, 2 step ... below outEnd; stops early when
// the stream or the output ends. Returns the values produced.
std::uint32_t readRunLength8(amb::StreamReader& in, std::uint32_t streamBytes, std::uint8_t* out, std::uint32_t outEnd,
    std::uint32_t step, std::uint8_t escape);

// The same over u16 values (end, outEnd and step count values): runs of 3 to 255 equal values as
// {u16 escape, byte n, u16 value}. The writer returns the bytes appended, the reader the bytes
// produced (values x 2), counting 2 stream bytes per plain value and 5 per run.
std::uint32_t writeRunLength16(
    amb::StreamData& out, const std::uint16_t* plane, std::uint32_t end, std::uint32_t step, std::uint16_t escape);
std::uint32_t readRunLength16(amb::StreamReader& in, std::uint32_t streamBytes, std::uint16_t* out,
    std::uint32_t outEnd, std::uint32_t step, std::uint16_t escape);
