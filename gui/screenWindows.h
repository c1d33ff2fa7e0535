// The player screen's windows besides the inventory: the skills panel that P opens, the craft
// window of the player's book (O) or of a station, and the spell editor of a spell table.
#pragma once

#include "gui/screenWindow.h"
#include "living/stationWindows.h"

#include <functional>
#include <memory>
#include <optional>

class CraftWindow;
class Inventory;
class ItemSlot;
class SpellBulletEditor;

// The panel that sells the skills; its open flag is the program-wide panel's (gui/playerSkillsPanel.h).
class SkillsPanelWindow : public ScreenWindow {
public:
    bool isOpen() const override;
    void close() override;
    bool open() override;
    int key() const override { return 'P'; }
    ScreenSide side() const override { return ScreenSide::Right; }
    // A press on a skill buys it.
    bool update(const amb::View& view, float frameFactor) override;
    void draw(const amb::View& view) const override;
};

// Windows are built anew each time they open, on the main thread and once the world is loaded:
// mayOpen says when. Nothing passed in is owned; the cursor item is the player screen's.
struct WindowParts {
    Inventory* backpack;
    Inventory* bar;
    ItemSlot* cursor;
    std::function<bool()> mayOpen;
};

class CraftScreenWindow : public ScreenWindow {
public:
    explicit CraftScreenWindow(WindowParts parts);
    ~CraftScreenWindow() override;

    bool isOpen() const override { return m_window != nullptr; }
    void close() override;
    // O opens the player's own book.
    bool open() override;
    int key() const override { return 'O'; }
    ScreenSide side() const override { return ScreenSide::Right; }
    // False once a station's window has lost its station from the view.
    bool update(const amb::View& view, float frameFactor) override;
    void draw(const amb::View& view) const override;
    bool keepsPresses() const override { return true; }

    // The book of a Craft table index, replacing an open window; false when none was opened.
    bool openBook(int station);
    // The same for a station standing in the world, whose window needs it in sight.
    bool openStation(int station, const StationArea& area);
    const CraftWindow* window() const { return m_window.get(); }

private:
    bool stationInSight(const amb::View& view) const;

    WindowParts m_parts;
    std::unique_ptr<CraftWindow> m_window;
    // Where the open window's station stands; empty for the player's own book.
    std::optional<StationArea> m_stationArea;
};

class SpellEditorWindow : public ScreenWindow {
public:
    explicit SpellEditorWindow(WindowParts parts);
    ~SpellEditorWindow() override;

    bool isOpen() const override { return m_editor != nullptr; }
    void close() override;
    ScreenSide side() const override { return ScreenSide::Middle; }
    bool takesText() const override { return true; }
    bool typing() const override;
    bool update(const amb::View& view, float frameFactor) override;
    void draw(const amb::View& view) const override;
    bool keepsPresses() const override { return true; }

    // A fresh editor, replacing an open one; false when none was opened.
    bool openEditor();

private:
    WindowParts m_parts;
    std::unique_ptr<SpellBulletEditor> m_editor;
};
