// The craft window of one crafting station: every recipe variant whose ingredients the player
// carries in the bar or the backpack, crafted onto the item held by the pointer.
#pragma once

#include <optional>

class Inventory;
class ItemSlot;
struct CraftDefinition;
namespace amb {
class Font;
class View;
} // namespace amb

class CraftWindow {
public:
    static constexpr int rowHeight = 28;
    static constexpr int visibleRows = 11;

    // (x, y): the window's origin as an offset from the view's top-left corner. Nothing is owned;
    // the cursor item is the player screen's. A station outside the Craft table lists nothing.
    CraftWindow(Inventory* backpack, Inventory* bar, ItemSlot* cursor, int x, int y, int station);
    // A station standing in the world at (stationX, stationY): the window closes out of reach.
    CraftWindow(
        Inventory* backpack, Inventory* bar, ItemSlot* cursor, int x, int y, int station, int stationX, int stationY);

    // Within 80 pixels of the view's centre, or always without a world position.
    bool inReach(const amb::View& view) const;
    // View-relative pointer pixels, truncated.
    bool onProductColumn(int px, int py) const;
    bool onList(int px, int py) const;
    int rowAt(int px, int py) const;
    // The pointer in a rectangle given relative to the window's picture.
    bool pointerIn(const amb::View& view, int x1, int y1, int x2, int y2) const;

    // Crafts the variant shown on visible row `row` onto the cursor item; false when nothing was
    // made (no variant there, a cursor item it cannot join, or a stack that would pass the limit).
    bool craft(int row);
    void scrollTo(int row);
    // Scroll arrows and the mouse wheel.
    void scrollInput(const amb::View& view, float frameFactor);
    // The player screen's step for an open window with the pointer on it: crafting on a left press
    // or while the right button is held over the product column, scrolling over the list. False
    // when the window is out of reach: the screen then deletes it.
    bool update(const amb::View& view, float frameFactor);
    void draw(const amb::View& view, const amb::Font& font) const;

    // Recounts the craftable variants and keeps the scroll row inside the list.
    int countCraftable();
    int count() const { return m_count; }
    int scrollRow() const { return m_scrollRow; }
    int station() const { return m_station; }
    int x() const { return m_x; }
    int y() const { return m_y; }

private:
    struct Found {
        int recipe = -1;
        int variant = -1;
    };
    // The recipe book, null for a station outside the Craft table.
    const CraftDefinition* book() const;
    bool hasIngredient(const ItemSlot& ingredient) const;
    // Craftable variant number n in definition order.
    std::optional<Found> craftableNumber(int n) const;

    Inventory* m_backpack;
    Inventory* m_bar;
    ItemSlot* m_cursor;
    int m_station;
    int m_count = 0;
    int m_x;
    int m_y;
    int m_stationX = 0;
    int m_stationY = 0;
    bool m_hasPosition = false;
    int m_scrollRow = 0;
    int m_rows = visibleRows;
};
