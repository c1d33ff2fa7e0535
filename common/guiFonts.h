// The interface's two bitmap fonts, cut from glyph-grid pictures and shared by the text field,
// the spell editor and the message log.
#pragma once

#include "graphics/font.h"

class GuiFonts {
public:
    GuiFonts();
    GuiFonts(const GuiFonts&) = delete;
    GuiFonts& operator=(const GuiFonts&) = delete;

    // Built on the first call (the GL context must be current); released by the program's
    // shut-down while the context still exists.
    static GuiFonts& instance();
    static void release();

    const amb::Font& small() const { return m_small; }
    const amb::Font& regular() const { return m_regular; }

private:
    amb::Font m_small;
    amb::Font m_regular;
};
