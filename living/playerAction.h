// What the character carries and how it uses it: the item in each hand and the kind of action it
// calls for, taking units, eating, routing picked-up items, the torch, and the player's bar
// selection and building over the item bar, backpack and equipment.
#pragma once

#include "living/itemSlot.h"

class Inventory;
class ItemsBarSelection;

// Where a picked-up item goes among the player's bar and backpack: it joins its kind, bar first; a
// new kind takes the first empty place, never the primary hand; what finds no room there goes to
// the other inventory. Gives the units that found no room.
int addToBarOrBackpack(Inventory& bar, Inventory& backpack, const ItemSlot& item);

// What the item in a hand calls for.
enum ActionKind : int {
    ActionNothing = 0,
    ActionBlock = 1,
    ActionDecoration = 2,
    ActionTorch = 3,
    ActionSword = 4,
    ActionEdible = 5,
    ActionSpell = 6,
    ActionSeeds = 7,
    ActionTossing = 8,
};

// Hand 0 is the primary hand, any other value the secondary hand (the selected place).
class CharacterAction {
public:
    CharacterAction() = default;
    CharacterAction(const CharacterAction&) = delete;
    CharacterAction& operator=(const CharacterAction&) = delete;
    virtual ~CharacterAction() = default;

    // Once per frame; the frame factor is not looked at.
    virtual void updateSelection(float dt) = 0;
    // Where a picked-up item goes; gives the units that found no place.
    virtual int addItem(const ItemSlot& item) = 0;
    virtual int actionKind(int hand) const = 0;
    virtual bool hasItem(int hand) const = 0;
    // One unit from the hand; false when it held nothing.
    virtual bool consumeOne(int hand) = 0;
    // One unit of the edible place when it holds an edible: its index is written out.
    virtual bool takeEdible(int& index) = 0;
    virtual bool hasTorch() const = 0;
    // The Decoration index of the first torch in the bar, -1 when none.
    virtual int torchIndex() const = 0;
    virtual int blockIndex(int hand) const = 0;
    virtual int decorationIndex(int hand) const = 0;
    virtual int itemIndex(int hand) const = 0;
    virtual ItemSlot& handSlot(int hand) = 0;
    virtual const ItemSlot& equipmentSlot(int i) const = 0;
};

class PlayerAction : public CharacterAction {
public:
    // Item bar slot 0 is the primary hand, 1 to 10 the places, 11 the edible place.
    static constexpr int primarySlot = 0;
    static constexpr int edibleSlot = 11;
    static constexpr int placeCount = 10;

    // Nothing is owned; the bar window's inventory is the 12-slot bar.
    PlayerAction(ItemsBarSelection* bar, Inventory* backpack, Inventory* equipment, int selected = 0);

    void updateSelection(float dt) override;
    int addItem(const ItemSlot& item) override;
    int actionKind(int hand) const override;
    bool hasItem(int hand) const override;
    bool consumeOne(int hand) override;
    bool takeEdible(int& index) override;
    bool hasTorch() const override;
    int torchIndex() const override;
    int blockIndex(int hand) const override;
    int decorationIndex(int hand) const override;
    int itemIndex(int hand) const override;
    ItemSlot& handSlot(int hand) override;
    const ItemSlot& equipmentSlot(int i) const override;

    // Blocks of the brush pattern (brush mod 13, turned rotation quarter turns) from the tile at
    // (x, y), one unit per cell, until the hand is empty; true when a cell was placed.
    bool placeBlocks(int hand, int x, int y, int brush, int rotation, int block, bool front);
    void drawBrushPreview(int hand, int x, int y, int brush, int rotation, int block, bool front) const;
    // The decoration anchored on the pointed tile (x, y); one unit and the put sound when placed.
    bool placeDecoration(int hand, int x, int y, int decoration, bool flipX, bool flipY);

    int selected() const { return m_selected; }
    ItemsBarSelection* bar() const { return m_bar; }

private:
    Inventory& barInventory() const;
    const ItemSlot& handSlotOf(int hand) const;

    ItemsBarSelection* m_bar;
    Inventory* m_backpack;
    Inventory* m_equipment;
    int m_selected;
};
