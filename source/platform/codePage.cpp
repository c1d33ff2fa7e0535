// Windows-1252 <-> UTF-8. Bytes 0x80-0x9F carry typographic characters; the rest is Latin-1.
#include "platform/codePage.h"

namespace amb::platform {

namespace {

// Code points of bytes 0x80 to 0x9F; the unassigned bytes keep their C1 control values.
constexpr std::uint32_t HIGH_TABLE[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodes one code point as UTF-8 in 1 to 4 bytes, chosen by range. For example, 0xE9 is below
// 0x800, so it takes two bytes: 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

unsigned char cp1252FromCodePoint(std::uint32_t cp)
{
    // ASCII and 0xA0-0xFF are the same in Latin-1 and the code page, so they return as their own
    // byte. Code points 0x80-0x9F fall through to the table and match only where it kept the C1
    // value.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    // Linear search of the 32 entries. The index found is the offset from 0x80, so a match at
    // index 5 gives byte 0x85.
    for (int i = 0; i < 32; ++i)
        if (HIGH_TABLE[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

std::uint32_t cp1252ToCodePoint(unsigned char byte)
{
    // Only the 32 bytes 0x80-0x9F are looked up. Every other byte is its own code point, e.g. 0x41
    // stays 0x41 and 0xE9 stays 0xE9.
    return (byte >= 0x80 && byte < 0xA0) ? HIGH_TABLE[byte - 0x80] : byte;
}

std::string cp1252ToUtf8(const std::string& text)
{
    std::string out;
    // Each input byte yields at least one output byte, so the input size is a lower bound to
    // reserve.
    out.reserve(text.size());
    for (char c : text)
        appendUtf8(out, cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1252(const std::string& text)
{
    std::string out;
    std::size_t i = 0, n = text.size();
    while (i < n) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xxxxxxx one, 110xxxxx two, 1110xxxx three,
        // 11110xxx four. A stray continuation byte or 0xF8-0xFF gives 0, which marks it invalid
        // below.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        std::uint32_t cp = length == 1 ? lead
            : length == 2              ? (lead & 0x1F)
            : length == 3              ? (lead & 0x0F)
                                       : (lead & 0x07);
        // A sequence that runs past the end of the text is malformed.
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            // Each following byte must be 10xxxxxx, and its low six bits are shifted in. For 0xC3
            // 0xA9: (0x03 << 6) | 0x29 = 0xE9.
            if ((c & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms and surrogates are malformed too.
        constexpr std::uint32_t MIN_FOR_LENGTH[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Each length has a minimum value. For example, 0xC0 0x80 decodes to 0, which is below
        // 0x80, so it is an overlong form.
        if (valid && (cp < MIN_FOR_LENGTH[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            valid = false;
        // Only the lead byte is consumed, and the next byte is tried as a new lead. A truncated
        // 3-byte sequence therefore gives one '?' per byte, since continuation bytes are invalid
        // leads.
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        // Well-formed code points the code page lacks still become '?' through
        // cp1252FromCodePoint.
        out += static_cast<char>(cp1252FromCodePoint(cp));
        i += length;
    }
    return out;
}

} // namespace amb::platform
