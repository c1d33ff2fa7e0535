// Ground magma and where the generators raise things on a tile.
#include "magic/groundMagma.h"

#include "common/objectType.h"
#include "scene/instanceCreate.h"
#include "sprite/sprites.h"

namespace {

const amb::Rect magmaBox(-16, -16, 24, 0);

// Height of the surface above the tile's bottom edge, for the slope shapes that are not full.
float surfaceHeight(terra::SlopeShape shape)
{
    switch (shape) {
    case 3:
    case 6:
        return 4;
    case 4:
    case 5:
        return 9;
    case 21:
    case 22:
        return 6;
    default:
        return 0;
    }
}

} // namespace

GroundMagma::GroundMagma(float x, float y) : amb::Object(x, y, ObjectType::GroundMagma, &magmaBox) {}

DamageRecord GroundMagma::damage() const { return DamageRecord(10, 0, 0, 0, 0, 0); }

void GroundMagma::step(float dt)
{
    m_frame += frameRate * dt;
    if (m_frame >= frameCount) {
        instanceDestroy();
        return;
    }
    place(position.x, position.y, 0.f, 0.f, mask, 1u);
    fire(true);
}

void GroundMagma::draw() const
{
    amb::metatextureUse("effects");
    amb::drawSprite("magma", static_cast<unsigned>(m_frame), position.x + 8, position.y);
}

void SpikeGenerator::spawnAtTile(int column, int row, terra::SlopeShape shape)
{
    const float x = static_cast<float>(column * 16);
    if (shape == terra::fullSquareShape)
        spawn(x, static_cast<float>(row * 16));
    else
        spawn(x, static_cast<float>((row + 1) * 16) - surfaceHeight(shape));
}

void MagmaGenerator::spawn(float x, float y) { amb::instanceCreate<GroundMagma>(x, y); }
