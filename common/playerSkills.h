// Values the player character, the interface and the player file share: the skills bought (with
// their prices in souls), the soul counter, and whether the interface took the pointer this
// frame (the character then ignores the mouse buttons). The panel that sells the skills is the
// interface's (gui/playerSkillsPanel.h).
#pragma once

#include <cstdint>
#include <vector>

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

private:
    PlayerSkillsGui() = default;
};

// The skill's caption for the skills panel (two lines where it holds "\n"); empty outside 0..6.
const char* skillCaption(int skill);

// The souls the player owns.
extern std::int32_t playerSouls;
// Cleared by the HUD at the start of its update, set when the interface takes the pointer.
extern bool guiHasMouse;
