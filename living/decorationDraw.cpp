// Drawing a decoration from the current "decoration" atlas: torches pick their variant from the
// blocks they lean on, everything else is placed by its sprite offset and flips.
#include "living/decoration.h"

#include "sprite/sprites.h"
#include "terra/slopeShape.h"
#include "terra/world.h"

namespace {

// A neighbour holds a torch when it is a solid block whose named edge is full.
bool holds(int column, int row, bool (*edgeFull)(int))
{
    const terra::Tile& t = terra::World::instance->tileAt(column, row);
    return t.frontId > 4 && edgeFull(t.frontShape);
}

// first + F mod count; a pair without frames shows its first one.
unsigned variant(int first, int count, int f) { return static_cast<unsigned>(count > 0 ? first + f % count : first); }

} // namespace

Decoration::TorchPose Decoration::torchPose() const
{
    const auto& t = def().torchValues;
    const int f = frameIndex(), c = column(), r = row();
    if (holds(c, r + 1, terra::shapeFullTop))
        return {variant(t[0], t[1], f), false};
    if (holds(c - 1, r, terra::shapeFullRight) || holds(c - 1, r + 1, terra::shapeFullTop))
        return {variant(t[2], t[3], f), false};
    if (holds(c + 1, r, terra::shapeFullLeft) || holds(c + 1, r + 1, terra::shapeFullTop))
        return {variant(t[2], t[3], f), true};
    return {variant(t[4], t[5], f), false};
}

void Decoration::draw() const
{
    const DecorationDefinition& d = def();
    if (d.torch) {
        const TorchPose pose = torchPose();
        const double px = position.x + static_cast<float>(d.offsetX);
        const double py = position.y + static_cast<float>(d.offsetY);
        if (pose.mirrored)
            amb::drawSpriteReversed(d.sprite, pose.frame, px, py, true, false);
        else
            amb::drawSprite(d.sprite, pose.frame, px, py);
        return;
    }
    const int f = frameIndex();
    const int dx = m_flipX ? -d.offsetX : d.offsetX + 16 * (d.width - d.spriteWidth);
    const int dy = m_flipY ? -d.offsetY : d.offsetY + 16 * (d.height - d.spriteHeight);
    const double x = position.x + static_cast<float>(dx), y = position.y + static_cast<float>(dy);
    if (m_flipX || m_flipY)
        amb::drawSpriteReversed(d.sprite, static_cast<unsigned>(f), x, y, m_flipX != 0, m_flipY != 0);
    else
        amb::drawSprite(d.sprite, static_cast<unsigned>(f), x, y);
}
