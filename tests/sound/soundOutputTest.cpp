// What is played is really heard: OpenAL Soft's wave backend records the mix
// into a file, which is measured after the device closes.
#include "sound/audioContext.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "soundFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace soundtest;
using namespace std::chrono_literals;

// The wave backend writes the whole mix to the file named in the config, so the two halves below
// each close the device before measuring: first a buffered sound, then a streamed music track.
TEST(SoundOutput, ASoundAndAMusicStreamReachTheDeviceAsTheirTones)
{
    TempDir dir;
    const std::string recording = dir.path("mix.wav");
    // The config text points the wave backend's output at the recording path inside the scratch
    // directory.
    writeFile(dir.path("alsoft.conf"), [&] {
        const std::string conf = "[wave]\nfile=" + recording + "\n";
        return Bytes(conf.begin(), conf.end());
    }());
    // Read once, when OpenAL first opens a device.
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    ::setenv("ALSOFT_CONF", dir.path("alsoft.conf").c_str(), 1);

    const Format f{1, 16, 8000};
    writeFile(dir.path("tone.wav"), plainWav(f, sinePcm(f, 0.4, 440, 0.5)));
    writeFile(dir.path("music.wav"), plainWav(Format{2, 16, 8000}, sinePcm(Format{2, 16, 8000}, 0.6, 660, 0.5)));
    ASSERT_TRUE(encodeOgg(dir.path("music.wav"), dir.path("music.ogg")));

    {
        amb::Sound tone(dir.path("tone.wav"), 1);
        tone.play(true, 1);
        // At most 3000 waits of 10 ms each; the loop ends early as soon as the 0.4 s tone
        // finishes.
        for (int i = 0; i < 3000 && tone.isPlaying(); ++i) // 30 s: a busy machine may starve the mixer
            std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(tone.isPlaying());
        // A short pause after the tone ends, before the device is closed below.
        std::this_thread::sleep_for(100ms);
    }
    // Destroying the default context closes the device, and the recording is only measured after
    // that; the next Music creates a fresh context that writes to the same path.
    amb::AudioContext::destroyDefaultContext();
    const Level effect = measureWav(recording);
    // Moving the first recording aside leaves the path free for the music half, so each
    // measurement covers only its own half.
    std::filesystem::rename(recording, dir.path("effect.wav"));

    // Capturing stdout keeps the stream's thread start and end messages out of the test output;
    // the text itself is discarded.
    testing::internal::CaptureStdout();
    {
        amb::Music music(dir.path("music.ogg"));
        music.play(false);
        for (int i = 0; i < 4000 && !music.stopped(); ++i)
            std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(music.stopped());
    }
    testing::internal::GetCapturedStdout();
    amb::AudioContext::destroyDefaultContext();
    const Level streamed = measureWav(recording);

    // Each recording must carry its own tone: 440 Hz for 0.4 s from the sound, 660 Hz for 0.6 s
    // from the music, with 10 % tolerance on frequency and 0.1 s on audible length.
    for (auto const& [name, level, hz, seconds] :
        {std::tuple{"effect", effect, 440.0, 0.4}, std::tuple{"music", streamed, 660.0, 0.6}}) {
        SCOPED_TRACE(name);
        EXPECT_GT(level.samples, 0u);
        EXPECT_GT(level.peak, 0.2);
        EXPECT_GT(level.rms, 0.02);
        EXPECT_NEAR(level.hz, hz, hz * 0.1);
        EXPECT_NEAR(level.audibleSeconds, seconds, 0.1);
    }
}
