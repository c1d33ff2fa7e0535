// The player's screen: the order in which its keys, windows and clicks are handled each frame,
// and its drawing over the world.
#include "gui/playerGui.h"

#include "common/uiSoundBank.h"
#include "common/gameHost.h"
#include "common/playerSkills.h"
#include "graphics/font.h"
#include "assets_api/assetRegistry.h"
#include "gui/craftWindow.h"
#include "common/guiFonts.h"
#include "gui/spellBulletEditor.h"
#include "gui/viewPointer.h"
#include "living/character.h"
#include "living/inventory.h"
#include "living/playerAction.h"
#include "living/stationWindows.h"
#include "sprite/sprites.h"
#include "window/input.h"
#include "window/view.h"

#include <GL/gl.h>

namespace {

PlayerGui* screen = nullptr;

// Backpack scroll bar, relative to the screen's origin.
constexpr int barLeft = 471, barRight = 480;
constexpr int upTop = 19, upBottom = 28;
constexpr int downTop = 349, downBottom = 358;
constexpr int trackHeight = 339;

constexpr int primarySlot = 0;
constexpr int edibleSlot = 11;

const char* barCaption(int index)
{
    if (index == primarySlot)
        return "Primary Slot Action\nMouse Left Assigned";
    if (index == edibleSlot)
        return "Edible Slot Action\nG for eat item";
    return "Secondary Slot Action\nMouse Right Assigned";
}

const char* noCaption(int) { return nullptr; }

// The caption of an empty equipment place; null for places that show none.
const char* equipmentCaption(int index)
{
    switch (index) {
    case 0:
    case 3:
        return "Miscellaneous";
    case 1:
        return "Wings";
    case 2:
        return "Necklace";
    case 4:
        return "Head";
    case 7:
        return "Head\nOnly for visual";
    case 11:
        return "Body\nOnly for visual";
    case 15:
        return "Legs\nOnly for visual";
    case 16:
    case 17:
    case 18:
    case 19:
        return "Ring or jewelry";
    default:
        return nullptr;
    }
}

void playOpen() { UiSoundBank::instance()[UiSoundBank::Open].play(true, 1); }

void drawWhite(float x, float y, const std::string& text)
{
    glColor4f(1.f, 1.f, 1.f, 1.f);
    PlayerGui::font().draw(x, y, text);
}

} // namespace

PlayerGui::PlayerGui(
    const amb::InstanceContext& context, Inventory* backpack, Inventory* bar, Inventory* equipment, int playerId)
    : m_context(&context), m_hudPanel(context), m_itemsBar(bar, amb::View(0.f, 0.f, 0.f, 0.f)),
      m_backpack(backpack, originX, originY), m_equipment(equipment, originX, originY), m_playerId(playerId),
      m_thread(std::this_thread::get_id())
{
    m_hudPanel.setPlayerId(playerId);
    screen = this;
    // Stations the player uses open their windows here, on this thread.
    setStationWindows({[this](int station, const StationArea& area) { openCraftWindow(station, area); },
        [this] { openSpellEditor(); }});
}

PlayerGui::~PlayerGui()
{
    if (screen == this) {
        screen = nullptr;
        clearStationWindows();
    }
}

PlayerGui* PlayerGui::instance() { return screen; }

const amb::Font& PlayerGui::font() { return GuiFonts::instance().regular(); }

void PlayerGui::setPlayerId(int id)
{
    m_playerId = id;
    m_hudPanel.setPlayerId(id);
}

bool PlayerGui::pointerIn(const amb::View& view, int x1, int y1, int x2, int y2)
{
    const ViewPointer p = viewPointer(view);
    return originX + x1 <= p.x && p.x <= originX + x2 && originY + y1 <= p.y && p.y <= originY + y2;
}

bool PlayerGui::mayOpenWindows() const
{
    // World generation uses the stations it places, on the loading thread: no window then.
    const GameHost* host = GameHost::current();
    return std::this_thread::get_id() == m_thread && (host == nullptr || host->worldLoaded());
}

bool PlayerGui::openSpellEditor()
{
    if (!mayOpenWindows())
        return false;
    m_spellEditor =
        std::make_unique<SpellBulletEditor>(m_backpack.inventory(), m_itemsBar.inventory(), &m_cursorItem, 340, 80);
    return true;
}

bool PlayerGui::openCraftWindow(int station)
{
    if (!mayOpenWindows())
        return false;
    m_craftWindow =
        std::make_unique<CraftWindow>(m_backpack.inventory(), m_itemsBar.inventory(), &m_cursorItem, 560, 128, station);
    m_stationArea.reset();
    return true;
}

bool PlayerGui::openCraftWindow(int station, const StationArea& area)
{
    if (!openCraftWindow(station))
        return false;
    m_stationArea = area;
    return true;
}

bool PlayerGui::stationInSight(const amb::View& view) const
{
    if (!m_stationArea)
        return true;
    const StationArea& a = *m_stationArea;
    return a.right >= view.x() && a.left <= view.x() + view.width() && a.bottom >= view.y() &&
        a.top <= view.y() + view.height();
}

void PlayerGui::update(const amb::View& view, float frameFactor)
{
    PlayerSkillsGui& skills = PlayerSkillsGui::instance();
    m_itemsBar.placeOn(view);
    if (m_menuOpen) {
        menuInput(view);
        return;
    }
    if (!m_inventoryShown && !m_craftWindow && !m_spellEditor && !skills.isOpen() && amb::keyPressed(amb::vk_escape)) {
        m_menuOpen = true;
        return;
    }
    // Delete typed into a focused name is the field's, not a command.
    const bool typing = m_spellEditor && m_spellEditor->nameField().focused();
    if (!typing && amb::keyPressed(amb::vk_delete))
        m_cursorItem.clear();
    // A focused field empties the frame's input here: the keys below then see nothing.
    if (m_spellEditor)
        m_spellEditor->update(view, frameFactor);

    if ((amb::keyPressed(amb::vk_escape) || amb::keyPressed('I')) && m_inventoryShown) {
        m_inventoryShown = false;
        playOpen();
    } else if (amb::keyPressed('I') && !m_inventoryShown) {
        m_inventoryShown = true;
        playOpen();
    }
    if ((amb::keyPressed(amb::vk_escape) || amb::keyPressed('P')) && skills.isOpen()) {
        skills.close();
    } else if (amb::keyPressed('P') && !skills.isOpen()) {
        skills.open();
        m_craftWindow.reset();
    }

    if (m_inventoryShown)
        inventoryInput(view, frameFactor);
    m_itemsBar.takePointer(view, m_cursorItem);

    if (m_spellEditor && amb::keyPressed(amb::vk_escape))
        m_spellEditor.reset();
    if (m_craftWindow && (amb::keyPressed('O') || amb::keyPressed(amb::vk_escape))) {
        m_craftWindow.reset();
    } else if (!m_craftWindow && amb::keyPressed('O') &&
        openCraftWindow(static_cast<int>(assetIdFromName("hv_craft_default").index))) {
        skills.close();
    }

    if (m_spellEditor || !m_craftWindow) {
        skills.click(view);
        if (skills.isOpen())
            guiHasMouse = true;
    } else if (!stationInSight(view) || !m_craftWindow->update(view, frameFactor)) {
        // Out of the station's reach.
        m_craftWindow.reset();
        return;
    }
    if (m_craftWindow || m_spellEditor) {
        guiHasMouse = true;
        // The open windows read held buttons (sliders, repeated crafting): their presses stay.
        return;
    }
    // A press the interface took is not seen by the world as well.
    if (guiHasMouse)
        for (int button : {amb::mb_left, amb::mb_right})
            if (amb::mousePressed(button))
                amb::mouseClear(button);
}

bool PlayerGui::stowCursorItem()
{
    if (m_cursorItem.isEmpty())
        return true;
    const int left = addToBarOrBackpack(*m_itemsBar.inventory(), *m_backpack.inventory(), m_cursorItem);
    if (left == 0) {
        m_cursorItem.clear();
        return true;
    }
    m_cursorItem.take(m_cursorItem.count() - left);
    return false;
}

void PlayerGui::menuInput(const amb::View& view)
{
    if (amb::keyPressed(amb::vk_escape)) {
        m_menuOpen = false;
        return;
    }
    if (!amb::mousePressed(amb::mb_left))
        return;
    const ViewPointer p = viewPointer(view);
    const int halfWidth = static_cast<int>(view.width() * 0.5f), halfHeight = static_cast<int>(view.height() * 0.5f);
    if (halfWidth - 64 <= p.x && p.x <= halfWidth + 64 && halfHeight - 16 <= p.y && p.y <= halfHeight + 16)
        m_exitAndSave = true;
}

void PlayerGui::inventoryInput(const amb::View& view, float frameFactor)
{
    guiHasMouse = true;
    m_backpack.step(frameFactor);
    m_equipment.step(frameFactor);
    const ViewPointer p = viewPointer(view);
    if (m_backpack.contains(p.x, p.y))
        m_backpack.scrollTo(m_backpack.scrollRow() - amb::mouseWheel());
    const int row = m_backpack.scrollRow();
    if (amb::mousePressed(amb::mb_left)) {
        if (m_backpack.contains(p.x, p.y))
            m_cursorItem = m_backpack.click(m_cursorItem, p.x, p.y, false);
        else if (m_equipment.contains(p.x, p.y))
            m_cursorItem = m_equipment.click(m_cursorItem, p.x, p.y, false);
        else if (pointerIn(view, barLeft, upTop, barRight, upBottom))
            m_backpack.scrollTo(row - 1);
        else if (pointerIn(view, barLeft, downTop, barRight, downBottom))
            m_backpack.scrollTo(row + 1);
        else if (pointerIn(view, barLeft, upTop, barRight, downBottom)) {
            // The track: py is the view's, not the screen's, so the pointed row sits a little low.
            const int rows = m_backpack.rows();
            const double pointed = static_cast<double>(m_backpack.totalRows()) * (p.y - upTop) / trackHeight;
            m_backpack.scrollTo(static_cast<int>(pointed - rows - rows / 2));
        }
    } else if (amb::mousePressed(amb::mb_right)) {
        if (m_backpack.contains(p.x, p.y))
            m_cursorItem = m_backpack.click(m_cursorItem, p.x, p.y, true);
        else if (pointerIn(view, barLeft, upTop, barRight, upBottom))
            m_backpack.scrollTo(row - m_backpack.rows());
        else if (pointerIn(view, barLeft, downTop, barRight, downBottom))
            m_backpack.scrollTo(row + m_backpack.rows());
    }
}

void PlayerGui::draw(const amb::View& view) const
{
    m_hudPanel.draw(view);
    m_itemsBar.draw(view);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    if (m_menuOpen) {
        font().draw(view.x() + view.width() * 0.5f, view.y() + view.height() * 0.5f, "Exit and save", 1, 1);
        return;
    }
    if (m_inventoryShown) {
        amb::metatextureUse("userInterface");
        amb::drawSprite("inventory", 0, view.x() + originX, view.y() + originY);
        m_backpack.draw(view, false);
        drawPortrait(view);
        m_equipment.draw(view, false);
    }
    if (m_craftWindow)
        m_craftWindow->draw(view, font());
    if (m_spellEditor)
        m_spellEditor->draw(view, font());
    PlayerSkillsGui::instance().draw(view);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    if (guiHasMouse)
        drawHoverText(view);
}

void PlayerGui::drawPortrait(const amb::View& view) const
{
    const auto* player = dynamic_cast<const Character*>(livingObjectById(*m_context, m_playerId));
    if (player == nullptr)
        return;
    glColor4f(1.f, 1.f, 1.f, 1.f);
    player->drawAppearance(m_portrait, static_cast<float>(static_cast<int>(view.x() + originX + 74)),
        static_cast<float>(static_cast<int>(view.y() + originY + 127)), false, false);
}

void PlayerGui::drawItemText(float x, float y, const ItemSlot& item) const
{
    const auto [title, body] = item.description();
    drawWhite(x, y, title + "\n" + body);
}

bool PlayerGui::drawSlotText(
    const InventoryUi& window, int px, int py, float x, float y, const char* (*caption)(int)) const
{
    if (!window.contains(px, py))
        return false;
    const int index = window.slotAt(px, py);
    if (index < 0)
        return true;
    const ItemSlot& item = window.inventory()->slot(index);
    if (!item.isEmpty())
        drawItemText(x, y, item);
    else if (const char* text = caption(index))
        drawWhite(x, y, text);
    return true;
}

void PlayerGui::drawHoverText(const amb::View& view) const
{
    const float mx = amb::View::mouse_x(), my = amb::View::mouse_y();
    amb::metatextureUse("icons");
    m_cursorItem.draw(mx, my);
    const float tx = mx + 16.f, ty = my + 16.f;
    const ViewPointer p = viewPointer(view);
    if (drawSlotText(m_itemsBar, p.x, p.y, tx, ty, barCaption) || !m_inventoryShown)
        return;
    if (!drawSlotText(m_backpack, p.x, p.y, tx, ty, noCaption))
        drawSlotText(m_equipment, p.x, p.y, tx, ty, equipmentCaption);
}
