// A player on a one-chunk world with ground: a brain that plays a button mask the test sets, the
// item bar, backpack and equipment, the pointer in world pixels, and a step of the whole context.
#pragma once

#include "ambience/gameSoundBank.h"
#include "assets_api/swordDefinition.h"
#include "game/playerSkills.h"
#include "gui/playerGuiItemsBar.h"
#include "living/character.h"
#include "living/input.h"
#include "living/inventory.h"
#include "living/playerAction.h"
#include "living/wallClock.h"
#include "scene/instanceCreate.h"
#include "window/view.h"

#include "worldObjectsFixture.h"

#include <cstdint>

class ScriptedBrain : public CharacterBrain {
public:
    void readInput(float) override { advance(next); }
    void postUpdate(float) override { recordPresses(); }

    std::uint32_t next = 0;
};

struct CharacterTest : WorldObjects {
    // The ground's top row; the player stands on it at column 20.
    static constexpr int groundRow = 30;

    void SetUp() override
    {
        WorldObjects::SetUp();
        setWallClock([this] { return now; });
        floor(groundRow);
        floor(groundRow + 1);
        GameSoundBank::release();
        PlayerSkillsGui::instance().learned.assign(SkillCount, 0);
        guiHasMouse = false;
        brain = new ScriptedBrain;
        auto* action = new PlayerAction(&barWindow, &backpack, &equipment);
        player = amb::instanceCreate<Character>(320.f, groundRow * 16.f - 48.f, brain, action);
        pointAt(400, 300);
    }
    void TearDown() override
    {
        PlayerSkillsGui::instance().learned.assign(SkillCount, 0);
        context->purge();
        setWallClock(nullptr);
        WorldObjects::TearDown();
    }

    void pointAt(float x, float y)
    {
        amb::View::m_mouse_x = x;
        amb::View::m_mouse_y = y;
    }
    // One frame of every object with these buttons down.
    void frame(std::uint32_t mask = 0)
    {
        brain->next = mask;
        now += 16'666'667;
        context->step(1.f, true);
    }
    void frames(int n, std::uint32_t mask = 0)
    {
        for (int i = 0; i < n; ++i)
            frame(mask);
    }
    // A sword-category item of these powers in that bar slot (0: primary, 1: the selected place).
    AssetId giveSword(int slot, int mining, int chopping, int cooldown = 0, float speed = 1.f)
    {
        const AssetId id = itemtest::sword("sword" + std::to_string(++made));
        SwordDefinition& s = StaticContainer<SwordDefinition>::_elements[id.index];
        s.digPower = mining;
        s.cutPower = chopping;
        s.useValue = cooldown;
        s.useAnimationSpeed = speed;
        s.damage = DamageRecord(0, 0, 10, 0);
        bar.slot(slot) = ItemSlot(id, 1);
        return id;
    }
    void learn(int skill) { PlayerSkillsGui::instance().learned[static_cast<std::size_t>(skill)] = 1; }
    // The centre of a tile in world pixels.
    static float centre(int tile) { return static_cast<float>(tile) * 16.f + 8.f; }

    Inventory bar{12};
    Inventory backpack{40};
    Inventory equipment{16};
    PlayerGuiItemsBar barWindow{&bar, amb::View(0, 0, 800, 600)};
    ScriptedBrain* brain = nullptr;
    Character* player = nullptr;
    std::int64_t now = 1'000'000'000'000;
    int made = 0;
};
