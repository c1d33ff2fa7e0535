// Conversion between the Windows-1252 code page (the engine's text bytes, as an ANSI window
// receives them) and UTF-8 (what SDL and X11 exchange).
#pragma once

#include <cstdint>
#include <string>

namespace amb::platform {

// The Windows-1252 byte of a Unicode code point; '?' when the code page has none.
unsigned char cp1252FromCodePoint(std::uint32_t codePoint);
// The Unicode code point of a Windows-1252 byte (the five unassigned bytes map to U+0081 etc.).
std::uint32_t cp1252ToCodePoint(unsigned char byte);

std::string cp1252ToUtf8(const std::string& text);
// Each malformed UTF-8 byte becomes '?', like each character the code page lacks.
std::string utf8ToCp1252(const std::string& text);

} // namespace amb::platform
