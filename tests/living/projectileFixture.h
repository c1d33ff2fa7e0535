// Projectile and trap tests: a one-chunk world with decorations, a few Bullet, BulletSpawn and
// Tossing definitions made by each test, and box-shaped living targets.
#pragma once

#include "assets_api/bulletDefinition.h"
#include "assets_api/bulletSpawnDefinition.h"
#include "assets_api/tossingDefinition.h"
#include "living/bullet.h"
#include "living/wallClock.h"

#include "livingFixture.h"
#include "worldObjectsFixture.h"

#include <functional>
#include <string>

struct Projectiles : WorldObjects {
    void SetUp() override
    {
        WorldObjects::SetUp();
        setWallClock([this] { return now; });
    }
    void TearDown() override
    {
        context->purge();
        setWallClock(nullptr);
        WorldObjects::TearDown();
    }

    // A Bullet definition of the given stabbing damage, adjusted by the caller.
    unsigned bullet(float stabbing, const std::function<void(BulletDefinition&)>& more = {})
    {
        const AssetId id = itemtest::define<BulletDefinition>(
            AssetCategory::Bullet, "bullet" + std::to_string(StaticContainer<BulletDefinition>::_elements.size()));
        BulletDefinition& d = StaticContainer<BulletDefinition>::at(id.index);
        d.damageValue.setPhysical(stabbing, 0, 0, 0);
        if (more)
            more(d);
        return id.index;
    }
    AssetId spawnPattern(int pattern, float speed, float count = 0)
    {
        const AssetId id = itemtest::define<BulletSpawnDefinition>(AssetCategory::BulletSpawn,
            "spawn" + std::to_string(StaticContainer<BulletSpawnDefinition>::_elements.size()));
        BulletSpawnDefinition& s = StaticContainer<BulletSpawnDefinition>::at(id.index);
        s.patternValue = pattern;
        s.parameters = {speed, count};
        return id;
    }

    // A still bullet (speed 0 to the right unless told) with the 8 x 8 box traps give.
    Bullet* shoot(unsigned definition, float x, float y, float angle = 0, float speed = 0)
    {
        return amb::instanceCreate<Bullet>(std::make_unique<BulletDirectional>(angle, speed), definition, x, y,
            ObjectType::Bullet, std::make_unique<amb::Rect>(-4.f, -4.f, 4.f, 4.f));
    }

    // A 20 x 40 living object at full life, of the player's team unless told.
    Dummy* target(float x, float y, std::uint32_t team = 1)
    {
        Dummy* d = amb::instanceCreate<Dummy>(x, y, &box);
        d->life = 100;
        d->teamBits = team;
        return d;
    }

    void steps(int n, float dt = 1.f)
    {
        for (int i = 0; i < n; ++i)
            context->step(dt, true);
    }
    bool exists(unsigned id) const { return context->instanceExists(id); }

    amb::Rect box{0, 0, 20, 40};
    std::int64_t now = 1'000'000'000'000;
};
