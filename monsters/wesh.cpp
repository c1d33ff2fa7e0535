// The crawler's figures.
#include "monsters/wesh.h"

#include "common/objectType.h"
#include "monsters/monsterSoundBank.h"

// A single box; the look's boxes pointer points at it as the class-0 box.
const amb::Rect Wesh::box(0, 0, 30, 40);

// The look is followed by the pouncer's own tuning numbers; the crawler's die state is Die.
const Pouncer::Figures Wesh::figures = {
    {MonsterTypes::Crawler, "crawler_monster", &Wesh::box, Die, MonsterSoundBank::CrawlerHurt,
        MonsterSoundBank::CrawlerDie, MonsterSoundBank::CrawlerAttack},
    0.2f, 3.f, 3.f, 4.f, false, 9.f};

// DynamicObject is built here on the one box, because the most-derived class constructs it.
Wesh::Wesh(std::int32_t level, float x, float y)
    : terra::DynamicObject(x, y, ObjectType::Wesh, &box), Pouncer(figures, level)
{
}
