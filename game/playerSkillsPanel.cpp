// The skills panel: which cell the pointer is on, buying with souls, and its drawing.
#include "common/playerSkills.h"

#include "common/guiFonts.h"
#include "gui/viewPointer.h"
#include "sprite/sprites.h"
#include "window/input.h"
#include "window/view.h"

#include <GL/gl.h>

namespace {
// One skill cell's width in pixels, shared by the hit test and the drawing so that a click lands
// on the icon drawn there.
constexpr int cell = 28;
} // namespace

// A hit needs x in (panelX + 3, panelX + 3 + cell × SkillCount] and y in (panelY + 19, panelY +
// 47]. The cell is (px − panelX − 4) / cell, so px = panelX + 31 is skill 0, panelX + 32 is skill
// 1, and the right edge gives SkillCount − 1.
int PlayerSkillsGui::skillAt(int px, int py)
{
    if (!(panelX + 3 < px && px <= panelX + 3 + cell * SkillCount && panelY + 19 < py && py <= panelY + 47))
        return -1;
    return (px - panelX - 4) / cell;
}

bool PlayerSkillsGui::click(const amb::View& view)
{
    if (!m_open || !amb::mousePressed(amb::mb_left))
        return false;
    const ViewPointer p = viewPointer(view);
    const int i = skillAt(p.x, p.y);
    // Refused outside the cells, on a skill already learned, or when the souls fall short of its
    // cost.
    if (i < 0 || isLearned(i) || playerSouls < costs[static_cast<std::size_t>(i)])
        return false;
    // A learned list cut short by a damaged player file grows back to every skill.
    if (learned.size() < SkillCount)
        learned.resize(SkillCount, 0);
    playerSouls -= costs[static_cast<std::size_t>(i)];
    learned[static_cast<std::size_t>(i)] = 1;
    return true;
}

void PlayerSkillsGui::draw(const amb::View& view) const
{
    if (!m_open)
        return;
    const int x = static_cast<int>(view.x() + panelX), y = static_cast<int>(view.y() + panelY);
    amb::metatextureUse("userInterface");
    amb::drawSprite("skillback", 0, x, y);
    for (int i = 0; i < SkillCount; ++i) {
        // Learned skills and those the souls can buy are drawn at full brightness, the rest at
        // half.
        const bool affordable = isLearned(i) || playerSouls >= costs[static_cast<std::size_t>(i)];
        const float shade = affordable ? 1.f : 0.5f;
        glColor4f(shade, shade, shade, 1.f);
        amb::drawSprite("skills", static_cast<unsigned>(i), x + cell * i + 5, y + 21);
    }
    amb::metatextureUse("icons");
    // Back to white, or the last skill's shade would dim the cost digits and the caption.
    glColor4f(1.f, 1.f, 1.f, 1.f);
    for (int i = 0; i < SkillCount; ++i)
        if (!isLearned(i))
            amb::drawSpriteNumber("digits", costs[static_cast<std::size_t>(i)], static_cast<float>(x + cell * i + 30),
                static_cast<float>(y + 39), -1.f, false, 1, 0);
    const ViewPointer p = viewPointer(view);
    const int hovered = skillAt(p.x, p.y);
    if (hovered >= 0)
        GuiFonts::instance().regular().draw(amb::View::mouse_x() + 16.f, amb::View::mouse_y(), skillCaption(hovered));
}
