// Run-length coders over strided planes; both widths share one walk.
#include "game/runLength.h"

#include "assets_api/storedReader.h"
#include "stream/streamData.h"

namespace {

// A run's length is stored in one byte, so longer runs are split.
constexpr std::uint32_t longestRun = 255;

template <class T> struct Format;
// Byte runs pay off from 4, since three equal bytes cost 3 bytes either way: as plain copies or as
// {escape, n, value}.
template <> struct Format<std::uint8_t> {
    static constexpr std::uint32_t shortestRun = 4;
    static constexpr std::uint32_t valueBytes = 1;
};
// A 16-bit run costs 5 bytes, so 3 equal values (6 bytes plain) already gain.
template <> struct Format<std::uint16_t> {
    static constexpr std::uint32_t shortestRun = 3;
    static constexpr std::uint32_t valueBytes = 2;
};

template <class T>
std::uint32_t writeRuns(amb::StreamData& out, const T* plane, std::uint32_t end, std::uint32_t step, T escape)
{
    // A zero step would never advance, so nothing is written.
    if (step == 0)
        return 0;
    const std::uint32_t start = out.size();
    std::uint32_t i = 0;
    while (i < end) {
        const T value = plane[i];
        std::uint32_t n = 1;
        // The index is summed in 64 bits so that i + n × step cannot wrap past end.
        while (n < longestRun && static_cast<std::uint64_t>(i) + static_cast<std::uint64_t>(n) * step < end &&
            plane[i + n * step] == value)
            ++n;
        if (n >= Format<T>::shortestRun) {
            out << escape << static_cast<std::uint8_t>(n) << value;
        } else {
            for (std::uint32_t k = 0; k < n; ++k)
                out << value;
        }
        // Also in 64 bits: a wrapped next would restart the walk near the start of the plane.
        const std::uint64_t next = static_cast<std::uint64_t>(i) + static_cast<std::uint64_t>(n) * step;
        if (next >= end)
            break;
        i = static_cast<std::uint32_t>(next);
    }
    return out.size() - start;
}

// Values produced; the stream bytes consumed stop at streamBytes.
template <class T>
std::uint32_t readRuns(
    amb::StreamReader& stream, std::uint32_t streamBytes, T* out, std::uint32_t outEnd, std::uint32_t step, T escape)
{
    if (step == 0)
        return 0;
    StoredReader in(stream, streamBytes);
    // Escape, count and value: 3 bytes for byte planes, 5 for u16 planes.
    constexpr std::uint32_t runBytes = 2 * Format<T>::valueBytes + 1;
    std::uint32_t produced = 0;
    std::uint64_t at = 0;
    // Stops when fewer bytes than one value remain or the output position has reached outEnd.
    while (in.remaining() >= Format<T>::valueBytes && at < outEnd) {
        T value = 0;
        in.stream() >> value;
        std::uint32_t n = 1;
        if (value == escape) {
            // A run whose count or value the stream cuts off ends the read without writing
            // anything.
            if (in.remaining() < runBytes - Format<T>::valueBytes)
                break;
            std::uint8_t count = 0;
            in.stream() >> count >> value;
            n = count;
        }
        // Values of a run at or past outEnd are dropped and not counted; a count of 0 produces
        // nothing.
        for (std::uint32_t k = 0; k < n && at < outEnd; ++k, at += step, ++produced)
            out[at] = value;
    }
    return produced;
}

} // namespace

std::uint32_t writeRunLength8(
    amb::StreamData& out, const std::uint8_t* plane, std::uint32_t end, std::uint32_t step, std::uint8_t escape)
{
    return writeRuns(out, plane, end, step, escape);
}

std::uint32_t readRunLength8(amb::StreamReader& in, std::uint32_t streamBytes, std::uint8_t* out, std::uint32_t outEnd,
    std::uint32_t step, std::uint8_t escape)
{
    return readRuns(in, streamBytes, out, outEnd, step, escape);
}

std::uint32_t writeRunLength16(
    amb::StreamData& out, const std::uint16_t* plane, std::uint32_t end, std::uint32_t step, std::uint16_t escape)
{
    return writeRuns(out, plane, end, step, escape);
}

std::uint32_t readRunLength16(amb::StreamReader& in, std::uint32_t streamBytes, std::uint16_t* out,
    std::uint32_t outEnd, std::uint32_t step, std::uint16_t escape)
{
    // Values times 2, the bytes produced.
    return readRuns(in, streamBytes, out, outEnd, step, escape) * 2;
}
