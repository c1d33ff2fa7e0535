// The engine library's build of the sound sources: a WAV is read in its
// plain fmt-then-data layout, and streams print nothing of their thread.
#include "sound/music.h"
#include "sound/wave.h"
#include "soundFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace soundtest;

// The library build accepts an fmt record of 16 or 18 bytes but not 20, and no chunk between fmt
// and data. Bytes that are not RIFF are refused without output, and a loaded file must give back
// all 40 PCM bytes.
TEST(LibraryWave, ReadsOnlyThePlainLayout)
{
    struct Case {
        const char* name;
        Bytes file;
        bool loads;
        const char* message;
    };
    const Format f{1, 16, 8000};
    const Bytes pcm = ramp(40);
    const Case cases[] = {
        {"plain", plainWav(f, pcm), true, ""},
        {"fmt of 18 bytes", riffFile({fmtChunk(f, 2), riffChunk("data", pcm)}), true, ""},
        {"fmt of 20 bytes", riffFile({fmtChunk(f, 4), riffChunk("data", pcm)}), false, "data error\n"},
        {"LIST before data", riffFile({fmtChunk(f), riffChunk("LIST", ramp(6)), riffChunk("data", pcm)}), false,
            "data error\n"},
        {"not RIFF", Bytes(40, 'x'), false, ""},
    };
    TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir.path("w.wav"), c.file);
        testing::internal::CaptureStdout();
        amb::Wave wave(dir.path("w.wav"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(wave.isOpen(), c.loads);
        amb::SoundGenerator::Chunk chunk;
        wave.readAll(chunk);
        EXPECT_EQ(chunk.count, c.loads ? 40 : 0);
    }
}

TEST(LibraryStream, PlaysToTheEndWithoutThreadMessages)
{
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    TempDir dir;
    const Format f{1, 16, 8000};
    writeFile(dir.path("m.wav"), plainWav(f, sinePcm(f, 0.3, 440)));
    testing::internal::CaptureStdout();
    {
        amb::Music music(dir.path("m.wav"));
        music.play(false);
        EXPECT_EQ(music.status(), 1);
        // 0.3 s of 16-bit mono at 8000 Hz is 4800 bytes. Waits up to 300 × 10 ms = 3 s for
        // playback to stop.
        for (int i = 0; i < 300 && !music.stopped(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(music.stopped());
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
