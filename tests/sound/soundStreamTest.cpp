// Streams and music on OpenAL Soft's null backend (which plays in real time):
// the stream thread's life, looping, pause and resume, load failures, teardown.
#include "sound/music.h"
#include "sound/soundStream.h"
#include "soundFixtures.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <thread>

using namespace soundtest;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Mono 16-bit sine of a given length that counts how the stream drives it.
class CountingGenerator : public amb::SoundGenerator {
public:
    // m_frames is the total number of frames the generator yields before it runs dry until
    // restart.
    explicit CountingGenerator(int frames) : m_frames(frames) {}
    int sampleRate() const override { return 8000; }
    int channelCount() const override { return 1; }
    int bitsPerSample() const override { return 16; }
    // n is in bytes; at 2 bytes per mono 16-bit frame, n / 2 frames are produced.
    void readBytes(Chunk& chunk, unsigned n) override
    {
        chunk.buffer.resize(n);
        chunk.count = produce(chunk, static_cast<int>(n / 2));
    }
    // Sizes the chunk to bytesPerSecond() and asks for up to 8000 frames, one second at 8000 Hz.
    // Returns the byte count, which is 0 once the frames run out.
    int fillBuffer(Chunk& chunk) override
    {
        chunk.buffer.resize(std::size_t(bytesPerSecond()));
        chunk.count = produce(chunk, 8000);
        fills++;
        return chunk.count;
    }
    // Rewinds to the first frame; the restart count lets tests see looping and replay.
    void restart() override
    {
        m_at = 0;
        restarts++;
    }
    // Atomic because the stream thread updates these counters while the test thread reads them.
    std::atomic<int> restarts{0};
    std::atomic<int> fills{0};

private:
    // Writes up to maxFrames frames from position m_at and returns bytes written. Example: with
    // m_frames 2000, the first fill gives 2000 frames = 4000 bytes and the next gives 0.
    int produce(Chunk& chunk, int maxFrames)
    {
        const int n = std::min(maxFrames, m_frames - m_at);
        for (int i = 0; i < n; ++i) {
            // A step of 0.2 rad per frame at 8000 Hz is about 255 Hz; 12000 keeps samples well
            // inside the int16 range.
            const auto v = static_cast<std::int16_t>(12000 * std::sin((m_at + i) * 0.2));
            // memcpy writes the sample in native byte order without an aligned int16 store.
            std::memcpy(&chunk.buffer[std::size_t(i) * 2], &v, 2);
        }
        m_at += n;
        return n * 2;
    }
    int m_frames;
    int m_at = 0;
};

// Reads the stream's source id the way the stream itself guards it.
template <class Base> class Probe : public Base {
public:
    using Base::Base;
    // Takes the same m_mutex the stream uses for m_source. Returns 0 while the stream thread has
    // no source.
    ALuint sourceId() const
    {
        std::lock_guard<std::mutex> lock(this->m_mutex);
        return this->m_source;
    }
    // Reads 0 whenever there is no source, which differs from every AL state value.
    ALint state() const
    {
        ALint s = 0;
        if (const ALuint id = sourceId())
            alGetSourcei(id, AL_SOURCE_STATE, &s);
        return s;
    }
    ALint offset() const
    {
        ALint s = 0;
        if (const ALuint id = sourceId())
            alGetSourcei(id, AL_SAMPLE_OFFSET, &s);
        return s;
    }
};

// Polls every 5 ms. Returns false once the limit passes with done() still false.
template <class F> bool waitFor(F&& done, std::chrono::milliseconds limit)
{
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class StreamTest : public testing::Test {
protected:
    // music.ogg lasts 1.5 s and short.wav 0.2 s. broken.wav places a LIST chunk between fmt and
    // data, and notes.txt is plain text.
    static void SetUpTestSuite()
    {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        dir = std::make_unique<TempDir>();
        const Format f{1, 16, 8000};
        writeFile(dir->path("music.wav"), plainWav(f, sinePcm(f, 1.5, 330)));
        ASSERT_TRUE(encodeOgg(dir->path("music.wav"), dir->path("music.ogg")));
        writeFile(dir->path("short.wav"), plainWav(f, sinePcm(f, 0.2, 330)));
        writeFile(
            dir->path("broken.wav"), riffFile({fmtChunk(f), riffChunk("LIST", ramp(4)), riffChunk("data", ramp(8))}));
        writeFile(dir->path("notes.txt"), Bytes{'n', 'o', 't', 'e', 's'});
    }
    static void TearDownTestSuite() { dir.reset(); }
    static std::string path(std::string const& name) { return dir->path(name); }
    static std::unique_ptr<TempDir> dir;
};
std::unique_ptr<TempDir> StreamTest::dir;

} // namespace

TEST_F(StreamTest, NonLoopingOggPlaysToTheEndInRealTimeThenStopsByItself)
{
    testing::internal::CaptureStdout();
    {
        amb::Music music(path("music.ogg"));
        EXPECT_TRUE(music.stopped());
        const auto start = Clock::now();
        music.play(false);
        // Status 1 is playing; the tests below use 0 for stopped and 2 for paused.
        EXPECT_EQ(music.status(), 1);
        EXPECT_FALSE(music.stopped());
        ASSERT_TRUE(waitFor([&] { return music.stopped(); }, 10000ms));
        EXPECT_EQ(music.status(), 0);
        // The file is 1.5 s long, so with real-time playback at least 1.3 s must pass.
        EXPECT_GE(Clock::now() - start, 1300ms);
    }
    // Only the messages printed by the stream thread, with no newline after the last.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Start thread\nThread terminated");
}

TEST_F(StreamTest, LoopingRestartsTheGeneratorAndNeverStopsByItself)
{
    // 2000 frames at 8000 Hz; each loop restarts the generator once it runs dry.
    CountingGenerator gen(2000); // a quarter of a second
    Probe<amb::SoundStream> stream(gen);
    testing::internal::CaptureStdout();
    stream.play(true);
    // Three times round the quarter of a second, however slowly the stream thread is served.
    EXPECT_TRUE(waitFor([&] { return gen.restarts.load() >= 3; }, 20000ms));
    EXPECT_EQ(stream.status(), 1);
    EXPECT_EQ(stream.state(), AL_PLAYING);
    stream.stop();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(stream.stopped());
    // After stop the stream holds no source id.
    EXPECT_EQ(stream.sourceId(), 0u);
}

TEST_F(StreamTest, PauseHoldsThePlaceAndPlayResumesItWhilePlayOnAPlayingStreamStartsOver)
{
    // 24000 frames is 3 s, longer than this test plays.
    CountingGenerator gen(24000);
    Probe<amb::SoundStream> stream(gen);
    testing::internal::CaptureStdout();
    stream.play(false);
    // 1000 samples is 0.125 s of playback.
    ASSERT_TRUE(waitFor([&] { return stream.offset() > 1000; }, 20000ms));
    stream.pause();
    EXPECT_EQ(stream.status(), 2);
    EXPECT_TRUE(stream.paused());
    EXPECT_EQ(stream.state(), AL_PAUSED);
    const ALuint source = stream.sourceId();
    const ALint held = stream.offset();
    std::this_thread::sleep_for(200ms);
    // While paused the offset must not advance across 200 ms.
    EXPECT_EQ(stream.offset(), held);

    // Play on a paused stream resumes the same source. The only restart so far is the one from the
    // first play.
    stream.play(true);
    EXPECT_EQ(stream.status(), 1);
    EXPECT_FALSE(stream.paused());
    EXPECT_EQ(stream.sourceId(), source);
    EXPECT_EQ(stream.state(), AL_PLAYING);
    EXPECT_GE(stream.offset(), held);
    EXPECT_EQ(gen.restarts.load(), 1);

    // Play on a playing stream starts over with a new thread, a second generator restart and a new
    // source whose offset begins below the held one.
    stream.play(false);
    ASSERT_TRUE(waitFor([&] { return stream.sourceId() != 0; }, 20000ms));
    EXPECT_EQ(gen.restarts.load(), 2);
    EXPECT_LT(stream.offset(), held);
    stream.stop();
    // Two start and end message pairs, one per thread, each end message lacking a trailing
    // newline.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Start thread\nThread terminatedStart thread\nThread terminated");
}

// The pause comes right after play, before the stream thread may have a source, and must still
// keep the stream paused.
TEST_F(StreamTest, APauseBeforeTheThreadMadeItsSourceHolds)
{
    CountingGenerator gen(24000);
    Probe<amb::SoundStream> stream(gen);
    testing::internal::CaptureStdout();
    stream.play(false);
    stream.pause();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(stream.status(), 2);
    // Either no source yet (state 0) or a paused one; both pass.
    EXPECT_NE(stream.state(), AL_PLAYING);
    stream.play(false);
    // Play after this early pause must have the source playing as soon as it returns.
    EXPECT_EQ(stream.state(), AL_PLAYING);
    stream.stop();
    testing::internal::GetCapturedStdout();
}

TEST_F(StreamTest, MusicLoadFailuresKeepThePreviousFileOrPlayNothing)
{
    testing::internal::CaptureStdout();
    amb::Music fresh;
    EXPECT_FALSE(fresh.load(path("missing.ogg")));
    // A failed load on an empty Music prints this and leaves nothing to play, so status stays 0.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: unable to open " + path("missing.ogg") + "\n");
    fresh.play(false);
    EXPECT_EQ(fresh.status(), 0);
    EXPECT_TRUE(fresh.stopped());

    testing::internal::CaptureStdout();
    EXPECT_FALSE(fresh.load(path("notes.txt")));
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(), "Error: " + path("notes.txt") + " file format is not supported...");

    Probe<amb::Music> music(path("short.wav"));
    testing::internal::CaptureStdout();
    // The failed load keeps short.wav, so play still starts.
    EXPECT_FALSE(music.load(path("missing.ogg")));
    music.play(false);
    EXPECT_EQ(music.status(), 1);
    ASSERT_TRUE(waitFor([&] { return music.state() == AL_PLAYING; }, 20000ms));
    // Another format with a previous file keeps that file.
    EXPECT_TRUE(music.load(path("notes.txt")));
    // This load also stops the stream that was playing.
    EXPECT_TRUE(music.stopped());
    testing::internal::GetCapturedStdout();
}

TEST_F(StreamTest, ABrokenWaveStreamEndsAtOnce)
{
    testing::internal::CaptureStdout();
    amb::Music music;
    // The file loads, but reading its data prints "data error" before the thread starts, and the
    // stream ends at once.
    EXPECT_TRUE(music.load(path("broken.wav")));
    music.play(false);
    EXPECT_TRUE(waitFor([&] { return music.stopped(); }, 20000ms));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "data error\nStart thread\nThread terminated");
}

TEST_F(StreamTest, VolumePitchAndPositionActOnlyWhileTheThreadHasASource)
{
    CountingGenerator gen(24000);
    Probe<amb::SoundStream> stream(gen);
    stream.setVolume(0.3f); // stopped: nothing to set
    testing::internal::CaptureStdout();
    stream.play(false);
    ASSERT_TRUE(waitFor([&] { return stream.sourceId() != 0; }, 20000ms));
    float value = -1;
    // A negative volume sets the gain to 0.
    stream.setVolume(-1);
    alGetSourcef(stream.sourceId(), AL_GAIN, &value);
    EXPECT_EQ(value, 0);
    stream.setVolume(0.5f);
    alGetSourcef(stream.sourceId(), AL_GAIN, &value);
    EXPECT_EQ(value, 0.5f);
    stream.setPitch(1.5f);
    alGetSourcef(stream.sourceId(), AL_PITCH, &value);
    EXPECT_EQ(value, 1.5f);
    stream.setPosition(3, 4, 5);
    float p[3] = {0, 0, 0};
    alGetSource3f(stream.sourceId(), AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(p[2], 5);
    stream.stop();
    testing::internal::GetCapturedStdout();
}

TEST_F(StreamTest, DestroyingMusicWhilePlayingOrPausedJoinsItsThreadPromptly)
{
    testing::internal::CaptureStdout();
    // Odd rounds use Ogg, even rounds WAV. Rounds 0 and 3 loop, rounds 2 to 5 wait 40 to 100 ms,
    // and round 4 pauses before destruction.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        auto music = std::make_unique<amb::Music>(round % 2 ? path("music.ogg") : path("music.wav"));
        music->play(round % 3 == 0);
        if (round >= 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * round));
        if (round == 4)
            music->pause();
        // Volume changes from this thread while the stream thread runs.
        for (int i = 0; i < 10; ++i)
            music->setVolume(0.1f * float(i));
        const auto start = Clock::now();
        music.reset();
        // Destruction, which joins the stream thread, must finish within 1 s in every state.
        EXPECT_LT(Clock::now() - start, 1000ms);
    }
    testing::internal::GetCapturedStdout();
}
