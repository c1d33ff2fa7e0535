// A player character on a one-chunk world with a floor, driven by a scripted brain: input masks,
// keys, the wheel and the pointer set frame by frame, the wall clock moved by a frame each step.
#pragma once

#include "assets_api/edibleDefinition.h"
#include "assets_api/swordDefinition.h"
#include "collision/collisionGrid.h"
#include "common/objectType.h"
#include "common/playerSkills.h"
#include "gui/playerGuiItemsBar.h"
#include "living/character.h"
#include "living/characterStates.h"
#include "living/decoration.h"
#include "living/input.h"
#include "living/inventory.h"
#include "living/playerAction.h"
#include "living/wallClock.h"
#include "scene/instanceCreate.h"
#include "window/input.h"
#include "window/inputState.h"
#include "window/view.h"

#include "../terra/terraFixtures.h"
#include "itemFixture.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The mask it is given is the frame's input.
class ScriptBrain : public CharacterBrain {
public:
    void readInput(float) override { advance(next); }
    void postUpdate(float) override { recordPresses(); }
    std::uint32_t next = 0;
};

struct CharacterWorld : WorldTest {
    static constexpr int floorRow = 60;
    static constexpr float standY = floorRow * 16 - 48;

    void SetUp() override
    {
        WorldTest::SetUp();
        itemtest::resetDefinitions();
        world->resize(1, 1);
        context->setSpacePartitioning(
            static_cast<unsigned>(ObjectType::Decoration), std::make_unique<amb::CollisionGrid>(2048, 2048, 2, 2));
        auto& blocks = StaticContainer<BlockDefinition>::_elements;
        blocks.emplace_back().hitPoints = 200; // 5
        blocks.emplace_back().hitPoints = 10;  // 6: dirt
        blocks.emplace_back().hitPoints = 10;  // 7: crumbles
        blocks.back().crumbles = true;
        floor(0, 127);
        for (int i = 0; i < 12; ++i)
            bar.clearSlot(i);
        setWallClock([this] { return now; });
        amb::ioClear();
        amb::inputState::setWheel(0);
        pointerAt(2000, 0);
        PlayerSkillsGui::instance().learned.assign(SkillCount, 0);
        playerSouls = 0;
        guiHasMouse = false;
    }
    void TearDown() override
    {
        context->purge();
        setWallClock(nullptr);
        amb::ioClear();
        PlayerSkillsGui::instance().learned.assign(SkillCount, 0);
        WorldTest::TearDown();
        testdefs::resetDefinitions();
    }

    void floor(int from, int to, int row = floorRow, int id = 6)
    {
        for (int c = from; c <= to; ++c)
            put(c, row, terra::fullSquareShape, id);
    }
    static void pointerAt(float x, float y)
    {
        amb::View::m_mouse_x = x;
        amb::View::m_mouse_y = y;
    }
    static void learn(SkillId skill) { PlayerSkillsGui::instance().learned[skill] = 1; }

    // A character standing idle on the floor at x (three frames to land).
    Character* spawn(float x, float y = standY)
    {
        brain = new ScriptBrain;
        action = new PlayerAction(&barWindow, &backpack, &equipment);
        player = amb::instanceCreate<Character>(x, y, brain, action);
        for (int i = 0; i < 3; ++i)
            frame();
        return player;
    }
    // One step of everything with this frame's input mask and keys down (the others up).
    void frame(std::uint32_t mask = 0, const std::vector<int>& keys = {}, int wheel = 0)
    {
        amb::inputState::storePrevious();
        for (int k = 0; k < 256; ++k)
            amb::inputState::setKey(static_cast<unsigned long long>(k), false);
        for (int k : keys)
            amb::inputState::setKey(static_cast<unsigned long long>(k), true);
        amb::inputState::setWheel(wheel);
        brain->next = mask;
        now += 16666667;
        context->step(1, true);
    }
    void frames(int n, std::uint32_t mask = 0)
    {
        for (int i = 0; i < n; ++i)
            frame(mask);
    }
    int state() const { return player->currentStateId(); }
    CharJumpingState& air() const { return *dynamic_cast<CharJumpingState*>(player->states()[5]); }

    // A decoration definition of one tile, adjusted by the caller.
    unsigned decoration(const std::function<void(DecorationDefinition&)>& more)
    {
        const AssetId id = itemtest::decoration("deco" + std::to_string(decorationCount++));
        DecorationDefinition& d = StaticContainer<DecorationDefinition>::_elements[id.index];
        d.width = d.spriteWidth = d.height = d.spriteHeight = 1;
        more(d);
        return id.index;
    }

    // A sword-category item of these powers in that bar slot (0: the primary hand).
    AssetId giveSword(int slot, int mining, int chopping, int cooldown = 0, float speed = 1.f)
    {
        const AssetId id = itemtest::sword("sword" + std::to_string(decorationCount++));
        SwordDefinition& s = StaticContainer<SwordDefinition>::_elements[id.index];
        s.digPower = mining;
        s.cutPower = chopping;
        s.useValue = cooldown;
        s.useAnimationSpeed = speed;
        s.damage = DamageRecord(0, 0, 10, 0);
        bar.slot(slot) = ItemSlot(id, 1);
        return id;
    }
    // The centre of a tile in world pixels.
    static float centre(int tile) { return static_cast<float>(tile) * 16.f + 8.f; }

    std::int64_t now = 1'000'000'000'000;
    Inventory backpack{512};
    Inventory bar{12};
    Inventory equipment{20};
    amb::View view{0, 0, 960, 540};
    PlayerGuiItemsBar barWindow{&bar, view};
    ScriptBrain* brain = nullptr;
    PlayerAction* action = nullptr;
    Character* player = nullptr;
    int decorationCount = 0;
};
