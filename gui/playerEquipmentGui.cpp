// Equipment places and the armour each one takes.
#include "gui/playerEquipmentGui.h"

#include "assets_api/armorDefinition.h"
#include "assets_api/staticContainer.h"
#include "living/inventory.h"

namespace {

// The armour piece kind of the cursor item; -1 for anything that is not a known armour.
int armourKind(const ItemSlot& item)
{
    if (item.isEmpty() || item.id().category != AssetCategory::Armor)
        return -1;
    const ArmorDefinition* armour = StaticContainer<ArmorDefinition>::find(item.index());
    return armour ? armour->kind : -1;
}

bool accepts(int index, const ItemSlot& cursor)
{
    const int kind = armourKind(cursor);
    switch (index) {
    case PlayerEquipmentGui::Head:
    case PlayerEquipmentGui::HeadLook:
        return cursor.isEmpty() || kind == ArmorDefinition::Head;
    case PlayerEquipmentGui::BodyLook:
        return cursor.isEmpty() || kind == ArmorDefinition::Body;
    case PlayerEquipmentGui::LegsLook:
        return cursor.isEmpty() || kind == ArmorDefinition::Legs;
    // The worn body and legs are exchanged only: the character always wears something there.
    case PlayerEquipmentGui::Body:
        return kind == ArmorDefinition::Body;
    case PlayerEquipmentGui::Legs:
        return kind == ArmorDefinition::Legs;
    default:
        return false;
    }
}

} // namespace

PlayerEquipmentGui::PlayerEquipmentGui(Inventory* equipment, int screenX, int screenY)
    : InventoryUi(equipment, screenX + 18, screenY + 32)
{
}

ItemSlot PlayerEquipmentGui::clickSlot(ItemSlot cursor, int index, bool right)
{
    if (!accepts(index, cursor))
        return cursor;
    return Inventory::click(*inventory(), std::move(cursor), index, right);
}
