// The skills panel, craft and spell editor windows as the player's screen drives them.
#include "gui/screenWindows.h"

#include "assets_api/assetRegistry.h"
#include "common/guiFonts.h"
#include "gui/craftWindow.h"
#include "gui/playerSkillsPanel.h"
#include "gui/spellBulletEditor.h"
#include "window/view.h"

#include <utility>

namespace {

// Where the craft and spell windows sit, from the view's top-left corner.
constexpr int craftWindowX = 560, craftWindowY = 128;
constexpr int spellEditorX = 340, spellEditorY = 80;

} // namespace

// The open state lives in the panel singleton, not in this window, so it outlasts any one screen.
bool SkillsPanelWindow::isOpen() const { return PlayerSkillsPanel::instance().isOpen(); }

void SkillsPanelWindow::close() { PlayerSkillsPanel::instance().close(); }

bool SkillsPanelWindow::open()
{
    PlayerSkillsPanel::instance().open();
    return true;
}

// The result of click is ignored; returning true means the panel never closes itself.
bool SkillsPanelWindow::update(const amb::View& view, float)
{
    PlayerSkillsPanel::instance().click(view);
    return true;
}

void SkillsPanelWindow::draw(const amb::View& view) const { PlayerSkillsPanel::instance().draw(view); }

CraftScreenWindow::CraftScreenWindow(WindowParts parts) : m_parts(std::move(parts)) {}

CraftScreenWindow::~CraftScreenWindow() = default;

void CraftScreenWindow::close()
{
    m_window.reset();
    m_stationArea.reset();
}

// The key opens the default craft book, found by its asset name.
bool CraftScreenWindow::open() { return openBook(static_cast<int>(assetIdFromName("hv_craft_default").index)); }

bool CraftScreenWindow::openBook(int station)
{
    // When opening is not allowed, a window already open stays as it was.
    if (!m_parts.mayOpen())
        return false;
    m_window = std::make_unique<CraftWindow>(
        m_parts.backpack, m_parts.bar, m_parts.cursor, craftWindowX, craftWindowY, station);
    // A book opened this way never closes by distance; openStation sets the area after this.
    m_stationArea.reset();
    return true;
}

bool CraftScreenWindow::openStation(int station, const StationArea& area)
{
    if (!openBook(station))
        return false;
    m_stationArea = area;
    return true;
}

bool CraftScreenWindow::stationInSight(const amb::View& view) const
{
    if (!m_stationArea)
        return true;
    const StationArea& a = *m_stationArea;
    // Edges count as overlapping, so the window stays open while any part of the station's area is
    // still in the view.
    return a.right >= view.x() && a.left <= view.x() + view.width() && a.bottom >= view.y() &&
        a.top <= view.y() + view.height();
}

bool CraftScreenWindow::update(const amb::View& view, float frameFactor)
{
    // Out of sight, the craft window is not updated; the false result makes the screen close it.
    return stationInSight(view) && m_window->update(view, frameFactor);
}

void CraftScreenWindow::draw(const amb::View& view) const { m_window->draw(view, GuiFonts::instance().regular()); }

SpellEditorWindow::SpellEditorWindow(WindowParts parts) : m_parts(std::move(parts)) {}

SpellEditorWindow::~SpellEditorWindow() = default;

void SpellEditorWindow::close() { m_editor.reset(); }

// False while no editor exists.
bool SpellEditorWindow::typing() const { return m_editor && m_editor->nameField().focused(); }

bool SpellEditorWindow::openEditor()
{
    if (!m_parts.mayOpen())
        return false;
    m_editor =
        std::make_unique<SpellBulletEditor>(m_parts.backpack, m_parts.bar, m_parts.cursor, spellEditorX, spellEditorY);
    return true;
}

bool SpellEditorWindow::update(const amb::View& view, float frameFactor)
{
    // A focused name empties the frame's input here: the screen's keys then see nothing.
    m_editor->update(view, frameFactor);
    // Always true: the editor never closes itself through an update.
    return true;
}

void SpellEditorWindow::draw(const amb::View& view) const { m_editor->draw(view, GuiFonts::instance().regular()); }
