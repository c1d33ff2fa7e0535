// A projectile sprite drawn rotated.
#include "living/bulletRender.h"

#include "sprite/sprites.h"

BulletRenderSprite::BulletRenderSprite(const std::string& sprite)
{
    // Made current first so that the index belongs to this atlas.
    amb::metatextureUse("bullets");
    m_sprite = amb::spriteIndex(sprite);
}

void BulletRenderSprite::render(float x, float y, float angle) const
{
    if (m_sprite < 0)
        return;
    // Selected again, because other drawing may have switched the current atlas since the lookup.
    amb::metatextureUse("bullets");
    amb::drawSpriteExt(m_sprite, 0, x, y, 1, 1, angle);
}
