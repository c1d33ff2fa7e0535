// Seeds in flight: the arc, the landing on the plant's soil and the picture.
#include "living/seedHarvest.h"

#include "assets_api/decorationDefinition.h"
#include "assets_api/dropDefinition.h"
#include "assets_api/staticContainer.h"
#include "core/random.h"
#include "common/objectType.h"
#include "graphics/texture.h"
#include "living/worldEditing.h"
#include "terra/world.h"

#include <algorithm>
#include <memory>

namespace {

// The texture lives in a function-local static, created on the first draw and reset by
// releaseTexture.
std::unique_ptr<amb::Texture>& seedTexture()
{
    static std::unique_ptr<amb::Texture> texture;
    return texture;
}

} // namespace

SeedHarvest::SeedHarvest(float x, float y, unsigned seedDrop, bool toTheLeft)
    : amb::Object(x, y, ObjectType::SeedHarvest, nullptr), m_seed(seedDrop)
{
    // A draw of 0 gives speeds of 0.7 across and 1.2 up, and a draw of 32767 gives 2.0 and 2.2. vy
    // is negative because step adds gravity to it, so negative means upward.
    vx = 0.7f + 1.3f * static_cast<float>(amb::rand()) / 32767.f;
    vy = -(1.2f + static_cast<float>(amb::rand()) / 32767.f);
    if (toTheLeft)
        vx = -vx;
}

bool SeedHarvest::plant(unsigned& decoration, unsigned& soil) const
{
    const DropDefinition* drop = StaticContainer<DropDefinition>::find(m_seed);
    // Only a drop whose seed is a growing Decoration with a Block soil can be planted.
    if (drop == nullptr || drop->seed.category != AssetCategory::Decoration)
        return false;
    const DecorationDefinition* d = StaticContainer<DecorationDefinition>::find(drop->seed.index);
    if (d == nullptr || !d->grow || d->soil.category != AssetCategory::Block)
        return false;
    decoration = drop->seed.index;
    soil = d->soil.index;
    return true;
}

void SeedHarvest::step(float)
{
    // Gravity adds 0.1 per step, up to a fall speed of 3; the frame factor is not used.
    vy = std::min(vy + 0.1f, 3.f);
    position.x += vx;
    position.y += vy;
    terra::World& world = *terra::World::instance;
    const int id = world
                       .tileAt(static_cast<int>(position.x / terra::World::tileSize),
                           static_cast<int>(position.y / terra::World::tileSize))
                       .frontId;
    unsigned decoration = 0, soil = 0;
    // The seed lands only when the front tile at its position is exactly the plant's soil block.
    // The plant is placed 8 pixels above, shifted by the decoration's anchor.
    if (id >= 6 && plant(decoration, soil) && static_cast<unsigned>(id) == soil) {
        const auto [dx, dy] = decorationAnchorOffset(decoration, false);
        placeDecoration(world, position.x + static_cast<float>(16 * dx), position.y + static_cast<float>(16 * dy) - 8,
            decoration, false, false);
        instanceDestroy();
        return;
    }
    // Without landing, the seed is removed after 101 steps.
    age += 1;
    if (age > 100)
        instanceDestroy();
}

void SeedHarvest::draw() const
{
    std::unique_ptr<amb::Texture>& texture = seedTexture();
    if (!texture)
        texture = std::make_unique<amb::Texture>("assets/seed.png", false);
    texture->draw(position.x, position.y);
}

void SeedHarvest::releaseTexture() { seedTexture().reset(); }
