// Loading of the interface fonts from "assets/ui".
#include "common/guiFonts.h"

#include "common/programWide.h"
#include "image/image.h"

namespace {

// Each font is read from its own glyph-grid picture and drawn with a gap of one unit between
// characters.
amb::Font gridFont(const char* picture)
{
    amb::Font font(amb::Image(picture), 0, 255);
    font.setCharSeparation(1);
    return font;
}

} // namespace

GuiFonts::GuiFonts() : m_small(gridFont("assets/ui/fontSmall.png")), m_regular(gridFont("assets/ui/font.png")) {}

// The first call builds both fonts; after release, the next call loads them again from their
// pictures.
GuiFonts& GuiFonts::instance() { return ProgramWide<GuiFonts>::instance(); }
void GuiFonts::release() { ProgramWide<GuiFonts>::release(); }
