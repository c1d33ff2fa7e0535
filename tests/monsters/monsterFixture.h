// Monsters on a small world: a fresh context, a 128 x 128-tile world with a floor, a Monster table
// whose attacks tell themselves apart, a foe on the player's team, a wall clock moved by hand, and
// the monsters' atlases listed without pictures (the slime reads a frame count while it jumps).
#pragma once

#include "../living/itemFixture.h"
#include "../terra/terraFixtures.h"

#include "collision/rect.h"
#include "core/random.h"
#include "common/objectType.h"
#include "living/aliveObject.h"
#include "living/damageZone.h"
#include "living/soul.h"
#include "living/wallClock.h"
#include "monsters/monsterSoundBank.h"
#include "scene/instanceCreate.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "window/framerate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace montest {

// Standing in for the player: team 1, a 20 x 40 box, a large life, every record it takes kept.
class Foe : public AliveObject {
public:
    Foe(float x, float y) : terra::DynamicObject(x, y, ObjectType::Character, &box) { life = 100000; }
    std::uint32_t team() const override { return 1; }
    float baseMaxLife() const override { return 100000; }
    std::int32_t receiveDamage(const DamageRecord& record) override
    {
        records.push_back(record);
        return AliveObject::receiveDamage(record);
    }
    // Which attack of the definition a record came from (the third further value carries it).
    int lastAttack() const { return records.empty() ? -1 : static_cast<int>(records.back().further[2]); }

    static inline const amb::Rect box{0, 0, 20, 40};
    std::vector<DamageRecord> records;
};

// An atlas without picture holding sprites of the given frame counts.
inline amb::MetaTexture* atlasOf(std::initializer_list<std::pair<const char*, int>> sprites)
{
    auto* atlas = new amb::MetaTexture();
    int x = 0;
    for (const auto& [name, frames] : sprites) {
        amb::TexturePacker::TextureInfo info;
        info.name = name;
        info.frames = frames;
        info.frameWidth = 8;
        info.frameHeight = 8;
        for (int i = 0; i < frames; ++i) {
            info.bounds.push_back({0, 0, 8, 8});
            atlas->addFrame(x, 0, 8, 8);
            x += 8;
        }
        atlas->addAnimation(info);
    }
    atlas->setSize(x, 8);
    return atlas;
}

struct MonsterTest : WorldTest {
    static constexpr int floorRow = 100;
    static constexpr float floorTop = floorRow * 16.f;

    void SetUp() override
    {
        WorldTest::SetUp();
        world->resize(1, 1);
        for (int c = 0; c < 128; ++c)
            put(c, floorRow);
        itemtest::resetDefinitions();
        gel = itemtest::drop("hv_drop_gel");
        auto& table = StaticContainer<MonsterDefinition>::_elements;
        table.assign(24, MonsterDefinition());
        for (MonsterDefinition& m : table) {
            m.life = 20;
            m.souls = 2;
            m.mass = 1;
            m.knockBack = 1;
            m.drops = {DropEntry{1.f, gel, 2, 2}};
            for (int i = 0; i < 4; ++i) {
                DamageRecord r(0, 5.f * static_cast<float>(i + 1), 0, 0);
                r.further = {0, 0, static_cast<float>(i)};
                m.attacks.push_back(r);
            }
        }
        setWallClock([this] { return now; });
        amb::framerateFixFactor(1.0);
        amb::metatextureAdd("slime_monster", atlasOf({{"jumping", 9}}));
        amb::srand(1);
    }
    void TearDown() override
    {
        context->purge();
        WorldTest::TearDown();
        setWallClock(nullptr);
        amb::framerateFixFactor(0);
        amb::metatextureClear();
        MonsterSoundBank::release();
        StaticContainer<MonsterDefinition>::_elements.clear();
    }

    // Steps of the whole context, the wall clock moving by a frame at 60 per second each time.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            context->step(1.f, true);
            now += 16'666'667;
        }
    }
    int count(int index) const { return context->instanceNumber(index); }
    // Objects of that index made since `before` was taken.
    std::vector<amb::ObjectBase*> createdSince(int index, const std::vector<amb::ObjectBase*>& before) const
    {
        std::vector<amb::ObjectBase*> made;
        for (amb::ObjectBase* o : context->instances(index))
            if (std::find(before.begin(), before.end(), o) == before.end())
                made.push_back(o);
        return made;
    }
    // The damage zones one update of the monster makes.
    std::vector<DamageZone*> zonesOf(AliveObject& monster)
    {
        const auto before = context->instances(ObjectType::DamageZone);
        monster.step(1.f);
        std::vector<DamageZone*> made;
        for (amb::ObjectBase* o : createdSince(ObjectType::DamageZone, before))
            made.push_back(dynamic_cast<DamageZone*>(o));
        return made;
    }
    // One zone in an update whose clock (after it) is well inside the open window, none well outside.
    static void expectWindow(const std::vector<DamageZone*>& zones, float clock, float from, float to)
    {
        if (clock > from + 0.05f && clock < to - 0.05f) {
            EXPECT_EQ(zones.size(), 1u) << clock;
        }
        if (clock < from - 0.05f || clock > to) {
            EXPECT_TRUE(zones.empty()) << clock;
        }
    }
    // A wall `tiles` high standing on the floor, its left face at `column`.
    void wall(int column, int tiles)
    {
        for (int r = floorRow - tiles; r < floorRow; ++r)
            put(column, r);
    }
    bool exists(unsigned id) const { return context->instanceExists(id); }
    Foe* foe(float x, float y) { return amb::instanceCreate<Foe>(x, y); }
    // The sum carried by every soul in the context.
    std::int32_t soulTotal() const
    {
        std::int32_t total = 0;
        for (amb::ObjectBase* o : context->instances(ObjectType::Soul))
            total += static_cast<Soul*>(o)->amount;
        return total;
    }

    AssetId gel;
    std::int64_t now = 1'000'000'000'000;
};

} // namespace montest
