// The player's hands over the item bar, pick-up routing, eating, the torch, the bar selection
// keys and wheel, and building with a brush or a decoration.
#include "living/playerAction.h"

#include "common/gameSoundBank.h"
#include "assets_api/blockDefinition.h"
#include "assets_api/decorationDefinition.h"
#include "assets_api/dropDefinition.h"
#include "assets_api/edibleDefinition.h"
#include "assets_api/staticContainer.h"
#include "assets_api/swordDefinition.h"
#include "assets_api/tossingDefinition.h"
#include "common/playerSkills.h"
#include "living/itemsBarSelection.h"
#include "living/inventory.h"
#include "living/worldEditing.h"
#include "terra/brushPattern.h"
#include "terra/render/terrainRenderer.h"
#include "terra/world.h"
#include "window/input.h"

namespace {

constexpr int keyZ = 90;
// The number of brush patterns the brush number wraps around.
constexpr std::size_t brushCount = 13;

// The brush pattern (brush mod 13) turned rotation quarter turns.
terra::BrushPattern turnedBrush(int brush, int rotation)
{
    // The table is built before it is read. The double modulo keeps a negative brush in range, so
    // -1 picks pattern 12, and the final modulo guards a table shorter than 13.
    terra::buildBrushPatterns();
    const std::size_t n = terra::brushPatterns.size();
    terra::BrushPattern pattern =
        terra::brushPatterns[static_cast<std::size_t>(
                                 ((brush % static_cast<int>(brushCount)) + static_cast<int>(brushCount)) %
                                 static_cast<int>(brushCount)) %
            n];
    pattern.rotate(rotation);
    return pattern;
}

} // namespace

PlayerAction::PlayerAction(ItemsBarSelection* bar, Inventory* backpack, Inventory* equipment, int selected)
    : m_bar(bar), m_backpack(backpack), m_equipment(equipment), m_selected(selected)
{
}

Inventory& PlayerAction::barInventory() const { return *m_bar->inventory(); }

const ItemSlot& PlayerAction::handSlotOf(int hand) const
{
    // Any non-zero hand reads the selected place, which sits one slot after the primary hand:
    // place 0 is bar slot 1 and place 9 is slot 10.
    return barInventory().slot(hand != 0 ? m_selected + 1 : primarySlot);
}

void PlayerAction::updateSelection(float)
{
    for (int i = 0; i < placeCount; ++i) {
        // '1' to '9' select places 0 to 8, '0' place 9; the selected place's key swaps it.
        const int key = i < 9 ? '1' + i : '0';
        if (!amb::keyPressed(key))
            continue;
        // Pressing the key of the place already selected swaps instead. The early return skips the
        // middle button, Z, the wheel and the bar's copy of the selection this frame.
        if (m_selected == i)
            m_bar->swapSelectedWithPrimary();
        else
            m_selected = i;
        return;
    }
    if (amb::mousePressed(amb::mb_middle))
        m_bar->swapSelectedWithPrimary();
    // The bar is told the selection before the wheel moves it, so a wheel change reaches the bar a
    // frame later.
    m_bar->selected = m_selected;
    if (amb::keyPressed(keyZ))
        m_bar->swapSelectedWithPrimary();
    if (guiHasMouse)
        return;
    // Adding 1000 keeps the left side positive: from place 0, a wheel value of 1 gives 999 % 10 =
    // 9.
    m_selected = (m_selected - amb::mouseWheel() + 1000) % placeCount;
}

int addToBarOrBackpack(Inventory& bar, Inventory& backpack, const ItemSlot& item)
{
    // The bar goes first when it already holds the kind or the backpack does not. The second
    // argument to addUnits is 1 only for a kind new to the bar, and 0 for the backpack.
    const bool barFirst = bar.contains(item.id()) || !backpack.contains(item.id());
    int left = barFirst ? bar.addUnits(item, bar.contains(item.id()) ? 0 : 1) : backpack.addUnits(item, 0);
    if (left == 0)
        return 0;
    ItemSlot rest = item;
    // With 10 units and 3 left over, 7 are taken from the copy, so 3 units with the same id and
    // spell list go to the other inventory.
    rest.take(item.count() - left);
    return barFirst ? backpack.addUnits(rest, 0) : bar.addUnits(rest, 1);
}

int PlayerAction::addItem(const ItemSlot& item) { return addToBarOrBackpack(barInventory(), *m_backpack, item); }

int PlayerAction::actionKind(int hand) const
{
    const ItemSlot& slot = handSlotOf(hand);
    if (slot.isEmpty())
        return ActionNothing;
    // A saved item may name a record that these definitions lack: it then does nothing.
    switch (slot.id().category) {
    case AssetCategory::Block:
        return StaticContainer<BlockDefinition>::find(slot.index()) ? ActionBlock : ActionNothing;
    case AssetCategory::Decoration: {
        const DecorationDefinition* d = StaticContainer<DecorationDefinition>::find(slot.index());
        return d == nullptr ? ActionNothing : d->torch ? ActionTorch : ActionDecoration;
    }
    case AssetCategory::Sword:
        return StaticContainer<SwordDefinition>::find(slot.index()) ? ActionSword : ActionNothing;
    case AssetCategory::Edible:
        return StaticContainer<EdibleDefinition>::find(slot.index()) ? ActionEdible : ActionNothing;
    case AssetCategory::Spell:
        // Spell items need no definition lookup and always act when the hand holds one.
        return ActionSpell;
    case AssetCategory::Drop: {
        const DropDefinition* drop = StaticContainer<DropDefinition>::find(slot.index());
        // A drop acts only when its definition names a seed.
        return drop && drop->seed.category != AssetCategory::Void ? ActionSeeds : ActionNothing;
    }
    case AssetCategory::Tossing:
        return StaticContainer<TossingDefinition>::find(slot.index()) ? ActionTossing : ActionNothing;
    default:
        return ActionNothing;
    }
}

// True whenever the hand's count is non-zero.
bool PlayerAction::hasItem(int hand) const { return handSlotOf(hand).count() != 0; }

bool PlayerAction::consumeOne(int hand)
{
    ItemSlot& slot = handSlot(hand == 1 ? 1 : 0);
    if (slot.isEmpty())
        return false;
    slot.take(1);
    return true;
}

bool PlayerAction::takeEdible(int& index)
{
    // Only the edible place is looked at. The unit is taken and the index written only after the
    // definition is found.
    ItemSlot& slot = barInventory().slot(edibleSlot);
    if (slot.isEmpty() || slot.id().category != AssetCategory::Edible ||
        !StaticContainer<EdibleDefinition>::find(slot.index()))
        return false;
    index = slot.index();
    slot.take(1);
    return true;
}

bool PlayerAction::hasTorch() const { return torchIndex() != -1; }

int PlayerAction::torchIndex() const
{
    const Inventory& bar = barInventory();
    // Every bar slot is scanned, the hand and the edible place included, and the first torch's
    // Decoration index is returned.
    for (unsigned i = 0; i < bar.size(); ++i) {
        const ItemSlot& slot = bar.slot(static_cast<int>(i));
        if (slot.isEmpty() || slot.id().category != AssetCategory::Decoration)
            continue;
        if (const DecorationDefinition* d = StaticContainer<DecorationDefinition>::find(slot.index()); d && d->torch)
            return slot.index();
    }
    return -1;
}

// The index is read as a signed 16-bit value. The decoration and item indexes are the same number.
int PlayerAction::blockIndex(int hand) const { return static_cast<std::int16_t>(handSlotOf(hand).index()); }

int PlayerAction::decorationIndex(int hand) const { return blockIndex(hand); }

int PlayerAction::itemIndex(int hand) const { return blockIndex(hand); }

ItemSlot& PlayerAction::handSlot(int hand) { return const_cast<ItemSlot&>(handSlotOf(hand)); }

const ItemSlot& PlayerAction::equipmentSlot(int i) const { return m_equipment->slot(i); }

bool PlayerAction::placeBlocks(int hand, int x, int y, int brush, int rotation, int block, bool front)
{
    terra::World* world = terra::World::instance;
    if (!hasItem(hand) || !world)
        return false;
    const terra::BrushPattern pattern = turnedBrush(brush, rotation);
    const int w = pattern.width;
    if (w < 1)
        return false;
    const int h = pattern.height();
    bool placed = false;
    // Cells are stored row by row (c + r × w), and each lands 16 pixels further right or down from
    // (x, y).
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r) {
            const std::uint8_t cell = pattern.cells[static_cast<std::size_t>(c + r * w)];
            // The hand is checked on every cell, so with 5 units a 3 × 3 pattern places at most 5
            // blocks. A unit is spent only when placeBlock succeeds.
            if (cell == terra::BrushPattern::emptyCell || !hasItem(hand))
                continue;
            if (placeBlock(*world, static_cast<float>(x + 16 * c), static_cast<float>(y + 16 * r),
                    static_cast<unsigned>(block), cell, front)) {
                consumeOne(hand);
                placed = true;
            }
        }
    return placed;
}

void PlayerAction::drawBrushPreview(int hand, int x, int y, int brush, int rotation, int block, bool front) const
{
    if (!hasItem(hand))
        return;
    const terra::BrushPattern pattern = turnedBrush(brush, rotation);
    if (pattern.width < 1)
        return;
    // Shows the whole pattern in the held block's tiles, however few units the hand holds.
    terra::drawTiles(static_cast<float>(x), static_cast<float>(y), pattern.toTiles(static_cast<std::uint16_t>(block)),
        pattern.width, pattern.height(), front);
}

bool PlayerAction::placeDecoration(int hand, int x, int y, int decoration, bool flipX, bool flipY)
{
    terra::World* world = terra::World::instance;
    if (!hasItem(hand) || !world)
        return false;
    // The anchor offset is in tiles and is scaled by 16 to pixels. The sound and the unit follow
    // only a successful placement.
    const auto [dx, dy] = decorationAnchorOffset(static_cast<unsigned>(decoration), flipY);
    if (!placeDecorationReplacing(*world, static_cast<float>(x + 16 * dx), static_cast<float>(y + 16 * dy),
            static_cast<unsigned>(decoration), flipX, flipY))
        return false;
    GameSoundBank::instance()[GameSoundBank::DecorationPut].play(true, 1);
    consumeOne(hand);
    return true;
}
