// Values the player character, the interface and the player file share: the skills bought (with
// their prices in souls), the soul counter, and whether the interface took the pointer this
// frame (the character then ignores the mouse buttons).
#pragma once

#include <cstdint>
#include <vector>

namespace amb {
class View;
}

// Index into the skill vectors.
enum SkillId : int {
    SkillRun = 0,
    SkillDash = 1,
    SkillThrust = 2,
    SkillSuperSlice = 3,
    SkillDoubleSlice = 4,
    SkillDive = 5,
    SkillDoubleJump = 6,
    SkillCount = 7,
};

class PlayerSkillsGui {
public:
    // Built on first use, destroyed at exit.
    static PlayerSkillsGui& instance();

    // False for an index outside 0..6 or beyond a shorter learned vector.
    bool isLearned(int skill) const;

    // One byte per skill, 1 once bought; the player file replaces it whole.
    std::vector<std::uint8_t> learned = std::vector<std::uint8_t>(SkillCount, 0);
    std::vector<std::int32_t> costs{50, 100, 200, 300, 400, 500, 600};

    // The panel that sells the skills (P), at its offset from the view's top-left corner.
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
    PlayerSkillsGui() = default;

    bool m_open = false;
};

// The skill's caption for the skills panel (two lines where it holds "\n"); empty outside 0..6.
const char* skillCaption(int skill);

// The souls the player owns.
extern std::int32_t playerSouls;
// Cleared by the HUD at the start of its update, set when the interface takes the pointer.
extern bool guiHasMouse;
