// Reading side of the binary stream: soft failure when data runs out, bounded
// containers on corrupt counts, and the three ways a reader finds its cursor.
#include "stream/streamData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<char> raw(std::initializer_list<unsigned char> bytes)
{
    return std::vector<char>(bytes.begin(), bytes.end());
}

TEST(StreamRead, ScalarsNeedAllTheirBytes)
{
    const std::vector<char> bytes = raw({1, 2, 3});
    amb::StreamReader in(bytes);
    int i = 77;
    double d = 0.25;
    in >> i >> d;
    EXPECT_EQ(i, 77);
    EXPECT_EQ(d, 0.25);
    short s = 0;
    unsigned char c = 0;
    in >> s >> c;
    EXPECT_EQ(s, 0x0201);
    EXPECT_EQ(c, 3);
    in >> c;
    EXPECT_EQ(c, 3) << "nothing left";
}

TEST(StreamRead, RunningOutMarksTheReaderFailedUntilCleared)
{
    struct Case {
        const char* name;
        std::vector<char> bytes;
        void (*read)(amb::StreamReader&);
    };
    const Case cases[] = {
        {"int over 3 bytes", raw({1, 2, 3}),
            [](amb::StreamReader& in) {
                int i;
                in >> i;
            }},
        {"read of 2 items over 5 bytes", raw({1, 2, 3, 4, 5}),
            [](amb::StreamReader& in) {
                int v[2];
                in.read(v, 4, 2);
            }},
        {"string longer than the data", raw({5, 0, 0, 0, 'a'}),
            [](amb::StreamReader& in) {
                std::string t;
                in >> t;
            }},
        {"vector count beyond its elements", raw({3, 0, 0, 0, 1, 0, 0, 0}),
            [](amb::StreamReader& in) {
                std::vector<int> v;
                in >> v;
            }},
        {"map count beyond its pairs", raw({2, 0, 0, 0, 1, 0, 0, 0, 'k', 3, 0, 0, 0}),
            [](amb::StreamReader& in) {
                std::map<std::string, int> m;
                in >> m;
            }},
        {"nothing at all", {},
            [](amb::StreamReader& in) {
                char c;
                in >> c;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        amb::StreamReader in(c.bytes);
        EXPECT_TRUE(in.good());
        c.read(in);
        EXPECT_TRUE(in.failed());
        in.clearFailure();
        EXPECT_TRUE(in.good());
    }

    // Sticky: a later read that finds its bytes does not clear it.
    const std::vector<char> bytes = raw({1, 2, 3});
    amb::StreamReader in(bytes);
    int i = 0;
    unsigned char c = 0;
    in >> i >> c;
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(in.failed());
    // Reads that ask for nothing, and data read exactly to its end, do not fail.
    amb::StreamReader exact(bytes);
    exact.read(&i, 4, 0);
    exact.read(&i, 3, 1);
    EXPECT_TRUE(exact.good());

    // A stream's failure goes with its copies.
    amb::StreamData s;
    s << 1;
    s.rewind();
    double d = 0;
    s >> d;
    const amb::StreamData copy(s);
    EXPECT_TRUE(copy.failed());
}

TEST(StreamRead, ReadTakesOnlyWholeItems)
{
    std::vector<char> bytes(9);
    for (int k = 0; k < 9; ++k)
        bytes[k] = static_cast<char>(k + 1);
    std::uint32_t cursor = 0;
    amb::StreamReader in(bytes, cursor);
    std::uint32_t items[3] = {0, 0, 0xAAAAAAAA};
    EXPECT_EQ(in.read(items, 4, 3), 2u);
    EXPECT_EQ(cursor, 8u);
    EXPECT_EQ(items[0], 0x04030201u);
    EXPECT_EQ(items[2], 0xAAAAAAAAu);
    EXPECT_EQ(in.read(items, 4, 1), 0u);
    EXPECT_EQ(in.read(items, 1, 0), 0u);
    EXPECT_EQ(in.read(items, 0, 5), 0u);
    EXPECT_EQ(in.read(items, 1, 4), 1u);
    EXPECT_EQ(cursor, 9u);

    // Item counts whose byte total passes 2^32 still read only what is there.
    cursor = 0;
    std::vector<char> sink(9);
    EXPECT_EQ(in.read(sink.data(), 0x80000000u, 4), 0u);
    EXPECT_EQ(in.read(sink.data(), 3, 0x80000000u), 3u);
    EXPECT_EQ(cursor, 9u);
}

TEST(StreamRead, StringsAreAllOrNothing)
{
    amb::StreamData s;
    s << std::string("first") << 1000u;
    s.write("abc", 1, 3);
    s.rewind();
    std::string text = "kept";
    s >> text;
    EXPECT_EQ(text, "first");
    text = "kept";
    s >> text;
    EXPECT_EQ(text, "kept") << "announces 1000 bytes, holds 3";
    EXPECT_EQ(s.tell(), 13u) << "the cursor stays after the length";
    s.seek(2, amb::StreamData::Current);
    s >> text;
    EXPECT_EQ(text, "kept") << "no whole length left";
    EXPECT_EQ(s.tell(), 15u);

    // A length near 2^32 must not allocate.
    const std::vector<char> huge = raw({0xFF, 0xFF, 0xFF, 0xFF, 'x'});
    amb::StreamReader in(huge);
    in >> text;
    EXPECT_EQ(text, "kept");
}

TEST(StreamRead, ContainersStopWhereTheDataEnds)
{
    // A count of 2^32 - 1 over two ints: two elements, no giant allocation.
    const std::vector<char> ints = raw({0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 2, 0, 0, 0, 9});
    amb::StreamReader in(ints);
    std::vector<int> v{5, 5, 5};
    in >> v;
    EXPECT_EQ(v, (std::vector<int>{1, 2}));

    // Nested vectors whose inner counts cannot be read do not loop forever.
    const std::vector<char> nested = raw({0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 4, 0, 0, 0, 7, 7});
    amb::StreamReader nin(nested);
    std::vector<std::vector<int>> vv;
    nin >> vv;
    ASSERT_EQ(vv.size(), 1u);
    EXPECT_EQ(vv[0], std::vector<int>{4});

    std::map<std::string, int> m{{"old", 1}};
    const std::vector<char> maps = raw({0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 'k', 3, 0, 0, 0});
    amb::StreamReader min(maps);
    min >> m;
    EXPECT_EQ(m, (std::map<std::string, int>{{"k", 3}}));

    // A count that cannot be read leaves the container as it was.
    const std::vector<char> short3 = raw({1, 0, 0});
    amb::StreamReader sin(short3);
    sin >> v >> m;
    EXPECT_EQ(v, (std::vector<int>{1, 2}));
    EXPECT_EQ(m.size(), 1u);
}

TEST(StreamRead, AMapKeepsTheLastValueOfARepeatedKey)
{
    amb::StreamData s;
    s << 3u << std::string("a") << 1 << std::string("b") << 2 << std::string("a") << 3;
    s.rewind();
    std::map<std::string, int> m{{"z", 26}};
    s >> m;
    EXPECT_EQ(m, (std::map<std::string, int>{{"a", 3}, {"b", 2}}));
    EXPECT_TRUE(s.eof());
}

TEST(StreamRead, CharVectorIsACountAndOneBytePerElement)
{
    const std::vector<char> bytes = raw({3, 0, 0, 0, 'x', 0, 'y'});
    amb::StreamReader in(bytes);
    std::vector<char> skills;
    in >> skills;
    EXPECT_EQ(skills, (std::vector<char>{'x', 0, 'y'}));
}

TEST(StreamReaders, OverAStreamStartAtItsCursorAndLeaveItAlone)
{
    amb::StreamData s;
    s << 10 << 20 << 30;
    s.seek(4, amb::StreamData::Begin);
    amb::StreamReader r(s);
    int a = 0, b = 0;
    r >> a >> b;
    EXPECT_EQ(a, 20);
    EXPECT_EQ(b, 30);
    EXPECT_EQ(s.tell(), 4u);

    // A copied reader carries its own copy of its own cursor.
    amb::StreamReader atStart(s);
    amb::StreamReader copy(atStart);
    copy >> a;
    atStart >> b;
    EXPECT_EQ(a, 20);
    EXPECT_EQ(b, 20);

    // Readers sharing an external cursor share progress.
    const std::vector<char> bytes = raw({1, 2, 3, 4});
    std::uint32_t cursor = 1;
    amb::StreamReader first(bytes, cursor);
    amb::StreamReader second(first);
    unsigned char c = 0;
    first >> c;
    second >> c;
    EXPECT_EQ(c, 3);
    EXPECT_EQ(cursor, 3u);

    // A cursor beyond the bytes reads nothing.
    cursor = 100;
    int untouched = -5;
    first >> untouched;
    EXPECT_EQ(untouched, -5);
    EXPECT_EQ(cursor, 100u);
}

} // namespace
