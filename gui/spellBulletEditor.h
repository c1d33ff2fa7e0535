// The window in which the player designs a bullet spell: firing pattern, icon, motion, numeric
// settings on sliders and a name; its button puts a new spell item on the pointer.
#pragma once

#include "gui/cellRow.h"
#include "gui/slider.h"
#include "gui/textField.h"
#include "magic/spell.h"

#include <array>

class Inventory;
class ItemSlot;
namespace amb {
class Font;
class View;
} // namespace amb

class SpellBulletEditor {
public:
    static constexpr int sliderCount = 14;

    // (x, y): the window's origin as an offset from the view's top-left corner. Nothing is owned;
    // the cursor item is the player screen's.
    SpellBulletEditor(Inventory* backpack, Inventory* bar, ItemSlot* cursor, int x, int y);

    // The widgets, then the create button. The window holds the pointer while it is open.
    void update(const amb::View& view, float frameFactor);
    // The font argument is the player screen's; the editor writes with the interface fonts.
    void draw(const amb::View& view, const amb::Font& font) const;
    // The spell of the current settings.
    SpellBullet buildSpell() const;

    const TextField& nameField() const { return m_name; }

private:
    // Slider n of the settings table (1 to 14).
    float value(int n) const;
    // The slider's row choice holds.
    bool active(int slider) const;
    // (int(view x + x), int(view y + y)) as floats.
    float originX(const amb::View& view) const;
    float originY(const amb::View& view) const;
    void create(const amb::View& view);
    void drawHoverText(float ox, float oy) const;

    [[maybe_unused]] Inventory* m_backpack;
    [[maybe_unused]] Inventory* m_bar;
    ItemSlot* m_cursor;
    float m_x;
    float m_y;
    TextField m_name;
    CellRow m_pattern;
    CellRow m_icon;
    CellRow m_motion;
    std::array<Slider, sliderCount> m_sliders;
};
