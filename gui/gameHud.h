// What the game draws over the world: the player's screen (panel, items bar, inventory windows,
// skills panel, Escape menu) and the followed target's panel. Its input runs before the world
// steps, so that the interface sees every click first; F7 hides it without stopping its input.
#pragma once

#include "gui/hudPanels.h"
#include "gui/playerGui.h"

class AliveObject;
class Inventory;
namespace amb {
class InstanceContext;
class View;
} // namespace amb

class GameHud {
public:
    // targetId: the target selector's id, read every frame.
    GameHud(amb::InstanceContext& context, Inventory* backpack, Inventory* bar, Inventory* equipment, int playerId,
        const int* targetId);

    // Clears guiHasMouse, then the player's screen takes its input.
    void update(const amb::View& view, float frameFactor);
    void draw(const amb::View& view) const;

    void setPlayerId(int id) { m_gui.setPlayerId(id); }
    void setTarget(AliveObject* target) { m_monsterPanel.setTarget(target); }

    PlayerGui& gui() { return m_gui; }
    const MonsterPanel& monsterPanel() const { return m_monsterPanel; }
    bool visible() const { return m_visible; }

private:
    PlayerGui m_gui;
    MonsterPanel m_monsterPanel;
    bool m_visible = true;
};
