// The headcrab's figures.
#include "monsters/headcrab.h"

#include "common/objectType.h"
#include "monsters/monsterSoundBank.h"

// A 40 by 30 box from the object's origin, used both as this headcrab's collision mask and as the
// box in its figures.
const amb::Rect Headcrab::collisionBox(0, 0, 40, 30);

// After the look: walk clock 0.3 per frame unit, walk speed 4, springs at crouch clock 4, flat
// leap speed 8, hurts every target touched, body gone at death clock 13.
const Pouncer::Figures Headcrab::figures = {
    {MonsterTypes::Headcrab, "headcrab_monster", &Headcrab::collisionBox, Die, MonsterSoundBank::HeadcrabHurt,
        MonsterSoundBank::HeadcrabDie, MonsterSoundBank::HeadcrabAttack},
    0.3f, 4.f, 4.f, 8.f, true, 13.f};

// terra::DynamicObject is a virtual base, so this call, not Pouncer's zero one, sets position,
// object type and mask.
Headcrab::Headcrab(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Headcrab, &collisionBox), Pouncer(figures, level)
{
}
