// How long one second of streamed music takes to decode (the stream thread
// refills one second at a time and wakes every 9 ms), for Ogg Vorbis and WAV.
#include "sound/vorbis.h"
#include "sound/wave.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Ten seconds of 44.1 kHz stereo 16-bit tones, as WAV and as Ogg (oggenc).
struct Files {
    Files()
    {
        // The process id in the name keeps runs of the benchmark that overlap in time from writing
        // over each other's files.
        const std::string base = "/tmp/bench_sound_" + std::to_string(::getpid());
        wav = base + ".wav";
        ogg = base + ".ogg";
        const std::uint32_t rate = 44100;
        const std::uint32_t frames = rate * 10;
        // Samples are interleaved, two per frame, so ten seconds at 44,100 Hz give 441,000 frames
        // and 882,000 samples.
        std::vector<std::int16_t> pcm(std::size_t(frames) * 2);
        for (std::uint32_t i = 0; i < frames; ++i) {
            // An amplitude of 9000 stays well inside the int16 range, and the two channels get
            // different step sizes so they carry different tones.
            pcm[i * 2] = static_cast<std::int16_t>(9000 * std::sin(i * 0.0627));
            pcm[i * 2 + 1] = static_cast<std::int16_t>(9000 * std::sin(i * 0.0941));
        }
        // Each frame is two 16-bit samples, so 4 bytes, which gives 1,764,000 data bytes; the
        // header sizes below are derived from it.
        const std::uint32_t bytes = frames * 4;
        std::FILE* f = std::fopen(wav.c_str(), "wb");
        const std::uint32_t header[] = {0x46464952u, 36 + bytes, 0x45564157u, 0x20746d66u, 16, 0x00020001u, rate,
            rate * 4, 0x00100004u, 0x61746164u, bytes};
        std::fwrite(header, sizeof header, 1, f);
        // The samples follow the eleven header words directly.
        std::fwrite(pcm.data(), 2, pcm.size(), f);
        std::fclose(f);
        const std::string cmd = "oggenc -Q -o '" + ogg + "' '" + wav + "'";
        // When oggenc fails or is absent, oggReady stays false and only the WAV benchmark runs.
        oggReady = std::system(cmd.c_str()) == 0;
    }
    ~Files()
    {
        std::remove(wav.c_str());
        std::remove(ogg.c_str());
    }
    std::string wav, ogg;
    bool oggReady = false;
};

Files& files()
{
    // Built on the first benchmark that asks for it, and removed at exit by the destructor.
    static Files f;
    return f;
}

template <class Source> void oneSecond(benchmark::State& state, std::string const& path)
{
    Source source(path);
    amb::SoundGenerator::Chunk chunk;
    for (auto _ : state) {
        // A return of 0 means the file is used up, so the source restarts and refills; every timed
        // iteration then decodes a real chunk.
        if (source.fillBuffer(chunk) == 0) {
            source.restart();
            source.fillBuffer(chunk);
        }
        benchmark::DoNotOptimize(chunk.buffer.data());
    }
    // The byte rate uses the count of the last chunk filled.
    state.SetBytesProcessed(int64_t(state.iterations()) * chunk.count);
}

void BM_VorbisOneSecond(benchmark::State& state)
{
    if (!files().oggReady) {
        state.SkipWithError("oggenc is missing");
        return;
    }
    oneSecond<amb::Vorbis>(state, files().ogg);
}

void BM_WaveOneSecond(benchmark::State& state) { oneSecond<amb::Wave>(state, files().wav); }

} // namespace

BENCHMARK(BM_VorbisOneSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaveOneSecond)->Unit(benchmark::kMicrosecond);
