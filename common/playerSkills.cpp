// The skills object and the two program-wide player values.
#include "common/playerSkills.h"

std::int32_t playerSouls = 0;
bool guiHasMouse = false;

PlayerSkillsGui& PlayerSkillsGui::instance()
{
    static PlayerSkillsGui skills;
    return skills;
}

bool PlayerSkillsGui::isLearned(int skill) const
{
    // The check uses the vector's actual size, not SkillCount, because the player file may replace
    // learned with a shorter vector; any byte other than 1 reads as not learned.
    return skill >= 0 && static_cast<std::size_t>(skill) < learned.size() &&
        learned[static_cast<std::size_t>(skill)] == 1;
}

const char* skillCaption(int skill)
{
    // The captions are in SkillId order, and each caption's second line names the input that uses
    // it.
    static const char* const captions[SkillCount] = {"Run\nShift", "Dash\nDouble press direction",
        "Thrust\nLeft mouse + Up", "Super Slice\nLeft mouse + Down", "Double Slice\nQ + Q", "Dive\nE in air",
        "Double jump"};
    return (skill >= 0 && skill < SkillCount) ? captions[skill] : "";
}
