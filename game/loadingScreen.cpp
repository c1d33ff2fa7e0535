// Packs the two loading sheets into one atlas (cropped to their opaque bounds) with each frame's
// origin at its centre, and draws the current frame of both.
#include "game/loadingScreen.h"

#include "sprite/texturePacker.h"
#include "window/view.h"

LoadingScreen::LoadingScreen(const amb::View& view) : m_view(&view)
{
    amb::TexturePacker packer;
    packer.setCrop(true);
    packer << std::string("assets/ui/loading_19.png") << std::string("assets/ui/loading_monsters_19.png");
    packer.build(2048);
    m_atlas.create(packer);
    m_loading = m_atlas.spriteIndex("loading");
    m_monsters = m_atlas.spriteIndex("loading_monsters");
    // The atlas counts origins the other way round: minus half the frame centres it on the point.
    for (int sprite : {m_loading, m_monsters})
        if (sprite >= 0)
            m_atlas.setOffset(sprite, static_cast<float>(static_cast<int>(m_atlas.getWidth(sprite)) / -2),
                static_cast<float>(static_cast<int>(m_atlas.getHeight(sprite)) / -2));
}

void LoadingScreen::draw() const
{
    unsigned frame = static_cast<unsigned>(static_cast<int>(phase));
    float x = m_view->width() / 2.f;
    float y = m_view->height() / 2.f;
    if (m_loading >= 0)
        m_atlas.draw(m_loading, frame, x, y);
    if (m_monsters >= 0)
        m_atlas.draw(m_monsters, frame, x, y + 80.f);
}
