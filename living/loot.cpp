// Loot rolls and soul bursts.
#include "living/loot.h"

#include "core/random.h"
#include "living/droppedItem.h"
#include "living/soul.h"
#include "math/mathFunctions.h"
#include "scene/instanceCreate.h"

namespace {
// Past this amount the orbs share the value instead of one orb per soul.
constexpr std::int32_t maxOrbs = 50;
constexpr float orbSpeed = 4.0f;

// min, or min + rand() % (max - min).
std::int32_t rollCount(std::int32_t minimum, std::int32_t maximum)
{
    // Equal bounds skip the modulo, which would divide by zero; otherwise min 2, max 5 gives 2, 3
    // or 4.
    if (minimum == maximum)
        return minimum;
    return minimum + amb::rand() % (maximum - minimum);
}
} // namespace

void spawnDroppedItem(float x, float y, AssetId item, std::int32_t count, float vx, float vy)
{
    if (count <= 0)
        return;
    amb::instanceCreate<DroppedItem>(x, y, ItemSlot(item, count), vx, vy);
}

void dropLootEntry(float x, float y, const DropEntry& entry, float vx, float vy)
{
    // The chance is a fraction: 0.25 becomes 25 and passes when the draw from 0 to 99 is 25 or
    // less, so 26 draws out of 100.
    if (!(entry.chance * 100.0f >= static_cast<float>(amb::rand() % 100)))
        return;
    spawnDroppedItem(x, y, entry.item, rollCount(entry.minimum, entry.maximum), vx, vy);
}

void dropLoot(float x, float y, const std::vector<DropEntry>& drops)
{
    for (const DropEntry& entry : drops)
        dropLootEntry(x, y, entry, 0, 0);
}

void spawnSoul(float x, float y, std::int32_t amount) { amb::instanceCreate<Soul>(x, y, amount); }

void spawnSouls(float x, float y, std::int32_t amount)
{
    if (amount <= 0)
        return;
    if (amount <= 2) {
        spawnSoul(x, y, amount);
        return;
    }
    // For 123 souls: 50 orbs, each worth 2, and the first 23 get one more, so 23 × 3 + 27 × 2 =
    // 123.
    const std::int32_t orbs = amount <= maxOrbs ? amount : maxOrbs;
    const std::int32_t worth = amount <= maxOrbs ? 1 : amount / maxOrbs;
    const std::int32_t richer = amount <= maxOrbs ? 0 : amount % maxOrbs;
    // Orbs are spread evenly around the ring: 50 orbs sit 7.2 degrees apart, 3 orbs 120 degrees
    // apart.
    const float spacing = 360.0f / static_cast<float>(orbs);
    for (std::int32_t i = 0; i < orbs; ++i) {
        const float direction = static_cast<float>(i) * spacing;
        amb::instanceCreate<Soul>(
            x, y, worth + (i < richer ? 1 : 0), amb::lendirx(orbSpeed, direction), amb::lendiry(orbSpeed, direction));
    }
}

void spawnSoulsRange(float x, float y, std::int32_t minimum, std::int32_t maximum)
{
    spawnSouls(x, y, rollCount(minimum, maximum));
}
