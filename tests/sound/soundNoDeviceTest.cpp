// Without any audio device the engine runs silent: one message when the
// default device fails, then sounds and music load, play and end quietly.
#include "sound/audioContext.h"
#include "sound/listener.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "soundFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace soundtest;

TEST(SoundWithoutDevice, EverythingRunsSilentlyAfterOneMessage)
{
    // A backend that does not exist: OpenAL finds no device to open.
    ::setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    TempDir dir;
    const Format f{1, 16, 8000};
    writeFile(dir.path("a.wav"), plainWav(f, sinePcm(f, 0.2, 440)));
    writeFile(dir.path("b.wav"), plainWav(f, sinePcm(f, 0.3, 220)));
    ASSERT_TRUE(encodeOgg(dir.path("b.wav"), dir.path("b.ogg")));

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        amb::Sound a(dir.path("a.wav"), 1);
        amb::Sound b(dir.path("b.ogg"), 1);
        for (int i = 0; i < 20; ++i) {
            a.play(true, 1);
            b.play(false, 1);
            a.setPosition(1, 0, 2);
        }
        EXPECT_FALSE(a.isPlaying());
        EXPECT_EQ(amb::Sound::sourceCount(), 0u);
        a.reload();
        amb::Sound copy(a);
        amb::Listener::setPosition(0, -400, 0);
        amb::Listener::setGlobalVolume(80);

        amb::Music music(dir.path("b.ogg"));
        music.play(false);
        EXPECT_TRUE(music.stopped());
        music.setVolume(0.5f);
        music.pause();
        music.play(true);
        EXPECT_EQ(music.status(), 0);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "Error device\n");
    EXPECT_EQ(err, "");
    EXPECT_TRUE(amb::AudioContext::contextExists);
    ASSERT_NE(amb::AudioContext::defaultContext, nullptr);
    EXPECT_EQ(amb::AudioContext::defaultContext->device(), "");
}
