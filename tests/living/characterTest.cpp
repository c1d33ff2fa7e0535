// The player and what is around it: healing decorations, picking up drops, souls lost on death,
// worn armour, the torch light, eating and the pickaxe mode key.
#include "common/gameSoundBank.h"
#include "common/messageLog.h"
#include "living/droppedItem.h"
#include "living/soul.h"
#include "sound/sound.h"

#include "characterFixture.h"

#include <gtest/gtest.h>

namespace {

// World x at which each test here spawns the character; the teleport test also makes it the spawn
// point.
constexpr float startX = 800;

// Pool sources the game-bank entry took since the bank was built.
int plays(GameSoundBank::Entry entry)
{
    // The tests call GameSoundBank::release() before the frames they measure, so this count covers
    // only those frames: the last check expects 0 after a release and ten frames.
    int n = 0;
    // The comparison adds 1 for each pool source owned by the entry and 0 for any other.
    for (const amb::Sound::PoolEntry& e : amb::Sound::allSources)
        n += e.owner == &GameSoundBank::instance()[entry];
    return n;
}

// Sums the amounts instead of counting Soul objects, so the death test can check the total dropped
// however it is split.
int soulsLying(amb::InstanceContext& context)
{
    int amount = 0;
    for (amb::ObjectBase* o : context.instances(ObjectType::Soul))
        amount += dynamic_cast<Soul*>(o)->amount;
    return amount;
}

} // namespace

TEST_F(CharacterWorld, ANewCharacterHasTheStartingMaximaAndRegainsStaminaSlowly)
{
    Character& c = *spawn(startX);
    // 50 life and 20 stamina are the starting maxima; eating can raise the life maximum for later
    // characters.
    EXPECT_EQ(c.life, 50.f);
    EXPECT_EQ(c.maxStamina(), 20);
    c.stamina = 10;
    // 60 frames make one second, so stamina 10 becomes 10 + 0.25.
    frames(60);
    EXPECT_NEAR(c.stamina, 10.25f, 0.001f) << "a quarter per second";
    EXPECT_EQ(c.team(), 1u);
}

TEST_F(CharacterWorld, TheBestHealingDecorationAroundCountsNotTheSum)
{
    // Two healers: 5 life, and 3 life with -2 stamina. Only the larger life value applies.
    const unsigned five = decoration([](DecorationDefinition& d) { d.regen = {5, 0}; });
    const unsigned three = decoration([](DecorationDefinition& d) { d.regen = {3, -2}; });
    amb::instanceCreate<Decoration>(startX - 64, standY, five, false, false);
    amb::instanceCreate<Decoration>(startX + 64, standY, three, false, false);
    Character& c = *spawn(startX);
    c.life = 20;
    c.stamina = 10;
    // One second from life 20 gives 25, not 28, so the values are not added; stamina gains only
    // its own quarter, as the -2 is neither added nor subtracted.
    frames(60);
    EXPECT_NEAR(c.life, 25.f, 0.01f);
    EXPECT_NEAR(c.stamina, 10.25f, 0.01f) << "a negative regeneration counts as none";
    // Both decorations stand within 64 px of x 800, and x 1500 is far from both. Life also stays
    // at 25 there, so there is no base life regeneration.
    c.position.x = 1500;
    frames(60);
    EXPECT_NEAR(c.life, 25.f, 0.01f) << "out of reach";
}

TEST_F(CharacterWorld, DropsTouchingThePlayerAreAllTakenWithOneSoundAndWhatFindsNoRoomStaysInTheWorld)
{
    const AssetId stone = itemtest::drop("stone"), wood = itemtest::drop("wood");
    Character& c = *spawn(startX);
    const amb::Pt2 centre = c.boundingBox().center();
    GameSoundBank::release();
    // Both drops sit a few pixels from the box centre, so they touch the character in the first
    // frame.
    amb::instanceCreate<DroppedItem>(centre.x - 4, centre.y, ItemSlot(stone, 3), 0.f, 0.f);
    amb::instanceCreate<DroppedItem>(centre.x + 2, centre.y, ItemSlot(wood, 2), 0.f, 0.f);
    frame();
    EXPECT_EQ(context->instanceNumber(ObjectType::DroppedItem), 0);
    EXPECT_EQ(bar.count(stone), 3);
    EXPECT_EQ(bar.count(wood), 2);
    EXPECT_TRUE(bar.slot(0).isEmpty()) << "never into the primary hand";
    // Two drops are taken in the same frame, but the pickup sound plays only once.
    EXPECT_EQ(plays(GameSoundBank::GetDrop), 1);

    // Everything full but for two stones on a stack: those two are taken, the rest of that drop
    // and the whole of the other stay in the world.
    const AssetId filler = itemtest::drop("filler");
    // Fills all 12 bar slots and all 512 backpack slots with full stacks, so the only free room is
    // the two stones missing from slot 7.
    for (int i = 0; i < 12; ++i)
        bar.setSlot(i, ItemSlot(filler, ItemSlot::stackLimit));
    for (int i = 0; i < 512; ++i)
        backpack.setSlot(i, ItemSlot(filler, ItemSlot::stackLimit));
    backpack.setSlot(7, ItemSlot(stone, ItemSlot::stackLimit - 2));
    const AssetId other = itemtest::drop("other");
    // "other" fits nowhere at all; the 5 stones fit only 2 at a time.
    auto* lying = amb::instanceCreate<DroppedItem>(centre.x - 3, centre.y, ItemSlot(other, 1), 0.f, 0.f);
    auto* stones = amb::instanceCreate<DroppedItem>(centre.x + 3, centre.y, ItemSlot(stone, 5), 0.f, 0.f);
    const unsigned lyingId = lying->id(), stonesId = stones->id();
    GameSoundBank::release();
    frame();
    EXPECT_EQ(backpack.slot(7).count(), ItemSlot::stackLimit);
    ASSERT_TRUE(context->instanceExists(stonesId));
    EXPECT_EQ(stones->item().id(), stone);
    EXPECT_EQ(stones->item().count(), 3) << "the drop keeps what found no room";
    ASSERT_TRUE(context->instanceExists(lyingId));
    EXPECT_EQ(lying->item().count(), 1);
    EXPECT_EQ(bar.count(other) + backpack.count(other), 0);
    EXPECT_EQ(plays(GameSoundBank::GetDrop), 1) << "the two stones taken";
    GameSoundBank::release();
    // A drop that cannot fit is tried again each frame. It changes nothing and plays no sound.
    frames(10);
    EXPECT_EQ(plays(GameSoundBank::GetDrop), 0) << "nothing taken, nothing heard";
    EXPECT_EQ(stones->item().count(), 3);

    // A slot freed: the stones, collected first (the later drop), take it whole.
    backpack.setSlot(100, ItemSlot());
    frame();
    EXPECT_FALSE(context->instanceExists(stonesId));
    EXPECT_EQ(backpack.slot(100).id(), stone);
    EXPECT_EQ(backpack.slot(100).count(), 3);
    EXPECT_TRUE(context->instanceExists(lyingId));
}

TEST_F(CharacterWorld, SoulsArePickedUpOnceOldEnough)
{
    Character& c = *spawn(startX);
    const amb::Pt2 centre = c.boundingBox().center();
    // 7 souls, placed touching the character.
    amb::instanceCreate<Soul>(centre.x + 3, centre.y, 7, 0.f, 0.f);
    frame();
    EXPECT_EQ(playerSouls, 0) << "too young";
    // Waits up to two seconds for the soul to age, stopping at the first frame that collects it.
    for (int i = 0; i < 120 && playerSouls == 0; ++i)
        frame();
    EXPECT_EQ(playerSouls, 7);
    EXPECT_EQ(context->instanceNumber(ObjectType::Soul), 0);
}

TEST_F(CharacterWorld, DeathTakesFifteenPercentOfTheSoulsRoundedDownAndTheBodyGoesAfterItsAnimation)
{
    const struct {
        int souls, left;
    } cases[] = {{100, 85}, {6, 6}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.souls);
        // Clears the previous case's body and souls, so soulsLying counts only this death.
        context->purge();
        Character& c = *spawn(startX);
        const unsigned id = c.id();
        playerSouls = k.souls;
        // 1000 is far above the 50 starting life, so one call kills.
        c.loseLife(1000);
        EXPECT_EQ(playerSouls, k.left);
        EXPECT_EQ(soulsLying(*context), k.souls - k.left);
        int n = 0;
        // Counts frames until the body is removed, capped at 100 so that a body that never goes
        // cannot hang the test.
        while (context->instanceExists(id) && n < 100) {
            frame();
            ++n;
        }
        // 11 at 0.2 a frame: 55 frames, one more where the float sum falls short.
        EXPECT_GE(n, 55);
        EXPECT_LE(n, 56);
    }
}

TEST_F(CharacterWorld, OnlyTheWornArmourSlotsResistAndATorchInTheBarLights)
{
    const AssetId helmet = itemtest::armour("helmet");
    // Sets only resistance index 1 of this helmet to 0.1.
    StaticContainer<ArmorDefinition>::_elements[helmet.index].resistances.values[1] = 0.1f;
    Character& c = *spawn(startX);
    equipment.setSlot(7, ItemSlot(helmet, 1));
    EXPECT_EQ(c.resistances().values[1], 0.f) << "slot 7 only shows";
    // Each of the three worn slots adds 0.1, so the total is 0.3. Resistances add up, unlike
    // healing decorations.
    for (int worn : {4, 8, 12})
        equipment.setSlot(worn, ItemSlot(helmet, 1));
    EXPECT_FLOAT_EQ(c.resistances().values[1], 0.3f);

    // With no torch the colour is black with the top byte 0xFF. A torch's first light point
    // supplies the lower three bytes.
    EXPECT_EQ(c.lightColor(), 0xFF000000u);
    const unsigned torch = decoration([](DecorationDefinition& d) {
        d.torch = true;
        d.lightPoints = {{0, 0, 0x332211u}};
    });
    // A torch counts from bar slot 11 as a decoration asset. Its light is placed 10 px right of
    // the character's x.
    bar.setSlot(11, ItemSlot(AssetId(static_cast<std::uint16_t>(AssetCategory::Decoration), torch), 1));
    EXPECT_EQ(c.lightColor(), 0xFF332211u);
    EXPECT_EQ(c.lightX(), c.position.x + 10);
}

TEST_F(CharacterWorld, EatingFromTheEdiblePlaceWithGRaisesTheNextCharactersMaximum)
{
    const AssetId apple = itemtest::edible("apple");
    StaticContainer<EdibleDefinition>::_elements[apple.index].maxHpBonus = 10;
    StaticContainer<EdibleDefinition>::_elements[apple.index].lifeRestore = 0.5f;
    // Called after editing the definitions, so the edible setup sees the bonus and the restore
    // fraction.
    initEdibles();
    Character& c = *spawn(startX);
    c.life = 10;
    // With nothing edible in the bar, pressing G changes nothing.
    frame(0, {'G'});
    EXPECT_EQ(c.life, 10.f) << "nothing to eat";
    bar.setSlot(11, ItemSlot(apple, 2));
    // An empty frame first, so the next frame's G is a fresh press.
    frame();
    frame(0, {'G'});
    EXPECT_EQ(bar.slot(11).count(), 1);
    // 50 + 10 bonus. The restore adds 0.5 × 60 = 30 to the 10 life.
    EXPECT_EQ(playerMaxHp, 60);
    EXPECT_NEAR(c.life, 40.f, 0.01f) << "half of the new maximum";
    // G stays held from the previous frame, so these two frames are not new presses and nothing is
    // eaten.
    frame(0, {'G'});
    frame(0, {'G'});
    EXPECT_EQ(bar.slot(11).count(), 1) << "one unit per press";
    frame();
    frame(0, {'G'});
    EXPECT_TRUE(bar.slot(11).isEmpty());
    EXPECT_EQ(playerMaxHp, 60) << "the bonus once per game";

    // After a purge a new character starts at the raised maximum of 60, kept in playerMaxHp.
    context->purge();
    EXPECT_EQ(spawn(startX)->life, 60.f);
}

TEST_F(CharacterWorld, ATeleportingEdibleReturnsThePlayerToItsSpawnPoint)
{
    const AssetId stone = itemtest::edible("homestone");
    StaticContainer<EdibleDefinition>::_elements[stone.index].teleport = true;
    initEdibles();
    Character& c = *spawn(startX);
    c.setSpawnPoint(startX, standY);
    // Walks right for 40 frames, so the return below is a real move.
    frames(40, InputBits::Right);
    ASSERT_GT(c.position.x, startX + 60);
    c.vx = 1.5f;
    // Eats by definition index directly, without the bar or the G key.
    c.eat(stone.index);
    EXPECT_EQ(c.position.x, startX);
    EXPECT_EQ(c.position.y, standY);
    EXPECT_EQ(c.vx, 1.5f) << "the velocity stays";
}

// Ctrl alone switches the pickaxe mode when it is let go; Ctrl as part of a shortcut (Ctrl+S saves)
// and Ctrl let go while the interface has the pointer switch nothing.
TEST_F(CharacterWorld, CtrlAloneSwitchesThePickaxeModeOnItsRelease)
{
    constexpr int ctrl = amb::vk_control;
    const struct {
        const char* name;
        std::vector<std::vector<int>> keys; // held keys, frame by frame
        bool interfaceHasPointer;
        bool switches;
    } cases[] = {
        {"tapped", {{ctrl}, {}}, false, true},
        {"held a while", {{ctrl}, {ctrl}, {ctrl}, {}}, false, true},
        {"pressed while the walk key is held", {{'D'}, {'D', ctrl}, {'D'}}, false, true},
        {"Ctrl+S in one frame", {{ctrl, 'S'}, {}}, false, false},
        {"Ctrl, then S", {{ctrl}, {ctrl, 'S'}, {ctrl}, {}}, false, false},
        {"Ctrl let go before S", {{ctrl}, {ctrl, 'S'}, {'S'}, {}}, false, false},
        {"let go over the interface", {{ctrl}, {}}, true, false},
    };
    Character& c = *spawn(startX);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases run on one character, and a switch carries over to the next case, so each case
        // compares against the mode it started with.
        const bool before = c.m_pickaxeAutomatic;
        const std::size_t lines = MessageLog::instance().lines().size();
        // The pointer flag applies only during the case's own frames and is reset before the final
        // empty frame.
        guiHasMouse = k.interfaceHasPointer;
        for (std::size_t i = 0; i < k.keys.size(); ++i) {
            frame(0, k.keys[i]);
            // The last listed frame is where Ctrl is let go, so every earlier frame must leave the
            // mode as it was.
            if (i + 1 < k.keys.size()) {
                EXPECT_EQ(c.m_pickaxeAutomatic, before) << "nothing switches before Ctrl is let go";
            }
        }
        guiHasMouse = false;
        // An extra frame with no keys and the pointer back in the game. A release made over the
        // interface must not switch here either.
        frame();
        EXPECT_EQ(c.m_pickaxeAutomatic, k.switches ? !before : before);
        // Each switch adds exactly one log line naming the new mode.
        EXPECT_EQ(MessageLog::instance().lines().size(), lines + (k.switches ? 1u : 0u));
        if (k.switches) {
            EXPECT_EQ(MessageLog::instance().lines().back(),
                c.m_pickaxeAutomatic ? "Pickaxe: Automatic Mode" : "Pickaxe: Manual Mode");
        }
    }
}
