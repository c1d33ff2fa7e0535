// Reading the day's colour ramps from their picture.
#include "ambience/skyColorRamps.h"

#include "image/image.h"

#include <cstdio>

bool SkyColorRamps::load(const std::string& name) { return loadFile("assets/sky/" + name); }

bool SkyColorRamps::loadFile(const std::string& path)
{
    const amb::Image picture(path);
    // Row 6 must exist, so the picture needs a height of at least 7.
    if (picture.width() < hours || picture.height() <= nightRow) {
        std::printf("Cannot read the sky colours from %s: a picture of at least %d by %d pixels is needed\n",
            path.c_str(), hours, nightRow + 1);
        return false;
    }
    // Clearing happens only after the size check, so a failed load keeps the old ramps.
    m_sky.clear();
    m_tint.clear();
    m_night.clear();
    auto addColumn = [&](float position, int column) {
        // Column h sits at position h / 24: hour 6 is at 0.25.
        m_sky.add(position, amb::Color(static_cast<int>(picture.getpixelRgb(column, skyRow))));
        m_tint.add(position, amb::Color(static_cast<int>(picture.getpixelRgb(column, tintRow))));
        m_night.add(position, amb::Color(static_cast<int>(picture.getpixelRgb(column, nightRow))));
    };
    for (int h = 0; h < hours; ++h)
        addColumn(static_cast<float>(h) / hours, h);
    // Hour 0 again at the end, so the day wraps without a jump.
    addColumn(1.f, 0);
    return true;
}
