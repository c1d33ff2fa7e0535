// The skeleton's figures on the zombi's walker.
#include "monsters/unique/skeleton.h"

#include "common/objectType.h"
#include "monsters/monsterSoundBank.h"

// It uses the zombi's collision and melee boxes and the zombi's sounds, with its own atlas and
// figure values.
const Zombi::Figures Skeleton::skeletonFigures = {
    {MonsterTypes::Skeleton, "skeleton_monster", collisionBoxes.data(), Die, MonsterSoundBank::ZombiHurt,
        MonsterSoundBank::ZombiDie, MonsterSoundBank::ZombiAttack},
    &meleeBoxes, 40, 8, 15, 20, 2, 4, false, false, true};

// `emerging` is passed straight on to the zombi.
Skeleton::Skeleton(std::int32_t level, float x, float y, bool emerging)
    : terra::DynamicObject(x, y, ObjectType::Skeleton, &collisionBoxes[0]),
      Zombi(skeletonFigures, level, x, y, ObjectType::Skeleton, emerging)
{
}
