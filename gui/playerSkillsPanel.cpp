// The skills panel: which cell the pointer is on, buying with souls, and its drawing.
#include "gui/playerSkillsPanel.h"

#include "common/guiFonts.h"
#include "common/playerSkills.h"
#include "gui/viewPointer.h"
#include "sprite/sprites.h"
#include "window/input.h"
#include "window/view.h"

#include <GL/gl.h>

namespace {
// Width of a skill cell, in pixels.
constexpr int cell = 28;
} // namespace

PlayerSkillsPanel& PlayerSkillsPanel::instance()
{
    static PlayerSkillsPanel panel;
    return panel;
}

int PlayerSkillsPanel::skillAt(int px, int py)
{
    // Both lower edges are exclusive and both upper edges inclusive: x from panelX + 4 to panelX +
    // 3 + 28 x SkillCount, y from panelY + 20 to panelY + 47.
    if (!(panelX + 3 < px && px <= panelX + 3 + cell * SkillCount && panelY + 19 < py && py <= panelY + 47))
        return -1;
    // Example: panelX + 31 gives 27 / 28 = 0 and panelX + 32 gives 1; the right edge gives
    // SkillCount - 1.
    return (px - panelX - 4) / cell;
}

bool PlayerSkillsPanel::click(const amb::View& view)
{
    if (!m_open || !amb::mousePressed(amb::mb_left))
        return false;
    const ViewPointer p = viewPointer(view);
    const int i = skillAt(p.x, p.y);
    PlayerSkillsGui& skills = PlayerSkillsGui::instance();
    // No cell, a learned skill or too few souls: nothing is bought.
    if (i < 0 || skills.isLearned(i) || playerSouls < skills.costs[static_cast<std::size_t>(i)])
        return false;
    const std::int32_t cost = skills.costs[static_cast<std::size_t>(i)];
    // A learned list cut short by a damaged player file grows back to every skill.
    if (skills.learned.size() < SkillCount)
        skills.learned.resize(SkillCount, 0);
    playerSouls -= cost;
    skills.learned[static_cast<std::size_t>(i)] = 1;
    return true;
}

void PlayerSkillsPanel::draw(const amb::View& view) const
{
    if (!m_open)
        return;
    const PlayerSkillsGui& skills = PlayerSkillsGui::instance();
    const int x = static_cast<int>(view.x() + panelX), y = static_cast<int>(view.y() + panelY);
    amb::metatextureUse("userInterface");
    amb::drawSprite("skillback", 0, x, y);
    for (int i = 0; i < SkillCount; ++i) {
        // A skill neither learned nor affordable is drawn at half brightness.
        const bool affordable = skills.isLearned(i) || playerSouls >= skills.costs[static_cast<std::size_t>(i)];
        const float shade = affordable ? 1.f : 0.5f;
        glColor4f(shade, shade, shade, 1.f);
        amb::drawSprite("skills", static_cast<unsigned>(i), x + cell * i + 5, y + 21);
    }
    amb::metatextureUse("icons");
    glColor4f(1.f, 1.f, 1.f, 1.f);
    // Prices are shown only for skills not yet learned.
    for (int i = 0; i < SkillCount; ++i)
        if (!skills.isLearned(i))
            amb::drawSpriteNumber("digits", skills.costs[static_cast<std::size_t>(i)],
                static_cast<float>(x + cell * i + 30), static_cast<float>(y + 39), -1.f, false, 1, 0);
    const ViewPointer p = viewPointer(view);
    // The hovered skill's caption is drawn 16 pixels right of the pointer.
    const int hovered = skillAt(p.x, p.y);
    if (hovered >= 0)
        GuiFonts::instance().regular().draw(amb::View::mouse_x() + 16.f, amb::View::mouse_y(), skillCaption(hovered));
}
