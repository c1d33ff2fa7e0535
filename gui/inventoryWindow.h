// The inventory that I shows: the backpack with its scroll bar, the equipment places and the
// player's portrait, on the left of the player's screen.
#pragma once

#include "gui/playerEquipmentGui.h"
#include "gui/playerInventoryGui.h"
#include "gui/screenWindow.h"
#include "living/characterRenderer.h"

class Inventory;
class ItemSlot;
namespace amb {
class InstanceContext;
} // namespace amb

class InventoryWindow : public ScreenWindow {
public:
    // The context is where the player is looked up; the cursor item is the player screen's.
    InventoryWindow(
        const amb::InstanceContext& context, Inventory* backpack, Inventory* equipment, ItemSlot* cursor, int playerId);

    bool isOpen() const override { return m_shown; }
    // Both ways with the sound of the bag.
    void close() override;
    bool open() override;
    int key() const override { return 'I'; }
    ScreenSide side() const override { return ScreenSide::Left; }
    // Clicks move items between the slots and the pointer; the wheel and the bar scroll the
    // backpack.
    bool update(const amb::View& view, float frameFactor) override;
    void draw(const amb::View& view) const override;

    void setPlayerId(int id) { m_playerId = id; }
    PlayerInventoryGui& backpack() { return m_backpack; }
    const PlayerInventoryGui& backpack() const { return m_backpack; }
    PlayerEquipmentGui& equipment() { return m_equipment; }
    const PlayerEquipmentGui& equipment() const { return m_equipment; }

private:
    // The player in the armour it shows, without its weapon; nothing while there is no player.
    void drawPortrait(const amb::View& view) const;

    const amb::InstanceContext* m_context;
    PlayerInventoryGui m_backpack;
    PlayerEquipmentGui m_equipment;
    ItemSlot* m_cursor;
    // The portrait's own pose: standing still, whatever the player does.
    CharacterRenderer m_portrait;
    int m_playerId;
    bool m_shown = false;
};
