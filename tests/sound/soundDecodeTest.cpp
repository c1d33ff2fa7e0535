// WAV chunk walking, PCM reads and Ogg Vorbis decoding, without any device.
#include "sound/vorbis.h"
#include "sound/wave.h"
#include "soundFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace soundtest;
using amb::SoundGenerator;

namespace {

// Runs f with stdout captured and returns what it printed. A test can then compare a constructor's
// error output with an exact string, where "" means it printed nothing.
std::string captured(std::function<void()> const& f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// build receives the test's shared format and PCM. loads and message are what Wave must report for
// that file: whether it opens, and exactly what it prints.
struct LayoutCase {
    const char* name;
    std::function<Bytes(Format const&, Bytes const&)> build;
    bool loads;
    const char* message;
};

using Build = std::function<Bytes(Format const&, Bytes const&)>;

// A plain WAV of its own format, whatever the case's.
Build plainIn(Format own)
{
    // The case's format is ignored, so cases with unacceptable fmt values still wrap the same PCM
    // in an otherwise well-formed file.
    return [own](Format const&, Bytes const& p) { return plainWav(own, p); };
}

// WAVE_FORMAT_EXTENSIBLE around 16-bit mono, the sub-format naming subTag.
Build extensible(unsigned char subTag)
{
    // fmtChunk(x, 24) gives a 40-byte record: the 16 PCM bytes, then 24 zero bytes. The tag
    // written is 0xFFFE.
    return [subTag](Format const& f, Bytes const& p) {
        Format x = f;
        x.tag = 0xFFFE;
        Bytes b = riffFile({fmtChunk(x, 24), riffChunk("data", p)});
        // The fmt body starts at offset 20: 12 bytes of "RIFF", size and "WAVE", then 8 bytes of
        // chunk id and size. subTag is the only non-zero byte past the 16-byte record.
        b[20 + 24] = subTag; // the sub-format's first byte: 24 bytes into the fmt record
        return b;
    };
}

} // namespace

// Every case uses 16-bit mono at 8000 Hz and 400 ramp bytes. A file that loads must therefore show
// 400 / (1 channel × 2 bytes) = 200 frames and give back those exact bytes.
TEST(Wave, WalksTheChunkLayoutsItAcceptsAndRejectsTheOthers)
{
    const Format f{1, 16, 8000};
    const Bytes pcm = ramp(400);
    // The plainIn cases keep the plain layout and vary only the fmt values. For example, 64
    // channels × 4 bytes × 0xF0000000 Hz is far beyond an int, and fmtChunk's own 32-bit byte-rate
    // field wraps to 0. Wave must still refuse such a file with "data error".
    const std::vector<LayoutCase> cases = {
        {"plain", [](Format const& f, Bytes const& p) { return plainWav(f, p); }, true, ""},
        {"JUNK of odd size, padded, then bext",
            [](Format const& f, Bytes const& p) {
                // The 27-byte JUNK gets a pad byte but keeps 27 in its size field. The reader has
                // to add the pad itself to land on bext.
                return riffFile({riffChunk("JUNK", ramp(27), true), riffChunk("bext", ramp(13)), fmtChunk(f),
                    riffChunk("data", p)});
            },
            true, ""},
        {"extensible, 16-bit PCM inside", extensible(1), true, ""},
        {"bext alone",
            [](Format const& f, Bytes const& p) {
                return riffFile({riffChunk("bext", ramp(20)), fmtChunk(f), riffChunk("data", p)});
            },
            true, ""},
        {"fmt of 18 bytes, minf and elm1",
            [](Format const& f, Bytes const& p) {
                // Two extra zero bytes make an 18-byte fmt record, followed by two chunks of other
                // ids before data.
                return riffFile(
                    {fmtChunk(f, 2), riffChunk("minf", ramp(16)), riffChunk("elm1", ramp(8)), riffChunk("data", p)});
            },
            true, ""},
        {"LIST before data",
            [](Format const& f, Bytes const& p) {
                // The same LIST chunk is refused with "data error" when it sits between fmt and
                // data. Before fmt (the next case), it is refused with no output.
                return riffFile({fmtChunk(f), riffChunk("LIST", ramp(26)), riffChunk("data", p)});
            },
            false, "data error\n"},
        {"LIST before fmt",
            [](Format const& f, Bytes const& p) {
                return riffFile({riffChunk("LIST", ramp(26)), fmtChunk(f), riffChunk("data", p)});
            },
            false, ""},
        {"JUNK after bext",
            [](Format const& f, Bytes const& p) {
                // JUNK then bext loads (the second case), but bext then JUNK is refused, so the
                // order of these chunks matters to the reader.
                return riffFile(
                    {riffChunk("bext", ramp(4)), riffChunk("JUNK", ramp(4)), fmtChunk(f), riffChunk("data", p)});
            },
            false, ""},
        {"not WAVE",
            [](Format const& f, Bytes const& p) {
                Bytes b = plainWav(f, p);
                // Offset 8 is the form type that follows "RIFF" and the 32-bit size.
                std::memcpy(&b[8], "AVI ", 4);
                return b;
            },
            false, ""},
        {"data longer than the file",
            [](Format const& f, Bytes const& p) {
                Bytes b = plainWav(f, p);
                // The data chunk still claims 400 bytes, but only 300 remain in the file.
                b.resize(b.size() - 100);
                return b;
            },
            false, "data error\n"},
        {"no channels", plainIn(Format{0, 16, 8000}), false, "data error\n"},
        {"4-bit samples", plainIn(Format{1, 4, 8000}), false, "data error\n"},
        {"one second larger than an int", plainIn(Format{64, 32, 0xF0000000u}), false, "data error\n"},
        {"24-bit samples", plainIn(Format{1, 24, 8000}), false, "data error\n"},
        {"32-bit float", plainIn(Format{1, 32, 8000, 3}), false, "data error\n"},
        {"mu-law", plainIn(Format{1, 8, 8000, 7}), false, "data error\n"},
        {"6 channels", plainIn(Format{6, 16, 8000}), false, "data error\n"},
        {"extensible, float inside", extensible(3), false, "data error\n"},
        {"widest format of all", plainIn(Format{65535, 65535, 0xFFFFFFFFu}), false, "data error\n"},
    };
    // All cases write the same path. writeFile truncates it, so no case sees bytes left by the
    // previous one.
    TempDir dir;
    for (LayoutCase const& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path("layout.wav");
        writeFile(path, c.build(f, pcm));
        std::unique_ptr<amb::Wave> wave;
        // The Wave is built inside captured so its output is checked. The unique_ptr carries it
        // out of the lambda.
        EXPECT_EQ(captured([&] { wave = std::make_unique<amb::Wave>(path); }), c.message);
        EXPECT_EQ(wave->isOpen(), c.loads);
        SoundGenerator::Chunk chunk;
        // readAll is called on refused files too. A Wave that failed to open must report count 0,
        // not stale or partial data.
        wave->readAll(chunk);
        if (c.loads) {
            EXPECT_EQ(wave->length(), 200u);
            ASSERT_EQ(chunk.count, 400);
            EXPECT_EQ(0, std::memcmp(chunk.buffer.data(), pcm.data(), pcm.size()));
        } else {
            EXPECT_EQ(chunk.count, 0);
            EXPECT_EQ(wave->fillBuffer(chunk), 0);
        }
    }
}

// Cuts the file at every length from 0 up to one byte short of the whole. None may open, and each
// may print either nothing or exactly "data error".
TEST(Wave, EveryTruncationOfAFileIsRefusedWithoutReadingPastIt)
{
    TempDir dir;
    // Stereo 16-bit, so 64 data bytes are 16 frames. The file has a padded odd JUNK before fmt and
    // a minf between fmt and data, so cuts fall inside each kind of chunk.
    const Bytes full = riffFile({riffChunk("JUNK", ramp(5), true), riffChunk("bext", ramp(3)),
        fmtChunk(Format{2, 16, 8000}), riffChunk("minf", ramp(4)), riffChunk("data", ramp(64))});
    for (std::size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string path = dir.path("cut.wav");
        writeFile(path, Bytes(full.begin(), full.begin() + long(n)));
        testing::internal::CaptureStdout();
        amb::Wave wave(path);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(wave.isOpen());
        EXPECT_TRUE(out.empty() || out == "data error\n") << out;
        SoundGenerator::Chunk chunk;
        // Even a file cut inside data must yield nothing from fillBuffer.
        EXPECT_EQ(wave.fillBuffer(chunk), 0);
    }
}

TEST(Wave, FillsOneSecondAtATimeUpToTheEndOfTheDataOnly)
{
    TempDir dir;
    // At 8-bit mono 1000 Hz, one second is 1000 bytes. The 2500 bytes must come as 1000, 1000,
    // then 500.
    const Format f{1, 8, 1000}; // one second = 1000 bytes
    const Bytes pcm = ramp(2500);
    const std::string path = dir.path("seconds.wav");
    // A chunk after the data must not be read as samples.
    writeFile(path, riffFile({fmtChunk(f), riffChunk("data", pcm), riffChunk("LIST", ramp(300))}));
    amb::Wave wave(path);
    ASSERT_TRUE(wave.isOpen());
    EXPECT_EQ(wave.bytesPerSecond(), 1000);
    SoundGenerator::Chunk chunk;
    std::vector<int> counts;
    Bytes all;
    while (wave.fillBuffer(chunk) > 0) {
        counts.push_back(chunk.count);
        all.insert(all.end(), chunk.buffer.begin(), chunk.buffer.begin() + chunk.count);
    }
    EXPECT_EQ(counts, (std::vector<int>{1000, 1000, 500}));
    // The final call that returns 0 also leaves count at 0.
    EXPECT_EQ(chunk.count, 0);
    EXPECT_EQ(all, pcm);

    // restart returns to the start of the data. Reading 7 bytes and then asking for 5000 gives
    // only the remaining 2500 − 7 = 2493, starting at pcm[7]. The 300-byte LIST after the data is
    // never included.
    wave.restart();
    wave.readBytes(chunk, 7);
    EXPECT_EQ(chunk.count, 7);
    EXPECT_EQ(0, std::memcmp(chunk.buffer.data(), pcm.data(), 7));
    wave.readBytes(chunk, 5000);
    EXPECT_EQ(chunk.count, 2493);
    EXPECT_EQ(chunk.buffer[0], char(pcm[7]));
}

// The chunk is pre-filled so the test can see that readBytes on an unopened Wave leaves it as it
// was. restart must also be callable without a file.
TEST(Wave, WithoutAFileReadsNothing)
{
    SoundGenerator::Chunk chunk;
    chunk.buffer = {1, 2, 3};
    chunk.count = 3;
    amb::Wave wave("/nonexistent/file.wav");
    EXPECT_FALSE(wave.isOpen());
    wave.readBytes(chunk, 10);
    EXPECT_EQ(chunk.count, 3); // untouched
    EXPECT_EQ(wave.fillBuffer(chunk), 0);
    wave.restart();
}

// Format codes run 0 to 3 for mono 8-bit, mono 16-bit, stereo 8-bit and stereo 16-bit. Bytes per
// second is rate × channels × bits / 8, e.g. 44100 × 2 × 2 = 176400. Each file holds exactly 4
// frames.
TEST(SoundGenerator, FormatAndOneSecondFollowChannelsAndWidth)
{
    struct Case {
        Format f;
        int format;
        int bytesPerSecond;
    };
    const Case cases[] = {
        {{1, 8, 11025}, 0, 11025},
        {{1, 16, 8000}, 1, 16000},
        {{2, 8, 8000}, 2, 16000},
        {{2, 16, 44100}, 3, 176400},
    };
    TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string path = dir.path("f.wav");
        writeFile(path, plainWav(c.f, ramp(std::size_t(c.f.channels * c.f.bits / 8) * 4)));
        amb::Wave wave(path);
        ASSERT_TRUE(wave.isOpen());
        EXPECT_EQ(wave.format(), c.format);
        EXPECT_EQ(wave.bytesPerSecond(), c.bytesPerSecond);
        EXPECT_EQ(wave.samplesNumberForOneSecond(), c.bytesPerSecond);
        EXPECT_EQ(wave.length(), 4u);
    }
}

// Widths and channel counts that no WAV is accepted with still map to format 3.
TEST(SoundGenerator, OtherShapesMapToFormat3)
{
    // Overrides only the virtuals that describe the stream. The base class's format() and
    // bytesPerSecond() are thus tested on shapes Wave refuses: 1 channel of 24 bits at 8000 Hz
    // gives 8000 × 3 = 24000.
    struct Shaped : SoundGenerator {
        Shaped(int c, int b) : channels(c), bits(b) {}
        int sampleRate() const override { return 8000; }
        int channelCount() const override { return channels; }
        int bitsPerSample() const override { return bits; }
        void readBytes(Chunk&, unsigned) override {}
        int fillBuffer(Chunk&) override { return 0; }
        void restart() override {}
        int channels, bits;
    };
    EXPECT_EQ(Shaped(1, 24).format(), 3);
    EXPECT_EQ(Shaped(1, 24).bytesPerSecond(), 24000);
    EXPECT_EQ(Shaped(3, 16).format(), 3);
}

class VorbisTest : public testing::Test {
protected:
    // Writes a 440 Hz sine as a WAV and encodes it beside it. EXPECT rather than ASSERT lets the
    // caller's isOpen assertion stop the test if encoding failed.
    std::string ogg(std::string const& name, Format const& f, double seconds)
    {
        const std::string wav = dir.path(name + ".wav");
        const std::string out = dir.path(name + ".ogg");
        writeFile(wav, plainWav(f, sinePcm(f, seconds, 440)));
        EXPECT_TRUE(encodeOgg(wav, out));
        return out;
    }
    TempDir dir;
};

TEST_F(VorbisTest, ChunksHoldTwoBytesPerSamplePerChannel)
{
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const Format f{channels, 16, 8000};
        // 1.5 s at 8000 Hz is 12000 frames. Decoded Vorbis always reports 16 bits, and the format
        // code is 1 for mono and 3 for stereo.
        amb::Vorbis v(ogg("c" + std::to_string(channels), f, 1.5));
        ASSERT_TRUE(v.isOpen());
        EXPECT_EQ(v.sampleRate(), 8000);
        EXPECT_EQ(v.channelCount(), channels);
        EXPECT_EQ(v.bitsPerSample(), 16);
        EXPECT_EQ(v.format(), channels == 1 ? 1 : 3);
        EXPECT_EQ(v.length(), 12000u);

        SoundGenerator::Chunk chunk;
        int frames = 0;
        int calls = 0;
        // Each fill returns whole frames and at most one second (8000 frames). 12000 frames
        // therefore take exactly two calls, 8000 then 4000.
        while (v.fillBuffer(chunk) > 0) {
            EXPECT_EQ(chunk.count % (2 * channels), 0);
            EXPECT_LE(chunk.count, 8000 * 2 * channels);
            frames += chunk.count / (2 * channels);
            ++calls;
        }
        EXPECT_EQ(frames, 12000);
        EXPECT_EQ(calls, 2);

        v.restart();
        EXPECT_EQ(v.offset(), 0u);
        SoundGenerator::Chunk all;
        v.readAll(all);
        EXPECT_EQ(all.count, 12000 * 2 * channels);

        // Seeking lands on the same samples as a decode from the start.
        v.seek(4000);
        v.readBytes(chunk, 1000);
        ASSERT_EQ(chunk.count, 1000 / (2 * channels) * 2 * channels);
        EXPECT_EQ(
            0, std::memcmp(chunk.buffer.data(), all.buffer.data() + 4000 * 2 * channels, std::size_t(chunk.count)));
        // The sine decodes to something audible, not silence.
        int peak = 0;
        // Reads every 16-bit value of every channel. sinePcm's default amplitude of 0.5 gives
        // peaks near 16383 before encoding, so 8000 leaves room for lossy encoding.
        for (int i = 0; i + 1 < all.count; i += 2) {
            int16_t s;
            std::memcpy(&s, &all.buffer[std::size_t(i)], 2);
            peak = std::max(peak, std::abs(int(s)));
        }
        EXPECT_GT(peak, 8000);
    }
}

// Three channels go through oggenc's raw input. 1.2 s at 8000 Hz is 9600 frames: a full second of
// 8000 × 3 × 2 = 48000 bytes, then 1600 frames.
TEST_F(VorbisTest, MoreThanTwoChannelsFitTheirOneSecondChunk)
{
    const Format f{3, 16, 8000};
    const std::string raw = dir.path("three.raw");
    writeFile(raw, sinePcm(f, 1.2, 300));
    const std::string out = dir.path("three.ogg");
    ASSERT_TRUE(encodeRawOgg(raw, f, out));
    amb::Vorbis v(out);
    ASSERT_TRUE(v.isOpen());
    ASSERT_EQ(v.channelCount(), 3);
    SoundGenerator::Chunk chunk;
    EXPECT_EQ(v.fillBuffer(chunk), 8000 * 3 * 2);
    EXPECT_GE(chunk.buffer.size(), std::size_t(chunk.count));
    EXPECT_EQ(v.fillBuffer(chunk), 1600 * 3 * 2);
}

// Three files that cannot be read: a missing path, the first 60 bytes of a valid Ogg, and 500 ramp
// bytes that begin with "OggS". Each must print "error" and give nothing at all.
TEST_F(VorbisTest, UnreadableFilesPrintErrorAndYieldNothing)
{
    const std::string good = ogg("good", Format{1, 16, 8000}, 1.0);
    const Bytes bytes = readFile(good);
    const std::string headerCut = dir.path("header.ogg");
    writeFile(headerCut, Bytes(bytes.begin(), bytes.begin() + 60));
    const std::string garbage = dir.path("garbage.ogg");
    Bytes g = ramp(500);
    std::memcpy(g.data(), "OggS", 4);
    writeFile(garbage, g);

    for (std::string const& path : {std::string("/nonexistent.ogg"), headerCut, garbage}) {
        SCOPED_TRACE(path);
        std::unique_ptr<amb::Vorbis> v;
        EXPECT_EQ(captured([&] { v = std::make_unique<amb::Vorbis>(path); }), "error\n");
        EXPECT_FALSE(v->isOpen());
        SoundGenerator::Chunk chunk;
        EXPECT_EQ(v->fillBuffer(chunk), 0);
        v->readAll(chunk);
        EXPECT_EQ(chunk.count, 0);
        EXPECT_EQ(v->length(), 0u);
    }

    // Cut inside the audio: what decodes is played, nothing is read past the end.
    const std::string audioCut = dir.path("audio.ogg");
    // Keeps two thirds of a one-second file. Whatever decodes is less than one second of 16-bit
    // mono (16000 bytes), and the output printed while opening is discarded.
    writeFile(audioCut, Bytes(bytes.begin(), bytes.begin() + long(bytes.size() * 2 / 3)));
    testing::internal::CaptureStdout();
    amb::Vorbis v(audioCut);
    testing::internal::GetCapturedStdout();
    SoundGenerator::Chunk chunk;
    v.readAll(chunk);
    EXPECT_LT(chunk.count, 8000 * 2);
}
