// The inventory window: clicks on the backpack, the equipment and the backpack's scroll bar, and
// its drawing with the portrait.
#include "gui/inventoryWindow.h"

#include "common/playerSkills.h"
#include "common/uiSoundBank.h"
#include "gui/hudPanels.h"
#include "gui/playerGui.h"
#include "gui/viewPointer.h"
#include "living/character.h"
#include "living/itemSlot.h"
#include "sprite/sprites.h"
#include "window/input.h"
#include "window/view.h"

#include <GL/gl.h>

namespace {

// Backpack scroll bar, relative to the screen's origin.
constexpr int barLeft = 471, barRight = 480;
constexpr int upTop = 19, upBottom = 28;
constexpr int downTop = 349, downBottom = 358;
// This is 358 - 19, the track's length from the top of the up arrow to the bottom of the down
// arrow.
constexpr int trackHeight = 339;

void playBagSound() { UiSoundBank::instance()[UiSoundBank::Open].play(true, 1); }

} // namespace

InventoryWindow::InventoryWindow(
    const amb::InstanceContext& context, Inventory* backpack, Inventory* equipment, ItemSlot* cursor, int playerId)
    : m_context(&context), m_backpack(backpack, PlayerGui::originX, PlayerGui::originY),
      m_equipment(equipment, PlayerGui::originX, PlayerGui::originY), m_cursor(cursor), m_playerId(playerId)
{
}

void InventoryWindow::close()
{
    m_shown = false;
    playBagSound();
}

bool InventoryWindow::open()
{
    m_shown = true;
    playBagSound();
    return true;
}

bool InventoryWindow::update(const amb::View& view, float frameFactor)
{
    // Set on every frame the window updates, wherever the pointer is.
    guiHasMouse = true;
    m_backpack.step(frameFactor);
    m_equipment.step(frameFactor);
    const ViewPointer p = viewPointer(view);
    // The wheel works only over the backpack grid; a positive value scrolls toward the top.
    if (m_backpack.contains(p.x, p.y))
        m_backpack.scrollTo(m_backpack.scrollRow() - amb::mouseWheel());
    // Read after the wheel, so an arrow click steps from the row the wheel left.
    const int row = m_backpack.scrollRow();
    ItemSlot& cursor = *m_cursor;
    // Order matters: the track rectangle spans both arrows, so the arrows are tested first.
    if (amb::mousePressed(amb::mb_left)) {
        if (m_backpack.contains(p.x, p.y))
            cursor = m_backpack.click(cursor, p.x, p.y, false);
        else if (m_equipment.contains(p.x, p.y))
            cursor = m_equipment.click(cursor, p.x, p.y, false);
        else if (PlayerGui::pointerIn(view, barLeft, upTop, barRight, upBottom))
            m_backpack.scrollTo(row - 1);
        else if (PlayerGui::pointerIn(view, barLeft, downTop, barRight, downBottom))
            m_backpack.scrollTo(row + 1);
        else if (PlayerGui::pointerIn(view, barLeft, upTop, barRight, downBottom)) {
            // The track: py is the view's, not the screen's, so the pointed row sits a little low.
            const int rows = m_backpack.rows();
            // The row the pointer marks along the track. With 20 rows in all, p.y 189 gives 20 ×
            // 170 / 339 ≈ 10.03.
            const double pointed = static_cast<double>(m_backpack.totalRows()) * (p.y - upTop) / trackHeight;
            // Then rows plus half of rows is taken off: with 4 visible rows, 10.03 - 4 - 2
            // truncates to 4.
            m_backpack.scrollTo(static_cast<int>(pointed - rows - rows / 2));
        }
    } else if (amb::mousePressed(amb::mb_right)) {
        // Right presses reach only the backpack and the arrows, and here the arrows move by a
        // page.
        if (m_backpack.contains(p.x, p.y))
            cursor = m_backpack.click(cursor, p.x, p.y, true);
        else if (PlayerGui::pointerIn(view, barLeft, upTop, barRight, upBottom))
            m_backpack.scrollTo(row - m_backpack.rows());
        else if (PlayerGui::pointerIn(view, barLeft, downTop, barRight, downBottom))
            m_backpack.scrollTo(row + m_backpack.rows());
    }
    // Always true: this window never asks to be closed.
    return true;
}

void InventoryWindow::draw(const amb::View& view) const
{
    amb::metatextureUse("userInterface");
    amb::drawSprite("inventory", 0, view.x() + PlayerGui::originX, view.y() + PlayerGui::originY);
    // Drawn without cell pictures, over the inventory sprite; the portrait goes between the
    // backpack and the equipment.
    m_backpack.draw(view, false);
    drawPortrait(view);
    m_equipment.draw(view, false);
}

void InventoryWindow::drawPortrait(const amb::View& view) const
{
    // Null when there is no player, and also for a living object that is not a Character.
    const auto* player = dynamic_cast<const Character*>(livingObjectById(*m_context, m_playerId));
    if (player == nullptr)
        return;
    glColor4f(1.f, 1.f, 1.f, 1.f);
    // The position is truncated to whole pixels before it is passed as a float.
    player->drawAppearance(m_portrait, static_cast<float>(static_cast<int>(view.x() + PlayerGui::originX + 74)),
        static_cast<float>(static_cast<int>(view.y() + PlayerGui::originY + 127)), false, false);
}
