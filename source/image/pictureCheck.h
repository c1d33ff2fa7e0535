// Checks an encoded picture's declared size against its data before a
// decoder allocates for it, and finds pictures cut short where the decoder
// itself would fill the missing part silently.
#pragma once

#include <cstddef>

namespace amb::detail {

enum class PictureFormat { Png, Jpeg, Bmp, Gif, Psd, Pic, Pnm, Hdr, Tga };

// Told by the first bytes; anything unknown is taken for TGA, which has no signature.
PictureFormat pictureFormat(const unsigned char* data, std::size_t length);

// Null when the data can hold a width by height picture of its format;
// otherwise the reason it cannot. Exact for TGA, BMP and PNM (their pixel
// bytes are counted); PNG's row bytes and the other formats' pixel counts
// are bounded by the format's highest compression ratio.
const char* checkDeclaredSize(const unsigned char* data, std::size_t length, int width, int height);

// Formats whose decoder reads zeros past the end of the data without an
// error and whose length is not counted exactly above.
bool needsTailCheck(PictureFormat format);

} // namespace amb::detail
