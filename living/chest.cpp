// Chests: the fill from the ChestDrop lists, the paid opening, the opening animation and the
// spill of the contents at its end.
#include "living/chest.h"

#include "assets_api/chestDropDefinition.h"
#include "assets_api/soundDefinition.h"
#include "assets_api/staticContainer.h"
#include "core/random.h"
#include "common/playerSkills.h"
#include "living/droppedItem.h"
#include "scene/instanceCreate.h"
#include "sound/sound.h"
#include "sprite/sprites.h"
#include "terra/minimalStandard.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Loot rolls that find nothing give up after this many draws (a table of non-numbers).
constexpr int maxFillDraws = 1000000;

// Concatenates the drops of every resolved chest-drop list. An entry listed twice counts twice in
// the draws.
std::vector<DropEntry> lootTable(const DecorationDefinition& d)
{
    std::vector<DropEntry> entries;
    for (const AssetId& id : d.chestDrops) {
        // A name that did not resolve adds nothing.
        const ChestDropDefinition* list =
            id.category == AssetCategory::ChestDrop ? StaticContainer<ChestDropDefinition>::find(id.index) : nullptr;
        if (list != nullptr)
            entries.insert(entries.end(), list->drops.begin(), list->drops.end());
    }
    return entries;
}

} // namespace

Chest::Chest(float x, float y, unsigned definition) : Decoration(x, y, definition, false, false)
{
    // A new chest starts opened, showing its last frame and holding nothing.
    m_animation = lastFrame();
}

// frames is treated as at least 1, so the last frame index is never negative. Example: 4 frames
// give 3.
float Chest::lastFrame() const { return std::max(1.f, def().frames) - 1.f; }

bool Chest::use(int mode) { return mode == 2 ? fill() : open(); }

// Closes and locks the chest, then rolls 5 to 7 accepted draws into its inventory. A chest with no
// entries, or with weights that sum to zero or to NaN, stays empty and returns false.
bool Chest::fill()
{
    lockTiles();
    m_opened = false;
    m_animation = 0;
    std::vector<DropEntry> entries = lootTable(def());
    float total = 0;
    for (const DropEntry& e : entries)
        total += e.chance;
    if (entries.empty() || !(total > 0))
        return false;
    // After this the weights are shares of 1. Example: weights 3 and 1 become 0.75 and 0.25.
    for (DropEntry& e : entries)
        e.chance /= total;
    int wanted = 5 + amb::rand() % 3;
    const int count = static_cast<int>(entries.size());
    for (int draw = 0; wanted > 0 && draw < maxFillDraws; ++draw) {
        // Each draw picks an entry uniformly and accepts it with its share as the chance, so
        // rejected draws are retried.
        const DropEntry& e = entries[static_cast<std::size_t>(amb::rand() % count)];
        const float u = static_cast<float>(amb::rand()) / 32767.f;
        if (!(u < e.chance))
            continue;
        int units = e.minimum;
        // The maximum is exclusive: minimum 2 and maximum 5 give 2 to 4 units. Equal bounds give
        // exactly the minimum.
        if (e.minimum < e.maximum)
            units += amb::rand() % (e.maximum - e.minimum);
        if (units > 0 && !e.item.isVoid())
            m_inventory.add(ItemSlot(e.item, units));
        // An accepted entry counts toward the wanted number even when it adds no items.
        --wanted;
    }
    return true;
}

bool Chest::open()
{
    const DecorationDefinition& d = def();
    if (m_opened || playerSouls < d.chestPrice)
        return false;
    playerSouls -= d.chestPrice;
    m_opened = true;
    // A closed chest is on frame 0, and step animates only while the frame is below the last.
    m_animation = 0.001f;
    const SoundDefinition* sound = d.chestSound.category == AssetCategory::Sound
        ? StaticContainer<SoundDefinition>::find(d.chestSound.index)
        : nullptr;
    if (sound != nullptr && sound->sound) {
        // The sound is placed at (x, 0, y), which matches how the listener maps game y to z.
        sound->sound->play(true, 1);
        sound->sound->setPosition(position.x, 0, position.y);
        sound->sound->setMinDistance(400);
        sound->sound->setAttenuation(10);
    }
    // A plain footprint again: the block under it can be dug.
    markFootprint(2);
    return true;
}

void Chest::step(float dt)
{
    const float last = lastFrame();
    if (!m_opened || m_animation >= last)
        return;
    // Advances 0.2 frames per frame unit. Example: a last frame of 3 is reached after 15 units.
    // The clamp makes spill run once.
    m_animation += 0.2f * dt;
    if (m_animation >= last) {
        m_animation = last;
        spill();
    }
}

void Chest::spill()
{
    // Seed 1: every chest spills alike.
    MinimalStandard generator;
    // Each non-empty slot becomes one dropped item at x + 12, thrown upward at -2. The slot is
    // then cleared, so the chest becomes removable.
    for (unsigned i = 0; i < m_inventory.size(); ++i) {
        ItemSlot& slot = m_inventory.slot(static_cast<int>(i));
        if (slot.isEmpty())
            continue;
        const double g = generator.next();
        // g lies in 1 to 2^31 - 2, so (g - 1) / 2^31 is in [0, 1) and vx falls in [-2, 2).
        const auto vx = static_cast<float>(-2.0 + 4.0 * (g - 1.0) / 2147483648.0);
        amb::instanceCreate<DroppedItem>(position.x + 12, position.y, slot, vx, -2.f);
        slot.clear();
    }
}

void Chest::setInventory(const Inventory& inventory)
{
    m_inventory = inventory;
    m_opened = false;
    m_animation = 0;
}

// The fractional animation value is truncated to a whole frame.
void Chest::draw() const { amb::drawSprite(def().sprite, static_cast<unsigned>(m_animation), position.x, position.y); }
