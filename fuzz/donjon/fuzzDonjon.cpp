// Feeds arbitrary layout pictures to the room reader: bytes become pixels of
// the colours that mean something (markers, walls, openings), the picture
// serves as entrances, exits and halls, and a few layouts are grown and drawn.
#include "donjon/generation/donjonLayout.h"

#include "core/random.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

const std::uint32_t palette[8] = {donjon_colors::plainWall, donjon_colors::frameMarker, donjon_colors::endMarker,
    donjon_colors::wallOnly, donjon_colors::fullBlock, donjon_colors::word(200, 160, 80),
    donjon_colors::word(90, 90, 200), donjon_colors::word(5, 0, 7)};

// Messages about unusable pictures are expected; keep them off the output.
const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int w = 1 + data[0] % 64, h = 1 + data[1] % 64;
    amb::Image layoutPicture(w, h);
    for (int i = 0; i < w * h; ++i)
        layoutPicture.setpixel(i % w, i / w, palette[2 + static_cast<std::size_t>(i) < size ? data[2 + i] % 8 : 0]);
    const amb::Image blank(w, h);
    const DonjonRoomPictures pictures{
        layoutPicture, blank, blank, blank, "layout.png", "tiles.png", "objects.png", "spawns.png"};

    DonjonLayout layout;
    layout.addRoomTemplates(pictures, DonjonRoomTemplate::entrance, 0);
    layout.addRoomTemplates(pictures, DonjonRoomTemplate::exit, 0);
    layout.addRoomTemplates(pictures, DonjonRoomTemplate::middle, 0);
    layout.addRoomTemplates(pictures, DonjonRoomTemplate::middle, 1);
    layout.setBounds(0, 8, 96, 96);
    amb::srand(static_cast<std::uint32_t>(size));
    for (const int target : {1, 4, 12}) {
        layout.generate(target, 3);
        const amb::Image drawn = layout.renderImage();
        const std::vector<amb::Rect> rects = layout.rects();
        if (drawn.width() != static_cast<int>(rects.front().width()))
            __builtin_trap();
    }
    static_cast<void>(quiet);
    return 0;
}
