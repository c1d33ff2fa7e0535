// The colours of the day read from a small picture with one column per hour: the open sky, the
// tint of the landscapes and the night's brightness, each wrapping from hour 23 back to hour 0.
#pragma once

#include "color/colorRamp.h"

#include <string>

class SkyColorRamps {
public:
    // Columns 0 to 23 are the hours; rows 3, 4 and 6 hold the three ramps.
    static constexpr int hours = 24;
    static constexpr int skyRow = 3;
    static constexpr int tintRow = 4;
    static constexpr int nightRow = 6;

    // "assets/sky/" + name.
    bool load(const std::string& name);
    // A picture that is missing or smaller than 24 by 7 is reported and the ramps stay as they were.
    bool loadFile(const std::string& path);

    const amb::ColorRamp& sky() const { return m_sky; }
    const amb::ColorRamp& tint() const { return m_tint; }
    const amb::ColorRamp& night() const { return m_night; }

private:
    amb::ColorRamp m_sky;
    amb::ColorRamp m_tint;
    amb::ColorRamp m_night;
};
