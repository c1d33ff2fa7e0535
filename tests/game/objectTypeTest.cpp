// Object indices: every class's number is its row of the table, handed out from 0 to 40.
#include "common/objectType.h"

#include <gtest/gtest.h>

// Each ObjectType constant must equal its position in this list, so adding, removing or reordering
// a class breaks the test; count() must stay one past the last row (40 + 1 = 41).
TEST(ObjectType, EveryIndexIsItsRowAndTheCounterEndsAt41)
{
    const int table[] = {ObjectType::Unused0, ObjectType::Unused1, ObjectType::TreePlain, ObjectType::Decoration,
        ObjectType::Character, ObjectType::SandWormPart, ObjectType::SandWorm, ObjectType::Scorpion,
        ObjectType::Fourmilion, ObjectType::Wesh, ObjectType::Headcrab, ObjectType::Yeti, ObjectType::Batfrog,
        ObjectType::Zombi, ObjectType::Skeleton, ObjectType::Bat, ObjectType::Slime, ObjectType::SlimeParticle,
        ObjectType::GolemHell, ObjectType::Butcher, ObjectType::Mimic, ObjectType::Wisp, ObjectType::Eagle,
        ObjectType::SpikeSpellDirectionnal, ObjectType::GroundMagma, ObjectType::Bullet, ObjectType::Boomerang,
        ObjectType::MagicBullet, ObjectType::BulletDeath, ObjectType::SonicWave, ObjectType::Spirit,
        ObjectType::DamageZone, ObjectType::DroppedItem, ObjectType::Soul, ObjectType::Unused34, ObjectType::Explosion,
        ObjectType::SeedHarvest, ObjectType::Unused37, ObjectType::Unused38, ObjectType::DamageDigits,
        ObjectType::Unused40};
    // Guards the literal 41 in the loop below: with fewer entries, table[row] would read past the
    // array.
    ASSERT_EQ(std::size(table), 41u);
    for (int row = 0; row < 41; ++row)
        EXPECT_EQ(table[row], row) << "row " << row;
    // Checked apart from the rows, since the counter is kept separately from the named constants
    // and must still agree with the 41 listed.
    EXPECT_EQ(ObjectType::count(), 41);
    // Spot checks against the table's named rows.
    EXPECT_EQ(ObjectType::Decoration, 3);
    EXPECT_EQ(ObjectType::DroppedItem, 32);
    EXPECT_EQ(ObjectType::DamageDigits, 39);
}
