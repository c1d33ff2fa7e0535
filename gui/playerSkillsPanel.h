// The panel that sells the skills (P): which cell the pointer is on, buying with souls, and its
// drawing. What is learned and the prices stay with the skills record (common/playerSkills.h).
#pragma once

namespace amb {
class View;
}

class PlayerSkillsPanel {
public:
    // Built on first use, destroyed at exit: the panel stays open or closed whatever screen shows it.
    static PlayerSkillsPanel& instance();

    // The panel's offset from the view's top-left corner.
    static constexpr int panelX = 555, panelY = 200;

    bool isOpen() const { return m_open; }
    void open() { m_open = true; }
    void close() { m_open = false; }
    // The skill cell under the view-relative pixel, -1 when none.
    static int skillAt(int px, int py);
    // Open panel and a left press on a skill not yet learned that the souls pay for: bought,
    // and true. Nothing can be sold back.
    bool click(const amb::View& view);
    void draw(const amb::View& view) const;

private:
    PlayerSkillsPanel() = default;

    bool m_open = false;
};
