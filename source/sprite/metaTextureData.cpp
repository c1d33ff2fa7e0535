// Atlas description: sprite tables, origin changes and the METABIN reader and
// writer. The reader trusts nothing it reads: a cut or inconsistent file is
// refused whole, so drawing can index frames without checks of its own.
#include "sprite/metaTextureData.h"

#include "stream/streamData.h"

#include <cstring>
#include <stdexcept>

namespace amb {

namespace {

// Compared byte for byte against the first eight bytes of a file. The trailing space is part of
// it, and there is no terminating zero.
constexpr char magic[8] = {'M', 'E', 'T', 'A', 'B', 'I', 'N', ' '};

// Reads one value and reports whether the stream held it.
template <class T> bool readValue(StreamReader& in, T& value)
{
    in >> value;
    // Reports the stream's state after the read. Callers chain these with || so parsing stops at
    // the first field that could not be read.
    return in.good();
}

bool readFloats(StreamReader& in, std::vector<float>& out)
{
    std::uint32_t count = 0;
    // The count is bounded by the bytes left before anything is resized, so a damaged count cannot
    // force a huge allocation. With 12 bytes left, any count above 3 is refused.
    if (!readValue(in, count) || count > in.remaining() / sizeof(float))
        return false;
    out.resize(count);
    // Individual reads are not checked here; the single test after the loop catches any short
    // read.
    for (float& f : out)
        readValue(in, f);
    return in.good();
}

} // namespace

// The frameless, unnamed placeholder sprite 0 gives addAnimation a previous entry to chain from.
// The first real sprite therefore gets index 1 and starts at frame 0.
MetaTextureData::MetaTextureData() { m_sprites.emplace_back(); }

void MetaTextureData::setSize(float width, float height)
{
    m_width = width;
    m_height = height;
}

void MetaTextureData::addFrame(int x, int y, int w, int h) { m_frames.push_back({x, y, w, h}); }

void MetaTextureData::addAnimation(const TexturePacker::TextureInfo& info)
{
    // The new sprite's index is the current count, taken before the push below.
    const int index = static_cast<int>(m_sprites.size());
    // A repeated name is pointed at the newest sprite. The older sprite stays reachable only by
    // its index.
    m_names[info.name] = index;
    const SpriteInfo& previous = m_sprites.back();
    SpriteInfo s;
    // Frames are expected to have been added with addFrame in sprite order. A previous sprite at
    // first 4 with 3 frames puts this one at frame 7.
    s.first = previous.first + previous.count;
    s.count = info.frames;
    s.xo = static_cast<float>(info.xOrigin);
    s.yo = static_cast<float>(info.yOrigin);
    s.width = info.frameWidth;
    s.height = info.frameHeight;
    for (int i = 0; i < info.frames; ++i) {
        // Frames beyond the measured bounds use a trim of 0 on both axes.
        const bool measured = static_cast<std::size_t>(i) < info.bounds.size();
        const int left = measured ? info.bounds[static_cast<std::size_t>(i)][0] : 0;
        const int top = measured ? info.bounds[static_cast<std::size_t>(i)][1] : 0;
        // The per-frame origin is the sheet origin, plus the margin, minus the trimmed left edge.
        // For example, margin 1, xOrigin 16 and left 3 give 14.
        s.xoF.push_back(static_cast<float>(info.margin + info.xOrigin - left));
        s.yoF.push_back(static_cast<float>(info.margin + info.yOrigin - top));
    }
    m_sprites.push_back(std::move(s));
}

void MetaTextureData::checkSpriteBasic(int sprite) const
{
    if (sprite < 0 || sprite >= static_cast<int>(m_sprites.size()))
        throw std::runtime_error("Sprite " + std::to_string(sprite) + " doesn't exists.");
}

void MetaTextureData::checkSprite(int sprite) const
{
    checkSpriteBasic(sprite);
    // Sprite 0, and any sprite built with zero frames, stops here. This keeps frame indexing and
    // the modulo by the count from running on them.
    if (m_sprites[static_cast<std::size_t>(sprite)].count == 0)
        throw std::runtime_error("Sprite " + std::to_string(sprite) + " have no frames.");
}

void MetaTextureData::checkFrame(int sprite, int frame) const
{
    checkSprite(sprite);
    if (frame < 0 || frame >= m_sprites[static_cast<std::size_t>(sprite)].count)
        throw std::runtime_error("Sprite " + std::to_string(sprite) + " has no frame " + std::to_string(frame) + ".");
}

int MetaTextureData::frames(int sprite) const
{
    // Only the basic check runs here, so a frameless sprite reports 0 rather than throwing.
    checkSpriteBasic(sprite);
    return m_sprites[static_cast<std::size_t>(sprite)].count;
}

float MetaTextureData::getWidth(int sprite) const
{
    checkSpriteBasic(sprite);
    return static_cast<float>(m_sprites[static_cast<std::size_t>(sprite)].width);
}

float MetaTextureData::getHeight(int sprite) const
{
    checkSpriteBasic(sprite);
    return static_cast<float>(m_sprites[static_cast<std::size_t>(sprite)].height);
}

float MetaTextureData::getXOffset(int sprite) const
{
    checkSpriteBasic(sprite);
    return m_sprites[static_cast<std::size_t>(sprite)].xo;
}

float MetaTextureData::getYOffset(int sprite) const
{
    checkSpriteBasic(sprite);
    return m_sprites[static_cast<std::size_t>(sprite)].yo;
}

void MetaTextureData::setXOffset(int sprite, float x)
{
    checkSpriteBasic(sprite);
    SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    const int d = static_cast<int>(s.xo - x);
    s.xo = x;
    for (float& v : s.xoF)
        v += static_cast<float>(d);
}

void MetaTextureData::setYOffset(int sprite, float y)
{
    checkSpriteBasic(sprite);
    SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    const int d = static_cast<int>(s.yo - y);
    s.yo = y;
    for (float& v : s.yoF)
        v += static_cast<float>(d);
}

void MetaTextureData::setOffset(int sprite, float x, float y)
{
    // X is applied before Y. Both validate the sprite, so a bad index throws before anything
    // changes.
    setXOffset(sprite, x);
    setYOffset(sprite, y);
}

void MetaTextureData::getTexCoords(int sprite, int frame, float* out) const
{
    checkFrame(sprite, frame);
    const SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    // Frame numbers are local to the sprite and are offset by its first global frame.
    const FrameRect& f = m_frames[static_cast<std::size_t>(s.first + frame)];
    // Pixel rectangles are divided by the atlas size. For example, x 32 and w 32 in a
    // 256-pixel-wide atlas give u1 0.125 and u2 0.25.
    out[0] = static_cast<float>(f.x) / m_width;
    out[1] = static_cast<float>(f.y) / m_height;
    out[2] = static_cast<float>(f.x + f.w) / m_width;
    out[3] = static_cast<float>(f.y + f.h) / m_height;
}

void MetaTextureData::getPartialTexCoords(
    int sprite, int frame, int left, int top, int width, int height, float* out) const
{
    checkFrame(sprite, frame);
    const SpriteInfo& s = m_sprites[static_cast<std::size_t>(sprite)];
    const FrameRect& f = m_frames[static_cast<std::size_t>(s.first + frame)];
    // left, top, width and height are pixels relative to the frame's top-left corner. With the
    // frame above, left 4 and width 8 give u from 36/256 to 44/256.
    out[0] = static_cast<float>(f.x + left) / m_width;
    out[1] = static_cast<float>(f.y + top) / m_height;
    out[2] = static_cast<float>(f.x + left + width) / m_width;
    out[3] = static_cast<float>(f.y + top + height) / m_height;
}

const MetaTextureData::FrameRect& MetaTextureData::wrappedFrame(const SpriteInfo& s, unsigned frame, unsigned& i) const
{
    // The count must be non-zero, which checkSprite guarantees. For example, frame 7 of a 3-frame
    // sprite gives i = 1.
    i = frame % static_cast<unsigned>(s.count);
    return m_frames[static_cast<std::size_t>(s.first) + i];
}

int MetaTextureData::spriteIndex(const std::string& name) const
{
    const auto it = m_names.find(name);
    // Returns -1 for an unknown name, and every check method throws on -1.
    return it == m_names.end() ? -1 : it->second;
}

bool MetaTextureData::spriteExists(const std::string& name) const { return m_names.count(name) != 0; }

bool MetaTextureData::save(StreamData& out) const
{
    // The field order here must match loadFromMemory exactly: magic, atlas size, names, sprites,
    // then frames.
    out.write(magic, 1, sizeof magic);
    out << m_width << m_height;
    out << static_cast<std::uint32_t>(m_names.size());
    // The map writes names in sorted order, not sprite order; the index saved with each name keeps
    // the link.
    for (const auto& [name, index] : m_names)
        out << name << index;
    // The placeholder sprite 0 is written too, so the saved name indices still match after reading
    // back.
    out << static_cast<std::uint32_t>(m_sprites.size());
    for (const SpriteInfo& s : m_sprites) {
        out << s.first << s.count << s.xo << s.yo << s.width << s.height;
        out << s.xoF << s.yoF;
    }
    out << static_cast<std::uint32_t>(m_frames.size());
    for (const FrameRect& f : m_frames)
        out << f.x << f.y << f.w << f.h;
    // The stream's own success is not checked, so this returns true whenever it returns.
    return true;
}

bool MetaTextureData::save(const std::string& path) const
{
    StreamData out;
    // The whole description is built in memory before the file is written.
    save(out);
    return out.save(path);
}

bool MetaTextureData::loadFromMemory(const StreamData& data)
{
    StreamReader in(data);

    char head[8] = {};
    // Anything shorter than eight bytes, or with different leading bytes, is refused before any
    // count is read.
    if (in.read(head, 1, sizeof head) != sizeof head || std::memcmp(head, magic, sizeof magic) != 0)
        return false;

    float width = 0, height = 0;
    if (!readValue(in, width) || !readValue(in, height))
        return false;

    // Everything is read into locals first: a refused file changes nothing.
    std::map<std::string, int> names;
    std::uint32_t nameCount = 0;
    if (!readValue(in, nameCount))
        return false;
    // A name count larger than the data fails at the first read past the end, rather than looping
    // over missing entries.
    for (std::uint32_t n = 0; n < nameCount; ++n) {
        std::string name;
        int index = 0;
        if (!readValue(in, name) || !readValue(in, index))
            return false;
        names[std::move(name)] = index;
    }

    std::vector<SpriteInfo> sprites;
    std::uint32_t spriteCount = 0;
    // A sprite takes at least 32 bytes.
    if (!readValue(in, spriteCount) || spriteCount > in.remaining() / 32)
        return false;
    // With 100 bytes left, at most 3 sprites pass the bound above, so this resize stays
    // proportional to the data.
    sprites.resize(spriteCount);
    for (SpriteInfo& s : sprites) {
        if (!readValue(in, s.first) || !readValue(in, s.count) || !readValue(in, s.xo) || !readValue(in, s.yo) ||
            !readValue(in, s.width) || !readValue(in, s.height) || !readFloats(in, s.xoF) || !readFloats(in, s.yoF))
            return false;
    }

    std::vector<FrameRect> frames;
    std::uint32_t frameCount = 0;
    // Each frame is four ints, 16 bytes, so 40 bytes left admit at most 2 frames.
    if (!readValue(in, frameCount) || frameCount > in.remaining() / 16)
        return false;
    frames.resize(frameCount);
    for (FrameRect& f : frames)
        if (!readValue(in, f.x) || !readValue(in, f.y) || !readValue(in, f.w) || !readValue(in, f.h))
            return false;

    // Cross checks: what drawing indexes must lie inside the lists.
    for (const SpriteInfo& s : sprites) {
        // The sum is formed in 64 bits so a huge first plus count cannot wrap past the check.
        // first + count may equal the frame count exactly, as the last sprite's does.
        if (s.first < 0 || s.count < 0 || static_cast<std::int64_t>(s.first) + s.count > frameCount)
            return false;
        // Both per-frame origin lists must have one entry per frame, because they are indexed by
        // frame number.
        if (s.xoF.size() != static_cast<std::size_t>(s.count) || s.yoF.size() != static_cast<std::size_t>(s.count))
            return false;
    }
    // Every name must reach an existing sprite, and the placeholder counts as one.
    for (const auto& [name, index] : names)
        if (index < 0 || static_cast<std::uint32_t>(index) >= spriteCount)
            return false;

    // Only now, with every check passed, is the object changed.
    m_width = width;
    m_height = height;
    m_names = std::move(names);
    m_sprites = std::move(sprites);
    m_frames = std::move(frames);
    return true;
}

bool MetaTextureData::load(const std::string& path)
{
    StreamData data;
    // Whether the file was read is judged only by the byte checks in loadFromMemory.
    data.load(path);
    return loadFromMemory(data);
}

} // namespace amb
