// The HUD's frame: input first, then F7; drawing only while visible.
#include "gui/gameHud.h"

#include "common/playerSkills.h"
#include "window/input.h"

GameHud::GameHud(amb::InstanceContext& context, Inventory* backpack, Inventory* bar, Inventory* equipment, int playerId,
    const int* targetId)
    : m_gui(context, backpack, bar, equipment, playerId), m_monsterPanel(context, targetId)
{
}

void GameHud::update(const amb::View& view, float frameFactor)
{
    // Cleared each frame before the screen's input, so it ends up true only if a window took the
    // pointer this frame.
    guiHasMouse = false;
    m_gui.update(view, frameFactor);
    // Read after the screen's update; m_visible gates only draw.
    if (amb::keyPressed(amb::vk_f7))
        m_visible = !m_visible;
}

void GameHud::draw(const amb::View& view) const
{
    if (!m_visible)
        return;
    m_gui.draw(view);
    m_monsterPanel.draw(view);
}
