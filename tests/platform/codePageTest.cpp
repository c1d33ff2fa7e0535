// Windows-1252 <-> UTF-8.
#include "platform/codePage.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::platform;

// Every byte value from 1 to 255 goes to UTF-8 and back unchanged; byte 0 is left out of the
// string.
TEST(CodePage, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    // Spot checks: 0x80 and 0x9F become three- and two-byte sequences, and 0xE9 becomes two bytes.
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(cp1252ToUtf8("\xE9"), "\xC3\xA9");
    EXPECT_EQ(cp1252ToUtf8("\x9F"), "\xC5\xB8");
}

TEST(CodePage, UnmappedAndMalformedBecomeQuestionMarks)
{
    const struct {
        const char* utf8;
        const char* cp1252;
    } cases[] = {
        {"plain", "plain"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"}, // characters the code page lacks
        {"a\xC3", "a?"},                    // truncated sequence
        {"\xC0\xAF", "??"},                 // overlong form
        {"\xED\xA0\x80", "???"},            // UTF-16 surrogate
        {"\xFF"
         "b",
            "?b"}, // invalid lead byte
        {"\xE2\x80\x9C"
         "q"
         "\xE2\x80\x9D",
            "\x93q\x94"},
    };
    // Each unmapped character or broken sequence becomes one or more '?'. The last row shows two
    // three-byte sequences mapping back to the single bytes 0x93 and 0x94.
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

} // namespace
