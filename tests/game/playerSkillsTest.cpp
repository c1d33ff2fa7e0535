// Skills and player-wide values at program start, and indexes outside the skill list.
#include "common/playerSkills.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlayerSkills, NothingLearnedAtStartAndPricesInOrder)
{
    PlayerSkillsGui& skills = PlayerSkillsGui::instance();
    EXPECT_EQ(&skills, &PlayerSkillsGui::instance());
    // The loop runs from -1 to 7, one past each end of the seven prices, so indexes outside the
    // skill list must also read as not learned.
    for (int i = -1; i <= 7; ++i)
        EXPECT_FALSE(skills.isLearned(i)) << i;
    EXPECT_EQ(skills.costs, (std::vector<std::int32_t>{50, 100, 200, 300, 400, 500, 600}));
    EXPECT_EQ(playerSouls, 0);
    EXPECT_FALSE(guiHasMouse);

    skills.learned[SkillDash] = 1;
    EXPECT_TRUE(skills.isLearned(SkillDash));
    // Replacing the vector with two entries puts index 2 past its end.
    skills.learned = {1, 1};
    EXPECT_TRUE(skills.isLearned(1));
    EXPECT_FALSE(skills.isLearned(2)) << "a shorter vector from a damaged file reads as not learned";
    EXPECT_EQ(std::string(skillCaption(SkillDoubleJump)), "Double jump");
    // Index 9 is outside the list, and its caption is expected to be empty.
    EXPECT_EQ(std::string(skillCaption(9)), "");
}

} // namespace
