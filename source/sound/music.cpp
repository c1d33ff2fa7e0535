// Music files: picks the decoder by magic and keeps the previous one when a
// file cannot be opened.
#include "sound/music.h"

#include "sound/vorbis.h"
#include "sound/wave.h"

#include <cstdio>
#include <cstring>

namespace amb {

Music::Music() = default;

Music::Music(std::string const& file) { load(file); }

// The stream is stopped before the generator pointer is cleared and the decoder freed, so the
// stream never reads a freed generator.
Music::~Music()
{
    stop();
    m_generator = nullptr;
    m_owned.reset();
}

// A file that cannot be opened returns false, leaving the previous decoder and generator in place.
bool Music::load(std::string const& file)
{
    stop();
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        std::printf("Error: unable to open %s\n", file.c_str());
        return false;
    }
    char magic[4] = {0, 0, 0, 0};
    const std::size_t got = std::fread(magic, 1, 4, f);
    std::fclose(f);
    if (got == 4 && std::memcmp(magic, "RIFF", 4) == 0) {
        // The generator is cleared before the old decoder is replaced and destroyed, so it never
        // points at freed memory.
        m_generator = nullptr;
        m_owned = std::make_unique<Wave>(file);
    } else if (got == 4 && std::memcmp(magic, "OggS", 4) == 0) {
        m_generator = nullptr;
        m_owned = std::make_unique<Vorbis>(file);
    }
    if (m_owned) {
        m_generator = m_owned.get();
        return true;
    }
    std::printf("Error: %s file format is not supported...", file.c_str());
    return false;
}

} // namespace amb
