// Format mapping and one-second sizes shared by every PCM source.
#include "sound/soundGenerator.h"

namespace amb {

SoundGenerator::SoundGenerator() = default;
SoundGenerator::~SoundGenerator() = default;

#ifdef AMB_GAME_BUILD
// Divides the per-channel product by 8 before multiplying by the channel count, while
// samplesNumberForOneSecond divides the full product, so the two differ only when rate times bits
// is not a multiple of 8.
int SoundGenerator::bytesPerSecond() const { return channelCount() * ((sampleRate() * bitsPerSample()) / 8); }
#endif

int SoundGenerator::format() const
{
    const int channels = channelCount();
    const int bits = bitsPerSample();
    if (channels == 1 && bits == 8)
        return 0;
    if (channels == 1 && bits == 16)
        return 1;
    if (channels == 2 && bits == 8)
        return 2;
    // Every other combination gives 3, stereo 16-bit among them.
    return 3;
}

int SoundGenerator::samplesNumberForOneSecond() const { return channelCount() * sampleRate() * bitsPerSample() / 8; }

} // namespace amb
