// Living objects for tests: a box-shaped living object whose maxima, resistances, mass, team and
// hooks a test sets, a fresh global context, and a wall clock the test moves by hand.
#pragma once

#include "collision/rect.h"
#include "common/objectType.h"
#include "living/aliveObject.h"
#include "living/wallClock.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "terra/world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

class Dummy : public AliveObject {
public:
    Dummy(float x, float y, const amb::Shape* mask) : terra::DynamicObject(x, y, 10, mask) {}

    float baseMaxLife() const override { return maxLifeBase; }
    float baseMaxStamina() const override { return maxStaminaBase; }
    ResistanceVector resistances() const override { return armour; }
    float mass() const override { return massValue; }
    bool canBeKnockedBack() const override { return knockable; }
    std::uint32_t team() const override { return teamBits; }
    void onHurt() override { ++hurts; }
    void onDeath() override { ++deaths; }
    void update(float dt) override { lastUpdate = dt; }

    float maxLifeBase = 100;
    float maxStaminaBase = 50;
    ResistanceVector armour;
    float massValue = 1;
    bool knockable = true;
    std::uint32_t teamBits = 16;
    int hurts = 0;
    int deaths = 0;
    float lastUpdate = -1;
};

struct LivingTest : ::testing::Test {
    void SetUp() override
    {
        amb::InstanceContext::setGlobal(*context);
        setWallClock([this] { return now; });
    }
    void TearDown() override
    {
        // Purged first: destructors that reach other objects find them by id.
        context->purge();
        context.reset();
        setWallClock(nullptr);
    }

    // A 20 x 40 living object at full life.
    Dummy* spawn(float x, float y)
    {
        Dummy* d = amb::instanceCreate<Dummy>(x, y, &box);
        d->life = 100;
        return d;
    }
    int digitsCount() const { return context->instanceNumber(ObjectType::DamageDigits); }

    amb::Rect box{0, 0, 20, 40};
    std::int64_t now = 1'000'000'000'000;
    std::unique_ptr<amb::InstanceContext> context = std::make_unique<amb::InstanceContext>();
};

// The same with a one-chunk world of empty tiles, for zones that look for line of sight.
struct LivingWorldTest : LivingTest {
    void SetUp() override
    {
        LivingTest::SetUp();
        world = std::make_unique<terra::World>();
        world->resize(1, 1);
    }
    void TearDown() override
    {
        LivingTest::TearDown();
        world.reset();
    }

    std::unique_ptr<terra::World> world;
};
