// The player's screen: the order in which its keys, windows and clicks are handled each frame,
// and its drawing over the world.
#include "gui/playerGui.h"

#include "common/gameHost.h"
#include "common/guiFonts.h"
#include "common/playerSkills.h"
#include "graphics/font.h"
#include "gui/viewPointer.h"
#include "living/inventory.h"
#include "living/playerAction.h"
#include "living/stationWindows.h"
#include "sprite/sprites.h"
#include "window/input.h"
#include "window/view.h"

#include <GL/gl.h>

#include <algorithm>
#include <utility>

namespace {

// The screen that instance() returns; the destructor clears it only while it still points at the
// object being destroyed, so destroying an older screen after a newer one was built leaves the
// newer one registered, with its station callbacks.
PlayerGui* screen = nullptr;

constexpr int primarySlot = 0;
constexpr int edibleSlot = 11;

// Caption of an empty bar slot: slot 0 and slot 11 have their own texts, and every other index
// falls through to the secondary one.
const char* barCaption(int index)
{
    if (index == primarySlot)
        return "Primary Slot Action\nMouse Left Assigned";
    if (index == edibleSlot)
        return "Edible Slot Action\nG for eat item";
    return "Secondary Slot Action\nMouse Right Assigned";
}

// Given for the backpack, whose empty slots show no caption.
const char* noCaption(int) { return nullptr; }

// The caption of an empty equipment place; null for places that show none.
const char* equipmentCaption(int index)
{
    // The worn body (8) and legs (12) get no caption, as PlayerEquipmentGui refuses an empty
    // cursor there, so a click never leaves them empty; places 5, 6, 9, 10, 13 and 14 show none
    // either.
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

void drawWhite(float x, float y, const std::string& text)
{
    // The colour carries over from whatever was drawn before, so it is set to full white each
    // time.
    glColor4f(1.f, 1.f, 1.f, 1.f);
    PlayerGui::font().draw(x, y, text);
}

} // namespace

// The bar starts on an empty view; update places it on the real one each frame before it handles
// the pointer.
PlayerGui::PlayerGui(
    const amb::InstanceContext& context, Inventory* backpack, Inventory* bar, Inventory* equipment, int playerId)
    : m_hudPanel(context), m_itemsBar(bar, amb::View(0.f, 0.f, 0.f, 0.f)), m_playerId(playerId),
      m_thread(std::this_thread::get_id())
{
    // The craft and spell windows share these parts; their mayOpen check captures this, which
    // holds because m_windows owns them and they go with the screen.
    const WindowParts parts{backpack, bar, &m_cursorItem, [this] { return mayOpenWindows(); }};
    // The order of these calls is the stacking order, inventory at the bottom and skills panel on
    // top, which windowKeys and windowsPointer walk.
    m_inventory = addWindow<InventoryWindow>(context, backpack, equipment, &m_cursorItem, playerId);
    m_craft = addWindow<CraftScreenWindow>(parts);
    m_spellEditor = addWindow<SpellEditorWindow>(parts);
    addWindow<SkillsPanelWindow>();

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

template <class Window, class... Args> Window* PlayerGui::addWindow(Args&&... args)
{
    // The returned pointer stays valid when the vector grows, because only the unique_ptr moves,
    // not the window.
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    Window* added = window.get();
    m_windows.push_back(std::move(window));
    return added;
}

PlayerGui* PlayerGui::instance() { return screen; }

const amb::Font& PlayerGui::font() { return GuiFonts::instance().regular(); }

void PlayerGui::setPlayerId(int id)
{
    m_playerId = id;
    m_hudPanel.setPlayerId(id);
    m_inventory->setPlayerId(id);
}

bool PlayerGui::pointerIn(const amb::View& view, int x1, int y1, int x2, int y2)
{
    const ViewPointer p = viewPointer(view);
    // Bounds are offsets from the screen origin: with x1 = 0 and x2 = 10, pointer x from 34 to 44
    // counts.
    return originX + x1 <= p.x && p.x <= originX + x2 && originY + y1 <= p.y && p.y <= originY + y2;
}

bool PlayerGui::mayOpenWindows() const
{
    // World generation uses the stations it places, on the loading thread: no window then.
    const GameHost* host = GameHost::current();
    // With no host at all, only the thread is checked.
    return std::this_thread::get_id() == m_thread && (host == nullptr || host->worldLoaded());
}

bool PlayerGui::openSpellEditor() { return m_spellEditor->openEditor(); }

bool PlayerGui::openCraftWindow(int station) { return m_craft->openBook(station); }

bool PlayerGui::openCraftWindow(int station, const StationArea& area) { return m_craft->openStation(station, area); }

bool PlayerGui::anyWindowOpen() const
{
    return std::any_of(m_windows.begin(), m_windows.end(), [](const auto& w) { return w->isOpen(); });
}

void PlayerGui::update(const amb::View& view, float frameFactor)
{
    m_itemsBar.placeOn(view);
    // While the menu shows, it gets the whole frame: no window, bar or Delete key is handled.
    if (m_menuOpen) {
        menuInput(view);
        return;
    }
    // Escape opens the menu only with every window closed; otherwise windowKeys uses it to close
    // them.
    if (!anyWindowOpen() && amb::keyPressed(amb::vk_escape)) {
        m_menuOpen = true;
        return;
    }
    // Delete typed into a focused field is the field's, not a command.
    const bool typing = std::any_of(m_windows.begin(), m_windows.end(), [](const auto& w) { return w->typing(); });
    // Delete drops the item on the pointer without putting it anywhere.
    if (!typing && amb::keyPressed(amb::vk_delete))
        m_cursorItem.clear();
    // A focused field empties the frame's input here: the keys below then see nothing.
    for (const auto& w : m_windows)
        if (w->takesText() && w->isOpen())
            w->update(view, frameFactor);
    // Runs after the text windows so that keys a focused field took cannot open or close windows.
    windowKeys();
    m_itemsBar.takePointer(view, m_cursorItem);
    // A window that closed itself ends the frame's input here, so this frame's presses are not
    // cleared.
    if (!windowsPointer(view, frameFactor))
        return;
    if (std::any_of(
            m_windows.begin(), m_windows.end(), [](const auto& w) { return w->isOpen() && w->keepsPresses(); })) {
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

void PlayerGui::windowKeys()
{
    const bool escape = amb::keyPressed(amb::vk_escape);
    // From the top down: of two windows opened on one side in one frame, the lower one stays.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        ScreenWindow& w = **it;
        // A window with no key (0) never reacts to a key of its own.
        const bool own = w.key() != 0 && amb::keyPressed(w.key());
        // A closed window whose key is pressed together with Escape still opens, as the Escape
        // test applies only to open windows.
        if (w.isOpen() && (own || (escape && w.closesOnEscape()))) {
            w.close();
        } else if (own && !w.isOpen() && w.open()) {
            for (const auto& other : m_windows)
                if (other.get() != &w && other->side() == w.side() && other->isOpen())
                    other->close();
        }
    }
}

bool PlayerGui::windowsPointer(const amb::View& view, float frameFactor)
{
    // Held buttons go to one window, the top one that reads them; it has the pointer to itself on
    // its side of the screen.
    const ScreenWindow* held = nullptr;
    // The last match in the list, the top one, wins.
    for (const auto& w : m_windows)
        if (w->isOpen() && w->keepsPresses())
            held = w.get();
    for (const auto& w : m_windows) {
        if (!w->isOpen() || w->takesText())
            continue;
        // A window that reads held buttons is skipped unless it is the held one; any other window
        // is skipped when the held one stands on its side. Example: a held window on Right hides
        // Right windows but not Left or Middle ones.
        const bool covered = w->keepsPresses() ? w.get() != held : held != nullptr && held->side() == w->side();
        if (covered)
            continue;
        // Windows later in the list are not updated this frame.
        if (!w->update(view, frameFactor)) {
            w->close();
            return false;
        }
        if (w->takesPointer())
            guiHasMouse = true;
    }
    return true;
}

bool PlayerGui::stowCursorItem()
{
    if (m_cursorItem.isEmpty())
        return true;
    // The returned count is what found no room.
    const int left = addToBarOrBackpack(*m_itemsBar.inventory(), *m_inventory->backpack().inventory(), m_cursorItem);
    if (left == 0) {
        m_cursorItem.clear();
        return true;
    }
    // Example: 10 on the pointer and 3 without room: take(7) removes the placed part and the 3
    // stay on the pointer.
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
    // The button is 128 by 32 pixels round the view centre: on an 800 by 600 view, x 336 to 464
    // and y 284 to 316.
    if (halfWidth - 64 <= p.x && p.x <= halfWidth + 64 && halfHeight - 16 <= p.y && p.y <= halfHeight + 16)
        m_exitAndSave = true;
}

void PlayerGui::draw(const amb::View& view) const
{
    // The HUD and bar show under the menu too.
    m_hudPanel.draw(view);
    m_itemsBar.draw(view);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    if (m_menuOpen) {
        font().draw(view.x() + view.width() * 0.5f, view.y() + view.height() * 0.5f, "Exit and save", 1, 1);
        return;
    }
    for (const auto& w : m_windows)
        if (w->isOpen())
            w->draw(view);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    // Hover texts and the cursor item show only while the interface holds the pointer.
    if (guiHasMouse)
        drawHoverText(view);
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
    // Inside the window but on no slot: nothing is drawn, yet true stops the search.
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
    // Texts sit 16 pixels right of and below the pointer, clear of the held item.
    const float tx = mx + 16.f, ty = my + 16.f;
    const ViewPointer p = viewPointer(view);
    // Backpack and equipment are tried only while the inventory window is open; the bar is always
    // tried first.
    if (drawSlotText(m_itemsBar, p.x, p.y, tx, ty, barCaption) || !m_inventory->isOpen())
        return;
    if (!drawSlotText(m_inventory->backpack(), p.x, p.y, tx, ty, noCaption))
        drawSlotText(m_inventory->equipment(), p.x, p.y, tx, ty, equipmentCaption);
}
