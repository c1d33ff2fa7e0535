// libFuzzer target for amb::Wave: each input becomes a file that is walked,
// read whole, read by seconds and by bytes, restarted and read again.
#include "sound/wave.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_path = "/tmp/fuzz_wav_" + std::to_string(::getpid()) + ".wav";
    // The reader reports bad files on stdout; keep libFuzzer's output readable.
    if (!std::freopen("/dev/null", "w", stdout))
        return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(g_path.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    amb::Wave wave(g_path);
    amb::SoundGenerator::Chunk chunk;
    wave.readAll(chunk);
    if (chunk.count < 0 || static_cast<std::size_t>(chunk.count) > size)
        __builtin_trap();
    (void)wave.format();
    (void)wave.length();
    (void)wave.bytesPerSecond();
    (void)wave.samplesNumberForOneSecond();
    wave.restart();
    std::size_t total = 0;
    for (int i = 0; i < 64 && wave.fillBuffer(chunk) > 0; ++i)
        total += static_cast<std::size_t>(chunk.count);
    if (total > size)
        __builtin_trap();
    wave.restart();
    wave.readBytes(chunk, 37);
    wave.readBytes(chunk, 1u << 12);
    return 0;
}
