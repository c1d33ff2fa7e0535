// Sheet measuring and atlas layout. Sheets are decoded only with crop on
// (to find each frame's visible box); otherwise their PNG headers suffice.
#include "sprite/texturePacker.h"

#include "files/directory.h"
#include "files/fileSystem.h"
#include "sprite/assetList.h"
#include "sprite/metaTextureData.h"
#include "image/image.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace amb {

// Layout read: an 8-byte signature, the IHDR chunk's 4-byte length, its type at 12, then width at
// 16 and height at 20. Only these 24 bytes are read.
bool readPngSize(const std::string& file, int& width, int& height)
{
    std::ifstream in(hidden::nativePath(file), std::ios::binary);
    if (!in)
        return false;
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    // The signature, then the IHDR chunk whose first fields are the size.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(header, signature, sizeof signature) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    // Reads a big-endian word. Bytes 00 00 01 00 give 256.
    auto word = [&](int at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
            (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    // PNG sizes stop below 2^31; larger ones would turn negative as int.
    const std::uint32_t w = word(16), h = word(20);
    if (w > INT32_MAX || h > INT32_MAX)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The frame count and name both come from fnameGetInfos on the file's name. readSize runs last,
// once frames is set.
SpriteLoader::SpriteLoader(const std::string& file, int xOrigin, int yOrigin, int margin)
    : file(file), xOrigin(xOrigin), yOrigin(yOrigin), margin(margin)
{
    const auto [count, spriteName] = TexturePacker::fnameGetInfos(filenameName(file));
    frames = count;
    name = spriteName;
    readSize(file);
}

SpriteLoader::SpriteLoader(const std::string& file, const std::string& name, int xOrigin, int yOrigin, int margin)
    : file(file), name(name), xOrigin(xOrigin), yOrigin(yOrigin), margin(margin)
{
    frames = TexturePacker::fnameGetInfos(filenameName(file)).first;
    readSize(file);
}

// Frames is checked before the file is opened. A name such as hero_.png parses to 0 frames and
// throws without any read.
void SpriteLoader::readSize(const std::string& path)
{
    if (frames == 0)
        throw std::runtime_error("SpriteLoader: Frames = 0.\n");
    if (!readPngSize(path, width, height))
        throw std::runtime_error("SpriteLoader: Failed to open " + path + ".\n");
    if (width == 0 || height == 0)
        throw std::runtime_error("SpriteLoader: Size of image " + path + " is null.\n");
}

TexturePacker::TexturePacker() = default;

// Normalizes the root: "sprites" becomes "sprites/", while "sprites/" and "" are kept. "." becomes
// empty, so paths stay relative to the working directory. Each listed entry is added through
// operator<<(std::string) with this root in front.
TexturePacker::TexturePacker(const std::string& folder, bool recursive, bool build, const std::string& filter)
{
    if (folder == ".")
        m_root.clear();
    else if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        m_root = folder + "/";
    else
        m_root = folder;
    // The listing is taken from the folder as given ("." lists the working directory).
    for (const std::string& file : Directory(folder).entryList(filter, recursive))
        *this << file;
    // The build result is not kept here; callers check built() afterwards.
    if (build)
        this->build(2048);
}

TexturePacker& TexturePacker::operator<<(const SpriteLoader& sprite)
{
    TextureInfo info;
    info.file = sprite.file;
    info.name = sprite.name;
    info.frames = sprite.frames;
    // Integer division: a 100-pixel sheet of 3 frames gives 33-pixel frames, and the last column
    // is never used.
    info.frameWidth = sprite.frames != 0 ? sprite.width / sprite.frames : 0;
    info.frameHeight = sprite.height;
    info.xOrigin = sprite.xOrigin;
    info.yOrigin = sprite.yOrigin;
    info.margin = sprite.margin;
    m_sheets.push_back(std::move(info));
    return *this;
}

TexturePacker& TexturePacker::operator<<(std::string file) { return *this << SpriteLoader(m_root + file, 0, 0, 0); }

// Sizes are taken from the asset entry as given, with no file read. The margin stays 0 until
// setMargin.
TexturePacker& TexturePacker::operator<<(const hidden::MetaTextureAsset& asset)
{
    for (const hidden::SpriteAsset& entry : asset.entries) {
        TextureInfo info;
        info.file = entry.file;
        info.name = entry.name;
        info.frames = entry.frames;
        info.frameWidth = entry.frameWidth;
        info.frameHeight = entry.frameHeight;
        info.xOrigin = entry.xOrigin;
        info.yOrigin = entry.yOrigin;
        m_sheets.push_back(std::move(info));
    }
    return *this;
}

// Only sheets already added change; sheets added later keep the margin they arrive with.
void TexturePacker::setMargin(int margin)
{
    for (TextureInfo& sheet : m_sheets)
        sheet.margin = margin;
}

std::pair<int, std::string> TexturePacker::fnameGetInfos(const std::string& fileName)
{
    // Positions as signed values: -1 when absent.
    const long u = static_cast<long>(fileName.rfind('_'));
    const long d = static_cast<long>(fileName.rfind('.'));
    auto before = [&](long pos) { return pos < 0 ? fileName : fileName.substr(0, static_cast<std::size_t>(pos)); };
    if (u < 0)
        return {1, before(d)};
    const std::size_t from = static_cast<std::size_t>(u + 1);
    // Covers "hero_4" with no dot, giving (4, "hero"). Covers "hero_.png", giving (0, "hero")
    // through atoi of an empty string. Covers "a.b_3", where the dot comes before the underscore,
    // giving (3, "a.b").
    if (d <= u + 1) {
        // Nothing between '_' and '.', or no '.' after the '_': the number runs to the end.
        const std::string number = d == u + 1 ? std::string() : fileName.substr(from);
        return {std::atoi(number.c_str()), before(u)};
    }
    const std::string middle = fileName.substr(from, static_cast<std::size_t>(d) - from);
    // "hero_4.png" gives (4, "hero"). A non-numeric part, as in "my_hero.png", falls through to
    // (1, "my_hero").
    if (std::all_of(middle.begin(), middle.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return {std::atoi(middle.c_str()), before(u)};
    return {1, before(d)};
}

void TexturePacker::getSpriteBounds(
    const Image& sheet, int frame, int frameCount, std::vector<std::array<int, 4>>& bounds, int margin)
{
    const int fw = frameCount > 0 ? sheet.width() / frameCount : 0;
    const int fh = sheet.height();
    // Rows that the pixel array really holds (a failed decode may hold fewer).
    const int rows = sheet.width() > 0
        ? static_cast<int>(std::min<std::uint64_t>(fh, sheet.size() / static_cast<std::uint32_t>(sheet.width())))
        : 0;
    const std::uint32_t* pixels = sheet.getpixels();
    const int x0 = frame * fw;
    // Starts as an inverted box so the first visible pixel sets all four edges. If right is still
    // below 0 afterwards, nothing was visible.
    int left = fw, top = rows, right = -1, bottom = -1;
    for (int y = 0; y < rows; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * sheet.width() + x0;
        for (int x = 0; x < fw; ++x) {
            // Stops reading at the sheet's right edge, so a last cell wider than the remaining
            // columns never reads into the next row.
            if (x0 + x >= sheet.width())
                break;
            if ((row[x] >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        left = 0;
        top = 0;
        right = fw - 1;
        bottom = fh - 1;
    }
    // Example: visible pixels at x 3..10 and y 2..5 with margin 1 give {3, 2, 10, 6}.
    bounds.push_back({left, top, right - left + 1 + 2 * margin, bottom - top + 1 + 2 * margin});
}

bool TexturePacker::build(int maxSize)
{
    // Cleared first so a rebuild starts fresh, and a failed pack leaves built() false.
    m_built = false;
    m_rects.clear();
    int id = 0;
    bool whole = true;
    for (TextureInfo& sheet : m_sheets) {
        sheet.bounds.clear();
        Image picture;
        // A sheet that cannot be decoded keeps whole cells, as with crop off.
        const bool measure = m_crop && picture.load(sheet.file) && picture.width() > 0;
        for (int n = 0; n < sheet.frames; ++n) {
            if (measure)
                getSpriteBounds(picture, n, sheet.frames, sheet.bounds, sheet.margin);
            else
                sheet.bounds.push_back(
                    {0, 0, sheet.frameWidth + 2 * sheet.margin, sheet.frameHeight + 2 * sheet.margin});
            auto& b = sheet.bounds.back();
            // A frame no texture can hold becomes an empty one: the sprite keeps
            // its frame numbers and every other sprite is still packed.
            if (b[2] > maxSize || b[3] > maxSize) {
                if (whole)
                    std::fprintf(stderr, "Failed to binpack meta texture.\n");
                std::fprintf(stderr, "\t-> frame %d of %s is %d x %d, larger than %d.\n", n, sheet.file.c_str(), b[2],
                    b[3], maxSize);
                whole = false;
                b = {0, 0, 0, 0};
            }
            // Ids run across all sheets in sheet order, then frame order.
            m_rects.push_back({b[0], b[1], b[2], b[3], id++});
        }
    }
    BinPacker packer;
    packer.setMaxSize(maxSize, maxSize);
    if (!packer.pack(m_rects)) {
        std::fprintf(stderr, "Failed to binpack meta texture.\n");
        return false;
    }
    m_width = packer.width();
    m_height = packer.height();
    // The packer may reorder the rectangles. Sorting by id restores sheet and frame order, which
    // assemble walks in step with m_sheets.
    std::sort(m_rects.begin(), m_rects.end(), [](const PackRect& a, const PackRect& b) { return a.id < b.id; });
    m_built = true;
    // True only when no frame was dropped; built() is true either way.
    return whole;
}

bool TexturePacker::assemble(MetaTextureData& data, Image& picture) const
{
    if (!m_built)
        return false;
    data.setSize(static_cast<float>(m_width), static_cast<float>(m_height));
    picture = Image(m_width, m_height);
    std::size_t k = 0;
    for (const TextureInfo& sheet : m_sheets) {
        data.addAnimation(sheet);
        const Image source(sheet.file);
        const int m = sheet.margin;
        const int fw = sheet.frameWidth;
        // Sheets added after the build have no bounds and no rectangles.
        const int measured =
            static_cast<int>(std::min<std::size_t>(sheet.bounds.size(), sheet.frames > 0 ? sheet.frames : 0));
        // k runs on across sheets, so frame n of a sheet takes the rectangle after all frames of
        // earlier sheets, matching the ids set in build.
        for (int n = 0; n < measured && k < m_rects.size(); ++n, ++k) {
            const PackRect& rect = m_rects[k];
            const auto& b = sheet.bounds[static_cast<std::size_t>(n)];
            // Frames left out by the build (too large) have nothing to copy.
            if (b[2] > 0 && b[3] > 0) {
                if (m_crop)
                    picture.blit(source, rect.x + m, rect.y + m, n * fw + b[0], b[1], b[2] - 2 * m, b[3] - 2 * m);
                else
                    picture.blit(source, rect.x + m, rect.y + m, n * fw, 0, fw, sheet.frameHeight);
            }
            // Every measured frame gets an entry, empty ones included, so frame numbers match the
            // sheet.
            data.addFrame(rect.x, rect.y, b[2], b[3]);
        }
    }
    return true;
}

} // namespace amb
