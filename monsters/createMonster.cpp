// Which class each monster type builds. Types whose class is not in the game yet answer null.
#include "monsters/createMonster.h"

#include "monsters/bat.h"
#include "monsters/batfrog.h"
#include "monsters/eagle.h"
#include "monsters/headcrab.h"
#include "monsters/sandWorm.h"
#include "monsters/spirit.h"
#include "monsters/unique/golem.h"
#include "monsters/unique/scorpion.h"
#include "monsters/unique/skeleton.h"
#include "monsters/unique/slime.h"
#include "monsters/unique/superYeti.h"
#include "monsters/unique/zombi.h"
#include "monsters/wesh.h"
#include "monsters/wisp.h"
#include "scene/instanceCreate.h"

// Several types share one class and pass their type to it, so that class can tell its variants
// apart.
AliveObject* createMonster(std::uint16_t type, std::int32_t level, float x, float y, bool emerging)
{
    AliveObject* monster = nullptr;
    switch (type) {
    case MonsterTypes::Wisp:
        monster = amb::instanceCreate<Wisp>(level, x, y);
        break;
    case MonsterTypes::Slime:
    case MonsterTypes::SandSlime:
    case MonsterTypes::SnowSlime:
    case MonsterTypes::CavernSlime:
        monster = amb::instanceCreate<Slime>(level, x, y, type);
        break;
    case MonsterTypes::Zombi:
        // Only Zombi, Skeleton and GolemHell receive the emerging flag.
        monster = amb::instanceCreate<Zombi>(level, x, y, emerging);
        break;
    case MonsterTypes::Skeleton:
        monster = amb::instanceCreate<Skeleton>(level, x, y, emerging);
        break;
    case MonsterTypes::Repty:
    case MonsterTypes::SandRepty:
    case MonsterTypes::SnowRepty:
        // Unlike the others, Batfrog takes the type as its first argument.
        monster = amb::instanceCreate<Batfrog>(type, level, x, y);
        break;
    case MonsterTypes::SandWorm:
    case MonsterTypes::WormRock:
        // The fifth argument grows with the level as 3 * level + 10, so level 2 gives 16.
        monster = amb::instanceCreate<SandWorm>(type, level, x, y, 3 * level + 10, false);
        break;
    case MonsterTypes::Scorpion:
        monster = amb::instanceCreate<Scorpion>(level, x, y);
        break;
    case MonsterTypes::Yeti:
        monster = amb::instanceCreate<SuperYeti>(level, x, y);
        break;
    case MonsterTypes::IceEagle:
        monster = amb::instanceCreate<Eagle>(level, x, y);
        break;
    case MonsterTypes::Bat:
    case MonsterTypes::ToxicBat:
        monster = amb::instanceCreate<Bat>(level, x, y, type);
        break;
    case MonsterTypes::Headcrab:
        monster = amb::instanceCreate<Headcrab>(level, x, y);
        break;
    case MonsterTypes::Crawler:
        monster = amb::instanceCreate<Wesh>(level, x, y);
        break;
    case MonsterTypes::Spirit:
        monster = amb::instanceCreate<Spirit>(level, x, y);
        break;
    case MonsterTypes::LavaGolem:
        monster = amb::instanceCreate<GolemHell>(level, x, y, emerging);
        break;
    default:
        // The default case returns before the heal below, so an unknown type creates nothing and
        // yields null.
        return nullptr;
    }
    // Each created monster is healed by its maxLife, so it starts at full life.
    monster->heal(static_cast<float>(monster->maxLife()));
    return monster;
}

AliveObject* spawnMonster(std::int32_t type, std::int32_t level, float x, float y, bool emerging)
{
    // Conversion to an unsigned 16-bit type wraps modulo 65536, so 65537 becomes type 1.
    return createMonster(static_cast<std::uint16_t>(type), level, x, y, emerging);
}
