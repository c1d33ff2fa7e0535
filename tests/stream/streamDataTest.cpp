// Writing side of the binary stream: exact encodings, cursor rules, and whole
// files that read back equal.
#include "stream/streamData.h"
#include "tempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const amb::StreamData& s)
{
    // Copies every byte from data() for size() bytes, whatever the cursor, so comparisons also see
    // zero fill and overwritten bytes.
    return Bytes(
        reinterpret_cast<const unsigned char*>(s.data()), reinterpret_cast<const unsigned char*>(s.data()) + s.size());
}

// A scratch directory per test, removed afterwards.
class StreamFile : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }

    amb::test::TempDir m_tmp;
    // Members are built in declaration order, so m_tmp exists before dir reads its path; declaring
    // dir first would read a TempDir not yet built.
    std::filesystem::path dir{m_tmp.path()};
};

TEST(StreamEncoding, ScalarsAndStringsAreLittleEndianAndPacked)
{
    amb::StreamData s;
    // As a 32-bit int, -2 is 0xFFFFFFFE, and it is stored lowest byte first.
    s << -2;
    EXPECT_EQ(bytesOf(s), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));

    amb::StreamData f;
    // The float 1.0f has the IEEE bit pattern 0x3F800000, so its bytes run 00 00 80 3F.
    f << 1.0f;
    EXPECT_EQ(bytesOf(f), (Bytes{0x00, 0x00, 0x80, 0x3F}));

    amb::StreamData t;
    t << std::string("abc");
    // A string is a 4-byte length, 3 here, followed by its characters with no terminator.
    EXPECT_EQ(bytesOf(t), (Bytes{3, 0, 0, 0, 'a', 'b', 'c'}));

    amb::StreamData all;
    // Fields sit back to back: 1 + 1 + 2 + 2 + 4 + 8 gives the 18 expected bytes, the double 1.0
    // being 0x3FF0000000000000.
    all << static_cast<unsigned char>(0xAB) << 'x' << static_cast<unsigned short>(0x1234) << static_cast<short>(-1)
        << 0x01020304u << 1.0;
    EXPECT_EQ(bytesOf(all), (Bytes{0xAB, 'x', 0x34, 0x12, 0xFF, 0xFF, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(StreamEncoding, ContainersAreCountedAndMapsGoInKeyOrder)
{
    amb::StreamData v;
    v << std::vector<float>{1.0f, 2.0f};
    // A vector is its 4-byte count, then each element in its own encoding.
    EXPECT_EQ(bytesOf(v), (Bytes{2, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40}));

    amb::StreamData m;
    // Pairs come out in the map's key order, so -1 comes before 7 though it is listed second; each
    // key takes 4 bytes and each value 1.
    m << std::map<int, char>{{7, 'b'}, {-1, 'a'}};
    EXPECT_EQ(bytesOf(m), (Bytes{2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 7, 0, 0, 0, 'b'}));

    amb::StreamData e;
    e << std::vector<int>{} << std::string();
    // Empty containers still write their 4-byte zero count, giving 8 zero bytes for the two.
    EXPECT_EQ(bytesOf(e), (Bytes(8, 0)));
}

TEST(StreamCursor, SeekFollowsItsThreeModes)
{
    struct Case {
        const char* what;
        std::uint32_t size, start, offset;
        amb::StreamData::Seek mode;
        std::uint32_t expected;
    };
    // Offsets are unsigned, so a relative move wraps: 3 + (2^32 - 1) gives 2, while 1 + (2^32 - 2)
    // gives 2^32 - 1, which the size 4 then limits. From the end, 4 - 9 stops at 0, and Begin may
    // place the cursor past the size.
    const Case cases[] = {
        {"relative past the end stops at the end", 4, 0, 10, amb::StreamData::Current, 4},
        {"relative by 2^32 - 1 moves back one", 4, 3, 4294967295u, amb::StreamData::Current, 2},
        {"relative back before the start wraps and is limited", 4, 1, 4294967294u, amb::StreamData::Current, 4},
        {"from the end", 4, 0, 1, amb::StreamData::End, 3},
        {"from the end by the size", 4, 2, 4, amb::StreamData::End, 0},
        {"from the end by more than the size stops at the start", 4, 2, 9, amb::StreamData::End, 0},
        {"absolute is not limited", 4, 0, 8, amb::StreamData::Begin, 8},
        {"an unknown mode does nothing", 4, 1, 3, static_cast<amb::StreamData::Seek>(7), 1},
    };
    for (const Case& c : cases) {
        amb::StreamData s;
        s.resize(c.size);
        s.seek(c.start, amb::StreamData::Begin);
        s.seek(c.offset, c.mode);
        EXPECT_EQ(s.tell(), c.expected) << c.what;
    }
}

TEST(StreamCursor, WritingBeyondTheEndFillsWithZeros)
{
    amb::StreamData s;
    // The cursor may rest past an empty buffer; the next write zero-fills the 8 bytes up to it.
    s.seek(8, amb::StreamData::Begin);
    s << static_cast<unsigned char>(9);
    EXPECT_EQ(bytesOf(s), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 9}));
    EXPECT_EQ(s.tell(), 9u);
    // eof holds once the cursor has reached the size, here 9 of 9.
    EXPECT_TRUE(s.eof());

    // Writing over existing bytes overwrites without growing.
    s.rewind();
    // write takes an item size and a count, writes at the cursor and returns the whole items
    // written; from 0 it replaces bytes 0 and 1 only.
    EXPECT_EQ(s.write("\x05\x06", 1, 2), 2u);
    EXPECT_EQ(s.size(), 9u);
    EXPECT_EQ(bytesOf(s)[1], 6);
    EXPECT_FALSE(s.eof());
    // A zero item size or a zero count writes nothing, returns 0 and leaves the cursor at 2.
    EXPECT_EQ(s.write("x", 0, 5), 0u);
    EXPECT_EQ(s.write("x", 1, 0), 0u);
    EXPECT_EQ(s.tell(), 2u);
}

TEST(StreamCursor, WriteReturnsItemCountAndRefusesToPassTheCursorRange)
{
    amb::StreamData s;
    const int items[3] = {1, 2, 3};
    EXPECT_EQ(s.write(items, sizeof(int), 3), 3u);
    EXPECT_EQ(s.size(), 12u);

    s.seek(4294967295u, amb::StreamData::Begin);
    // From 2^32 - 1, two more bytes would pass the 32-bit cursor range, so nothing is written and
    // neither the size nor the cursor changes.
    EXPECT_EQ(s.write(items, 1, 2), 0u);
    EXPECT_EQ(s.size(), 12u);
    EXPECT_EQ(s.tell(), 4294967295u);
}

TEST(StreamCursor, ResizeAndErasePullAnOutsideCursorToTheLastByte)
{
    amb::StreamData s;
    s.resize(6);
    s.seek(5, amb::StreamData::Begin);
    // The cursor at 5 falls outside the 2 remaining bytes, so it moves to the last one, index 1.
    s.resize(2);
    EXPECT_EQ(s.tell(), 1u);

    s.resize(6);
    s.seek(2, amb::StreamData::Begin);
    s.resize(2);
    EXPECT_EQ(s.tell(), 2u) << "a cursor at the end is not beyond it";

    // With no bytes left there is no last byte, and the cursor goes to 0.
    s.resize(0);
    EXPECT_EQ(s.tell(), 0u);

    amb::StreamData e;
    e.write("abcdef", 1, 6);
    // Removes "bc"; the cursor, at 6 after the write, is beyond the 4 bytes left and moves to 3.
    e.erase(1, 2);
    EXPECT_EQ(std::string(e.data(), e.size()), "adef");
    EXPECT_EQ(e.tell(), 3u);
    e.erase(1, 0);
    EXPECT_EQ(e.size(), 4u);
    // A count running past the end removes only up to it: from index 2 of "adef" this leaves "ad",
    // and cursor 3 is pulled to 1.
    e.erase(2, 100);
    EXPECT_EQ(std::string(e.data(), e.size()), "ad");
    EXPECT_EQ(e.tell(), 1u);
    // A start beyond the size removes nothing.
    e.erase(9, 1);
    EXPECT_EQ(e.size(), 2u);
    e.erase(0, 2);
    EXPECT_EQ(e.size(), 0u);
    EXPECT_EQ(e.tell(), 0u);
}

TEST(StreamPrint, WritesOnlyTheFormattedCharacters)
{
    amb::StreamData s;
    s.write("abcdef", 1, 6);
    s.seek(2, amb::StreamData::Begin);
    // print formats at the cursor and overwrites without a terminating NUL, so the "ef" after it
    // survives; it returns the number of characters written.
    EXPECT_EQ(s.print("%d", 42), 2);
    EXPECT_EQ(std::string(s.data(), s.size()), "ab42ef");
    EXPECT_EQ(s.tell(), 4u);

    s.seek(0, amb::StreamData::End);
    // Written from the end, the 7 characters of "<n:007>" grow the stream from 6 to 13 bytes.
    EXPECT_EQ(s.print("<%s:%03d>", "n", 7), 7);
    EXPECT_EQ(std::string(s.data(), s.size()), "ab42ef<n:007>");
    EXPECT_EQ(s.print("%s", ""), 0);
    EXPECT_EQ(s.size(), 13u);
}

TEST(StreamCopies, AreIndependentAndKeepTheirOwnCursor)
{
    amb::StreamData a;
    a << 1 << 2;
    a.seek(4, amb::StreamData::Begin);
    // The copy takes a's bytes and its cursor 4, so b's write replaces only b's second int.
    amb::StreamData b(a);
    b << 9;
    int fromA = 0, fromB = 0;
    a >> fromA;
    b.seek(4, amb::StreamData::Begin);
    b >> fromB;
    EXPECT_EQ(fromA, 2);
    EXPECT_EQ(fromB, 9);
    // Reading the second int moved a's own cursor from 4 to 8.
    EXPECT_EQ(a.tell(), 8u);

    amb::StreamData c;
    // Assignment copies the cursor too; rewinding c leaves a at 8.
    c = a;
    c.rewind();
    c >> fromA;
    EXPECT_EQ(fromA, 1);
    EXPECT_EQ(a.tell(), 8u);

    // The moved-to stream keeps c's cursor 4, just after the first int, so it reads 2.
    amb::StreamData moved(std::move(c));
    int next = 0;
    moved >> next;
    EXPECT_EQ(next, 2);
    c = std::move(moved);
    c.rewind();
    c >> next;
    EXPECT_EQ(next, 1);
}

TEST_F(StreamFile, EverythingWrittenToAFileReadsBackEqual)
{
    // The values cover edge cases: an empty string, an empty inner vector, a zero char, an empty
    // map key and negative keys.
    const std::vector<float> floats{0.5f, -3.25f, 1e30f};
    // The length constructor keeps the embedded NUL; the C-string constructor would stop at it.
    const std::vector<std::string> names{"", "stone", std::string("nul\0inside", 10)};
    const std::vector<std::vector<int>> grid{{1, 2}, {}, {-7}};
    const std::vector<char> skills{'a', 0, 'z'};
    const std::map<std::string, int> ids{{"dirt", 6}, {"stone", 7}, {"", -1}};
    const std::map<int, std::vector<std::string>> nested{{3, {"x", "y"}}, {-2, {}}};

    amb::StreamData out;
    out << static_cast<unsigned char>(200) << static_cast<unsigned short>(65000) << 4000000000u << 'q'
        << static_cast<short>(-30000) << -2000000000 << 3.5f << -1.0e-300 << std::string("Halvane");
    out << floats << names << grid << skills << ids << nested;
    const std::uint32_t cursorBefore = out.tell();
    ASSERT_TRUE(out.save(path("all.bin")));
    // save leaves the cursor where it was.
    EXPECT_EQ(out.tell(), cursorBefore);
    // The file holds exactly the stream's bytes, with nothing added.
    EXPECT_EQ(std::filesystem::file_size(path("all.bin")), out.size());

    amb::StreamData in;
    ASSERT_TRUE(in.load(path("all.bin")));
    EXPECT_EQ(in.size(), out.size());
    // A fresh stream starts at 0, so loading here reads from the first byte.
    EXPECT_EQ(in.tell(), 0u);

    unsigned char uc = 0;
    unsigned short us = 0;
    unsigned int ui = 0;
    char c = 0;
    short sh = 0;
    int i = 0;
    float f = 0;
    double d = 0;
    std::string text;
    std::vector<float> floatsIn;
    std::vector<std::string> namesIn;
    std::vector<std::vector<int>> gridIn;
    std::vector<char> skillsIn;
    std::map<std::string, int> idsIn;
    std::map<int, std::vector<std::string>> nestedIn;
    in >> uc >> us >> ui >> c >> sh >> i >> f >> d >> text;
    in >> floatsIn >> namesIn >> gridIn >> skillsIn >> idsIn >> nestedIn;

    EXPECT_EQ(uc, 200);
    EXPECT_EQ(us, 65000);
    EXPECT_EQ(ui, 4000000000u);
    EXPECT_EQ(c, 'q');
    EXPECT_EQ(sh, -30000);
    EXPECT_EQ(i, -2000000000);
    EXPECT_EQ(f, 3.5f);
    EXPECT_EQ(d, -1.0e-300);
    EXPECT_EQ(text, "Halvane");
    EXPECT_EQ(floatsIn, floats);
    EXPECT_EQ(namesIn, names);
    EXPECT_EQ(gridIn, grid);
    EXPECT_EQ(skillsIn, skills);
    EXPECT_EQ(idsIn, ids);
    EXPECT_EQ(nestedIn, nested);
    // Every byte was read back, which leaves the cursor at the size.
    EXPECT_TRUE(in.eof());
}

TEST_F(StreamFile, ASaveThatFailsPartWayKeepsThePreviousFile)
{
    amb::StreamData previous, bigger;
    // Each stream gets 5000 4-byte ints, 20 000 bytes, far past the child's limit.
    for (int i = 0; i < 5000; ++i) {
        previous << i;
        bigger << -i;
    }
    ASSERT_TRUE(previous.save(path("world.bin")));
    // A child under a 4096-byte file-size limit saves 20 000 bytes over it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Only the child lowers its limit; its exit code is 0 only when its save reports failure, and
    // 1 when the save claims success.
    if (child == 0) {
        // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of ending the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(bigger.save(path("world.bin")) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    amb::StreamData kept;
    ASSERT_TRUE(kept.load(path("world.bin")));
    // The file must still hold the earlier 20 000 bytes intact, not a cut-off prefix of the new
    // ones.
    EXPECT_EQ(bytesOf(kept), bytesOf(previous));
    // Nothing is left beside it, and a later save that can finish replaces it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    ASSERT_TRUE(bigger.save(path("world.bin")));
    kept.seek(0, amb::StreamData::End);
    int past = 0;
    kept >> past;
    // Reading past the end marks the stream failed before it loads again.
    EXPECT_TRUE(kept.failed());
    ASSERT_TRUE(kept.load(path("world.bin")));
    EXPECT_EQ(bytesOf(kept), bytesOf(bigger));
    EXPECT_TRUE(kept.good()) << "new data clears the failure";
}

TEST_F(StreamFile, LoadReplacesTheBytesAndKeepsTheCursor)
{
    amb::StreamData small;
    small << 5;
    ASSERT_TRUE(small.save(path("small.bin")));

    amb::StreamData s;
    s.write("0123456789", 1, 10);
    s.seek(3, amb::StreamData::Begin);
    // load replaces the 10 bytes with the file's 4 but keeps cursor 3, which still lies within
    // them.
    ASSERT_TRUE(s.load(path("small.bin")));
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.tell(), 3u);

    amb::StreamData empty;
    ASSERT_TRUE(empty.save(path("empty.bin")));
    // An empty stream saves a zero-length file rather than failing.
    EXPECT_EQ(std::filesystem::file_size(path("empty.bin")), 0u);
    ASSERT_TRUE(s.load(path("empty.bin")));
    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(s.eof());
}

TEST_F(StreamFile, FilesThatCannotBeOpenedFailAndChangeNothing)
{
    amb::StreamData s;
    s << 1234;
    s.seek(2, amb::StreamData::Begin);
    const Bytes before = bytesOf(s);

    EXPECT_FALSE(s.load(path("missing.bin")));
    EXPECT_FALSE(s.load(dir.string())) << "a directory opens but cannot be read";
    // The failed loads leave both the bytes and cursor 2 as they were.
    EXPECT_EQ(bytesOf(s), before);
    EXPECT_EQ(s.tell(), 2u);

    // save does not create missing directories, so nothing named "no" appears.
    EXPECT_FALSE(s.save(path("no/such/dir/out.bin")));
    EXPECT_FALSE(s.save(dir.string()));
    EXPECT_FALSE(std::filesystem::exists(path("no")));
}

TEST_F(StreamFile, ATruncatedFileReadsWhatItHoldsAndNoMore)
{
    amb::StreamData out;
    // Layout: int 7 at bytes 0-3, the text length at 4-7, its 14 characters at 8-21, the vector
    // count at 22-25 and four ints at 26-41, 42 bytes in all.
    out << 7 << std::string("truncated text") << std::vector<int>{1, 2, 3, 4};
    ASSERT_TRUE(out.save(path("whole.bin")));
    const auto whole = std::filesystem::file_size(path("whole.bin"));

    // Every possible cut: the fields before it read back, the rest fail softly.
    for (std::uintmax_t cut = 0; cut < whole; ++cut) {
        std::filesystem::resize_file(path("whole.bin"), cut);
        amb::StreamData in;
        ASSERT_TRUE(in.load(path("whole.bin")));
        ASSERT_EQ(in.size(), cut);
        int n = -1;
        std::string text = "old";
        std::vector<int> values{42};
        in >> n >> text >> values;
        // Each cut drops at least the last int, so every pass ends failed.
        EXPECT_TRUE(in.failed()) << cut;
        EXPECT_EQ(n, cut >= 4 ? 7 : -1) << cut;
        EXPECT_EQ(text, cut >= 22 ? "truncated text" : "old") << cut;
        // Below 8, fewer than 4 bytes follow the cursor when both the text length and the vector
        // count are read, so values keeps 42.
        if (cut < 8) {
            EXPECT_EQ(values, std::vector<int>{42}) << cut;
        } else if (cut < 22) {
            // After a failed text the reader is inside it: whatever it takes
            // for a vector is bounded by the bytes there.
            EXPECT_LE(values.size(), cut / 4) << cut;
        } else if (cut < 26) {
            // Cuts 22 to 25 hold the text but not the whole count; from 26 on, cut 35 for instance
            // holds (35 - 26) / 4 = 2 whole ints.
            EXPECT_EQ(values, std::vector<int>{42}) << cut;
        } else {
            // Only the whole elements present are read.
            EXPECT_EQ(values.size(), (cut - 26) / 4) << cut;
        }
        // However the reads fail, the cursor never passes the loaded size.
        EXPECT_LE(in.tell(), in.size());
        std::filesystem::resize_file(path("whole.bin"), 0);
        // Restores all 42 bytes so that the next cut starts from the full file.
        ASSERT_TRUE(out.save(path("whole.bin")));
    }
}

} // namespace
