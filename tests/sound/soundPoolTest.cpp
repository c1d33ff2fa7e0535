// The audio context, the listener and pooled sounds on OpenAL Soft's null
// backend: loading by magic, the 16-source pool, its reuse and priority rule.
#include "sound/audioContext.h"
#include "sound/listener.h"
#include "sound/sound.h"
#include "soundFixtures.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using namespace soundtest;
using amb::Sound;

namespace {

// The state starts at 0, so if the query writes nothing the result is 0 rather than an
// uninitialised value.
ALint sourceState(ALuint source)
{
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Shares one scratch directory of test files across the suite. The sound pool is static, so it
// outlives each test and persists between tests.
class SoundTest : public testing::Test {
protected:
    // The last argument 0 keeps any ALSOFT_DRIVERS value already in the environment; the null
    // backend is used only when none is set.
    static void SetUpTestSuite()
    {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        dir = std::make_unique<TempDir>();
        // Long enough to stay playing through a test (the null backend plays in real time).
        writeFile(dir->path("long.wav"), plainWav(Format{1, 8, 8000}, sinePcm(Format{1, 8, 8000}, 8, 200)));
        // 0.25 s of 16-bit mono at 8000 Hz is 2000 frames, or 4000 bytes.
        writeFile(dir->path("short.wav"), plainWav(Format{1, 16, 8000}, sinePcm(Format{1, 16, 8000}, 0.25, 200)));
        // 0.5 s of 16-bit mono is 4000 frames; after the Ogg round trip the decoded buffer is
        // expected to be 8000 bytes.
        writeFile(dir->path("tone.wav"), plainWav(Format{1, 16, 8000}, sinePcm(Format{1, 16, 8000}, 0.5, 440)));
        ASSERT_TRUE(encodeOgg(dir->path("tone.wav"), dir->path("tone.ogg")));
        // Plain text with no audio header, used to test loading a file that is neither WAV nor
        // Ogg.
        writeFile(dir->path("notes.txt"), Bytes{'h', 'e', 'l', 'l', 'o', '\n'});
    }
    static void TearDownTestSuite() { dir.reset(); }
    // Stops every source in the pool and restores the limit of 16, so the next test starts with
    // idle entries even though the pool itself is kept.
    void TearDown() override
    {
        for (Sound::PoolEntry const& e : Sound::allSources)
            if (e.source)
                alSourceStop(e.source);
        Sound::setMaxSources(16);
    }
    static std::string path(std::string const& name) { return dir->path(name); }
    static std::unique_ptr<TempDir> dir;
};
// The static member is defined here and filled in SetUpTestSuite.
std::unique_ptr<TempDir> SoundTest::dir;

} // namespace

// Runs first: it needs the pool still empty.
TEST_F(SoundTest, PoolGrowsRestartsOnItsOwnSourceAndForcesANewOne)
{
    EXPECT_EQ(Sound::sourceCount(), 0u);
    Sound a(path("long.wav"), 1);
    EXPECT_TRUE(amb::AudioContext::contextExists);
    EXPECT_NE(amb::AudioContext::defaultContext, nullptr);
    EXPECT_FALSE(a.isPlaying());
    // Loading alone takes no pool entry; a source id appears only on play.
    EXPECT_EQ(a.source(), 0u);

    // The first argument is force and the second is priority. Without force, the first play on an
    // empty pool adds entry 0.
    a.play(false, 0);
    ASSERT_EQ(Sound::sourceCount(), 1u);
    EXPECT_EQ(a.slot(), 0);
    const ALuint first = a.source();
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(a.isPlaying());

    // Without force it restarts from the beginning on the same source: once it has played a while,
    // however long the mixer takes to get there.
    ALint before = 0;
    // 800 samples is 0.1 s at 8000 Hz. The 20 s deadline stops the wait if the mixer never gets
    // that far.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The comma expression reads the offset first, then tests it, so the loop condition always
    // sees a fresh value.
    while (alGetSourcei(first, AL_SAMPLE_OFFSET, &before), before <= 800 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    a.play(false, 0);
    ALint after = 0;
    alGetSourcei(first, AL_SAMPLE_OFFSET, &after);
    EXPECT_EQ(a.source(), first);
    EXPECT_EQ(Sound::sourceCount(), 1u);
    EXPECT_GT(before, 800);
    // A smaller offset after the second play shows that the same source was rewound, not handed a
    // new one.
    EXPECT_LT(after, before);

    // With force it takes another entry; the first keeps playing.
    a.play(true, 0);
    EXPECT_EQ(Sound::sourceCount(), 2u);
    // With force, a second entry is added at slot 1 and the first entry keeps playing unowned by
    // the new slot.
    EXPECT_EQ(a.slot(), 1);
    EXPECT_NE(a.source(), first);
    EXPECT_EQ(sourceState(first), AL_PLAYING);

    // Paused counts as playing.
    alSourcePause(a.source());
    EXPECT_TRUE(a.isPlaying());

    // At the limit no entry is added and an equal priority steals nothing.
    alSourcePlay(a.source());
    // The limit now equals the pool size of 2, so nothing is added. Both entries hold priority 0,
    // equal to b's, so b gets no source and slot.
    Sound::setMaxSources(2);
    Sound b(path("long.wav"), 1);
    b.play(true, 0);
    EXPECT_EQ(Sound::sourceCount(), 2u);
    EXPECT_EQ(b.source(), 0u);
    EXPECT_FALSE(b.isPlaying());
}

TEST_F(SoundTest, FullPoolStealsTheFirstLowestEntryOnlyForAHigherPriority)
{
    std::vector<std::unique_ptr<Sound>> sounds;
    for (int i = 0; i < 16; ++i) {
        sounds.push_back(std::make_unique<Sound>(path("long.wav"), 1));
        // Forcing each play adds one entry, filling the pool to the default limit of 16, all at
        // priority 0.
        sounds.back()->play(true, 0);
    }
    ASSERT_EQ(Sound::sourceCount(), 16u);
    for (Sound::PoolEntry const& e : Sound::allSources)
        ASSERT_EQ(sourceState(e.source), AL_PLAYING);
    std::vector<Sound*> owners;
    for (Sound::PoolEntry const& e : Sound::allSources)
        owners.push_back(e.owner);

    // At priority 0 against a full pool of priority 0 entries, extra steals nothing and every
    // owner stays in place.
    Sound extra(path("short.wav"), 1);
    extra.play(true, 0);
    EXPECT_EQ(extra.source(), 0u);
    EXPECT_EQ(Sound::sourceCount(), 16u);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(Sound::allSources[i].owner, owners[i]);

    // Priority 1 beats 0, so extra takes the first entry with the lowest priority, entry 0.
    extra.play(true, 1);
    EXPECT_EQ(extra.slot(), 0);
    EXPECT_EQ(Sound::allSources[0].owner, &extra);
    EXPECT_EQ(Sound::allSources[0].priority, 1);
    EXPECT_EQ(sourceState(extra.source()), AL_PLAYING);
    EXPECT_EQ(Sound::allSources[0].source, extra.source());
    // The sound that lost the entry no longer addresses it.
    EXPECT_EQ(owners[0]->slot(), -1);
    EXPECT_FALSE(owners[0]->isPlaying());

    // A finished entry is taken before any stealing: the first non-playing one.
    alSourceStop(Sound::allSources[5].source);
    Sound other(path("short.wav"), 1);
    other.play(true, 1);
    EXPECT_EQ(other.slot(), 5);

    // Busy again: the next steal takes the first entry still at priority 0.
    Sound third(path("short.wav"), 1);
    // Entries 0 and 5 are now at priority 1, so the first entry still at 0 is entry 1.
    third.play(true, 1);
    EXPECT_EQ(third.slot(), 1);

    // A lower limit than the pool makes no entry; stealing goes on by priority.
    Sound::setMaxSources(4);
    Sound fourth(path("short.wav"), 1);
    fourth.play(true, 1);
    EXPECT_EQ(fourth.slot(), 2);
    EXPECT_EQ(Sound::sourceCount(), 16u);
}

TEST_F(SoundTest, FilesAreDecodedByTheirMagicAndBadOnesKeepTheBufferAsItWas)
{
    // An Ogg file named .wav is still Ogg.
    const std::string disguised = path("disguised.wav");
    writeFile(disguised, readFile(path("tone.ogg")));
    Sound ogg(disguised, 1);
    // Decoding follows the file contents, not the .wav name: 4000 mono 16-bit frames make 8000
    // bytes.
    EXPECT_EQ(bufferSize(ogg.buffer()), 4000 * 2);

    const std::string text = path("notes.txt");
    testing::internal::CaptureStdout();
    Sound bad(text, 1);
    // Text with no known header is reported once on stdout and leaves an empty buffer.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: " + text + " format is not supported...\n");
    EXPECT_EQ(bufferSize(bad.buffer()), 0);

    testing::internal::CaptureStdout();
    Sound missing(path("missing.wav"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to open the file, " + path("missing.wav") + "\n");

    const std::string broken = path("broken.wav");
    // The file holds a fmt chunk of a default Format, a LIST chunk and a data chunk. The loader
    // reports a data error and keeps the buffer empty.
    writeFile(broken, riffFile({fmtChunk(Format{}), riffChunk("LIST", ramp(10)), riffChunk("data", ramp(10))}));
    testing::internal::CaptureStdout();
    Sound brokenSound(broken, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "data error\n");
    EXPECT_EQ(bufferSize(brokenSound.buffer()), 0);

    // A data size that is not whole frames loses only the partial frame.
    const std::string odd = path("odd.wav");
    // 301 data bytes of 16-bit mono hold 150 whole frames, so 300 bytes load and the odd byte is
    // dropped.
    writeFile(odd, plainWav(Format{1, 16, 8000}, ramp(301)));
    Sound oddSound(odd, 1);
    EXPECT_EQ(bufferSize(oddSound.buffer()), 300);
}

TEST_F(SoundTest, ReloadRefillsABufferThatItsSourcesHoldAndKeepsItWhenTheFileIsGone)
{
    const std::string file = path("reload.wav");
    writeFile(file, plainWav(Format{1, 16, 8000}, sinePcm(Format{1, 16, 8000}, 0.5, 300)));
    Sound s(file, 1);
    s.play(true, 1);
    ASSERT_NE(s.source(), 0u);
    // 0.5 s of 16-bit mono at 8000 Hz is 8000 bytes.
    EXPECT_EQ(bufferSize(s.buffer()), 8000);

    // The same path now holds 0.25 s, which is 4000 bytes.
    writeFile(file, plainWav(Format{1, 16, 8000}, sinePcm(Format{1, 16, 8000}, 0.25, 300)));
    testing::internal::CaptureStdout();
    // The buffer is reloaded while a pool source still holds it. There must be no message, and
    // alGetError below must stay clean after replaying.
    s.reload();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(bufferSize(s.buffer()), 4000);
    // Its source got the buffer back and plays it again.
    s.play(false, 1);
    EXPECT_EQ(sourceState(s.source()), AL_PLAYING);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);

    // With the file gone, reload prints the open failure and the old 4000-byte buffer stays.
    std::remove(file.c_str());
    testing::internal::CaptureStdout();
    s.reload();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to open the file, " + file + "\n");
    EXPECT_EQ(bufferSize(s.buffer()), 4000);
}

TEST_F(SoundTest, CopiesDecodeAgainAndDestroyingAPlayingSoundReleasesItsSources)
{
    // Held in a unique_ptr so it can be destroyed in the middle of the test while still playing.
    auto original = std::make_unique<Sound>(path("long.wav"), 1);
    original->play(true, 1);
    const int slot = original->slot();
    ASSERT_GE(slot, 0);
    const ALuint source = original->source();

    // A copy decodes the file again into a buffer of its own, of equal size, and takes no pool
    // entry.
    Sound copy(*original);
    EXPECT_NE(copy.buffer(), original->buffer());
    EXPECT_EQ(bufferSize(copy.buffer()), bufferSize(original->buffer()));
    EXPECT_EQ(copy.slot(), -1);

    Sound assigned(path("short.wav"), 1);
    // Assignment takes the other sound's file and decodes it, replacing short.wav's buffer.
    assigned = *original;
    EXPECT_EQ(assigned.file(), original->file());
    EXPECT_EQ(bufferSize(assigned.buffer()), bufferSize(original->buffer()));

    const ALuint buffer = original->buffer();
    // Clears any pending error so the check below sees only errors raised by the destructor.
    alGetError();
    original.reset();
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    // Destruction deletes the buffer, stops the source and clears the entry's owner; the entry
    // stays in the pool.
    EXPECT_FALSE(alIsBuffer(buffer));
    EXPECT_EQ(sourceState(source), AL_STOPPED);
    EXPECT_EQ(Sound::allSources[std::size_t(slot)].owner, nullptr);
}

TEST_F(SoundTest, SourceSettingsApplyToTheSoundsSourceOnly)
{
    Sound s(path("short.wav"), 1);
    s.setPosition(1, 2, 3); // no source yet: nothing, no error
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    s.play(true, 1);
    s.setPosition(10, 0, 20);
    s.setMinDistance(400);
    s.setAttenuation(5);
    float pos[3] = {0, 0, 0};
    alGetSource3f(s.source(), AL_POSITION, &pos[0], &pos[1], &pos[2]);
    EXPECT_EQ(pos[0], 10);
    EXPECT_EQ(pos[2], 20);
    float value = 0;
    alGetSourcef(s.source(), AL_REFERENCE_DISTANCE, &value);
    EXPECT_EQ(value, 400);
    alGetSourcef(s.source(), AL_ROLLOFF_FACTOR, &value);
    EXPECT_EQ(value, 5);
    // Starts at 1 so that reading AL_FALSE can only come from the source, showing the sound was
    // not set to loop.
    ALint looping = 1;
    alGetSourcei(s.source(), AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_FALSE);
}

TEST_F(SoundTest, ListenerSetsPositionOrientationDopplerAndVolume)
{
    Sound s(path("short.wav"), 1); // ensures the context
    amb::Listener::setGlobalVolume(50);
    float gain = 0;
    alGetListenerf(AL_GAIN, &gain);
    // The global volume is a percentage: 50 becomes a listener gain of 0.5.
    EXPECT_FLOAT_EQ(gain, 0.5f);
    amb::Listener::setGlobalVolume(100);

    amb::Listener::setPosition(5, -400, 7);
    float p[3];
    alGetListener3f(AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(p[1], -400);
    // The six values fill AL_ORIENTATION in OpenAL's order: "at" vector (1, 0, 0), then "up"
    // vector (0, 0, 1).
    amb::Listener::setTarget(1, 0, 0, 0, 0, 1);
    float o[6];
    alGetListenerfv(AL_ORIENTATION, o);
    EXPECT_EQ(o[0], 1);
    EXPECT_EQ(o[5], 1);
    amb::Listener::setDopplerFactor(2);
    amb::Listener::setDopplerVelocity(3);
    EXPECT_EQ(alGetFloat(AL_DOPPLER_FACTOR), 2);
    EXPECT_EQ(alGetFloat(AL_DOPPLER_VELOCITY), 3);
}

TEST_F(SoundTest, AFailedContextLeavesTheWorkingOneCurrent)
{
    Sound s(path("short.wav"), 1);
    // The null backend lists at least one device.
    EXPECT_FALSE(amb::AudioContext::getDevices().empty());
    testing::internal::CaptureStdout();
    {
        // Opening a device that does not exist prints "Error device" and leaves the name empty.
        // Destroying this context must leave the default one current, so s still plays afterwards.
        amb::AudioContext bogus("no such device");
        EXPECT_EQ(bogus.device(), "");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error device\n");
    EXPECT_TRUE(amb::AudioContext::contextExists);
    s.play(true, 1);
    EXPECT_EQ(sourceState(s.source()), AL_PLAYING);
}
