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

AliveObject* createMonster(std::uint16_t type, std::int32_t level, float x, float y, bool emerging)
{
    AliveObject* monster = nullptr;
    switch (type) {
    case 0:
        monster = amb::instanceCreate<Wisp>(level, x, y);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        monster = amb::instanceCreate<Slime>(level, x, y, type);
        break;
    case 5:
        monster = amb::instanceCreate<Zombi>(level, x, y, emerging);
        break;
    case 6:
        monster = amb::instanceCreate<Skeleton>(level, x, y, emerging);
        break;
    case 7:
    case 8:
    case 9:
        monster = amb::instanceCreate<Batfrog>(type, level, x, y);
        break;
    case 10:
    case 11:
        monster = amb::instanceCreate<SandWorm>(type, level, x, y, 3 * level + 10, false);
        break;
    case 12:
        monster = amb::instanceCreate<Scorpion>(level, x, y);
        break;
    case 14:
        monster = amb::instanceCreate<SuperYeti>(level, x, y);
        break;
    case 15:
        monster = amb::instanceCreate<Eagle>(level, x, y);
        break;
    case 16:
    case 17:
        monster = amb::instanceCreate<Bat>(level, x, y, type);
        break;
    case 18:
        monster = amb::instanceCreate<Headcrab>(level, x, y);
        break;
    case 19:
        monster = amb::instanceCreate<Wesh>(level, x, y);
        break;
    case 20:
        monster = amb::instanceCreate<Spirit>(level, x, y);
        break;
    case 23:
        monster = amb::instanceCreate<GolemHell>(level, x, y, emerging);
        break;
    default:
        return nullptr;
    }
    monster->heal(static_cast<float>(monster->maxLife()));
    return monster;
}

AliveObject* spawnMonster(std::int32_t type, std::int32_t level, float x, float y, bool emerging)
{
    return createMonster(static_cast<std::uint16_t>(type), level, x, y, emerging);
}
