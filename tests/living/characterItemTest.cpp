// The player's hands: reach, tool swings that dig, chop or take torches, the automatic pickaxe,
// building blocks and decorations, sword hits, throws, seeds, spells, eating and the interface
// holding the pointer.
#include "assets_api/dropDefinition.h"
#include "assets_api/edibleDefinition.h"
#include "assets_api/tossingDefinition.h"
#include "living/boomerang.h"
#include "living/decoration.h"
#include "living/droppedItem.h"
#include "living/tree.h"
#include "living/worldEditing.h"
#include "magic/spell.h"
#include "magic/spellList.h"

#include "characterFixture.h"
#include "livingFixture.h"
#include "worldObjectsFixture.h"

#include <cmath>
#include <memory>

namespace {

// Primary and secondary buttons. Bar slot 0 is the primary hand and slot 1 the secondary, which
// the eating and spell tests rely on.
constexpr std::uint32_t button1 = InputBits::Primary;
constexpr std::uint32_t button2 = InputBits::Secondary;

// Standing at (320, 432) the player's centre is (330, 456): columns 20 and 21, row 28.
constexpr float cx = 330, cy = 456;

// A block item carries the block index in its asset id, so blockItem(6) is the dirt block the
// fixture defines with 10 hit points.
AssetId blockItem(int block)
{
    return AssetId(static_cast<std::uint16_t>(AssetCategory::Block), static_cast<std::uint16_t>(block));
}

AssetId decorationItem(unsigned d)
{
    return AssetId(static_cast<std::uint16_t>(AssetCategory::Decoration), static_cast<std::uint16_t>(d));
}

// The ground is two rows thick (rows 30 and 31), so a dug top tile still leaves solid ground
// below. The player spawns at (320, 432), and the pointer starts away from every test target.
struct PlayerHands : CharacterWorld {
    static constexpr int groundRow = 30;

    void SetUp() override
    {
        CharacterWorld::SetUp();
        dirtItem = itemtest::drop("dirt_item");
        // Gives block 6 a drop record naming dirtItem, so a broken dirt tile's drop can be traced
        // into the bar.
        StaticContainer<BlockDefinition>::_elements[6].drops = {{1.f, dirtItem, 1, 1}};
        floor(0, 127, groundRow);
        floor(0, 127, groundRow + 1);
        spawn(320, groundRow * 16 - 48);
        pointerAt(400, 300);
    }
    terra::Tile& at(int column, int row) { return world->tileAt(column, row); }
    int count(int index) const { return context->instanceNumber(index); }
    int decorations() const { return count(ObjectType::Decoration); }
    int dropped(AssetId item) const { return droppedUnits(*context, item); }
    // A one-tile decoration standing on the ground.
    unsigned standing(bool torch)
    {
        return decoration([torch](DecorationDefinition& d) {
            d.placement = DecorationDefinition::Down;
            d.torch = torch;
        });
    }
    // Presses and releases the buttons (two frames).
    void click(std::uint32_t buttons)
    {
        // The release frame makes the next click a fresh press rather than a held button.
        frame(buttons);
        frame();
    }
    int health(int column, int row) { return at(column, row).health; }

    amb::Rect monsterBox{0, 0, 20, 40};
    AssetId dirtItem;
};

// Reach is 112 pixels from the centre (328 here) to the pointed tile's centre. Column 13 is 328 -
// 216 = 112 away and counts, while column 12 at 128 does not. Rows are measured the same way, at
// 64 and 80.
TEST_F(PlayerHands, ReachOfThePointedTileIsTruncatedAndBoxed)
{
    player->position.x = 318; // centre x 328
    const struct {
        int column, row;
        bool inReach;
    } tiles[] = {
        {13, 28, true}, {12, 28, false}, // 112 and 128 to the left
        {27, 28, true}, {28, 28, false}, // 112 and 128 to the right
        {20, 24, true}, {20, 23, false}, // 64 and 80 above
        {20, 32, true}, {20, 33, false}, // 64 and 80 below
    };
    for (const auto& t : tiles) {
        // The pointer sits 7.5 pixels off the tile centre in both axes and still selects that
        // tile, so reach is measured to the tile and not to the pointer.
        pointerAt(centre(t.column) + 7.5f, centre(t.row) - 7.5f);
        EXPECT_EQ(player->pointedTileInReach(), t.inReach) << t.column << ", " << t.row;
        EXPECT_EQ(player->tileInReach(centre(t.column) - 7.5f, centre(t.row)), t.inReach);
        EXPECT_NEAR(player->distanceToPointedTile(), std::hypot(328.f - centre(t.column), cy - centre(t.row)), 1e-3f);
    }
    // 112.5 pixels truncate to 112.
    player->position.x = 318.5f;
    pointerAt(centre(13), cy);
    EXPECT_TRUE(player->pointedTileInReach());
}

TEST_F(PlayerHands, APickaxeDigsTheTileNextToThePlayerUntilItBreaksAndCollectsItsDrop)
{
    giveSword(0, 5, 0);
    pointerAt(centre(22), centre(groundRow));
    // Holds the button until the tile empties, with 120 frames as a bound so a failing dig cannot
    // loop forever.
    for (int i = 0; i < 120 && at(22, groundRow).frontId != 0; ++i)
        frame(button1);
    EXPECT_EQ(at(22, groundRow).frontId, 0);
    // Sixty idle frames let the drop be collected: none lies in the world and one sits in the bar.
    frames(60);
    EXPECT_EQ(dropped(dirtItem), 0);
    EXPECT_EQ(bar.count(dirtItem), 1);
}

TEST_F(PlayerHands, ATorchUnderThePointerIsTakenInsteadOfDigging)
{
    const unsigned torch = standing(true);
    // The torch stands on the tile above ground column 22. Pointing at it, a pickaxe swing removes
    // it and leaves the ground tile's health and block unchanged.
    ASSERT_NE(placeDecoration(*world, centre(22), centre(groundRow - 1), torch, false, false), nullptr);
    giveSword(0, 5, 0);
    const int before = health(22, groundRow);
    pointerAt(centre(22), centre(groundRow - 1));
    frames(20, button1); // one whole swing
    EXPECT_EQ(decorations(), 0);
    EXPECT_EQ(health(22, groundRow), before);
    EXPECT_EQ(at(22, groundRow).frontId, 6);
}

TEST_F(PlayerHands, MiningAndChoppingPowersDecideWhatASwingDoes)
{
    const struct {
        int mining, chopping;
        bool digs, chops;
    } cases[] = {
        {0, 0, false, false},  // a plain weapon
        {-1, 0, false, false}, // -1 is power 0
        {0, 2, false, true},   // an axe
        {3, 0, true, false},   // a pickaxe
        {3, 2, true, false},   // a pickaxe never chops
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mining << " " << c.chopping);
        giveSword(0, c.mining, c.chopping);
        // Each case resets the ground tile to 100 health and makes a fresh tree of 6 hit points,
        // so any change from those values is a hit.
        at(23, groundRow).health = 100;
        pointerAt(centre(23), centre(groundRow));
        frames(20, button1);
        frames(2);
        EXPECT_EQ(health(23, groundRow) != 100, c.digs);

        auto* tree = amb::instanceCreate<TreePlain>(24 * 16.f, 29 * 16.f, 6, 6, 0);
        const unsigned id = tree->id();
        pointerAt(24 * 16.f + 8, 29 * 16.f - 8);
        frames(20, button1);
        frames(2);
        EXPECT_EQ(tree->hitPoints() != 6, c.chops);
        // The tree is destroyed and one frame is run so it no longer exists before the next case
        // places another at the same spot.
        tree->instanceDestroy();
        frame();
        EXPECT_FALSE(context->instanceExists(id));
    }
}

TEST_F(PlayerHands, HoldingAPickaxeDigsOncePerSwingThenWaitsForTheCooldown)
{
    // Cooldown 20 and animation speed 1. Digs are found by comparing the tile's health before and
    // after each frame.
    giveSword(0, 1, 0, 20, 1.f);
    at(22, groundRow).health = 200;
    pointerAt(centre(22), centre(groundRow));
    std::vector<int> digs;
    for (int i = 0; i < 100; ++i) {
        const int before = health(22, groundRow);
        frame(button1);
        if (health(22, groundRow) != before)
            digs.push_back(i);
    }
    // 20 frame units of swing (clock 0.01 to 6 at 0.3), then the cooldown of 20 counted from the
    // swing's last frame.
    ASSERT_EQ(digs.size(), 3u);
    EXPECT_EQ(digs[1] - digs[0], 39);
    EXPECT_EQ(digs[2] - digs[1], 39);
}

TEST_F(PlayerHands, TheAutomaticTargetFollowsTheAimLine)
{
    struct Case {
        const char* what;
        float px, py;
        bool wall, ground;
        float tx, ty;
    };
    const Case cases[] = {
        // The wall at (24, 28) lies on the aim line; the first solid point toward the pointer
        // (x 384) is nearer than its centre.
        {"wall ahead", 900, cy, true, true, 384, cy},
        // Ground tiles all lie 32 below the line: the first column scanned wins.
        {"only ground ahead", 900, cy, false, true, centre(21), centre(groundRow)},
        // Behind the player the wall does not count.
        {"wall behind", 0, cy, true, true, centre(14), centre(groundRow)},
        // Straight down the first solid point is the ground's top.
        {"down", cx, 700, false, true, cx, groundRow * 16.f},
        {"nothing solid", 900, 100, false, false, 900, 100},
        {"pointer on the centre", cx, cy, true, true, cx, cy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Row 30 is refilled or emptied and the wall is set or cleared in every case, so no case
        // inherits the previous one's tiles. Row 31 stays solid throughout.
        floor(0, 127, groundRow, c.ground ? 6 : 0);
        put(24, 28, terra::fullSquareShape, c.wall ? 6 : 0);
        pointerAt(c.px, c.py);
        const amb::Vec2 t = player->automaticTarget();
        EXPECT_FLOAT_EQ(t.x, c.tx);
        EXPECT_FLOAT_EQ(t.y, c.ty);
    }
}

TEST_F(PlayerHands, TheAutomaticPickaxeDigsTowardAFarPointer)
{
    giveSword(0, 1, 0);
    put(24, 28);
    at(24, 28).health = 50;
    // With the automatic pickaxe on and the pointer at x 900, far out of reach, five frames take
    // exactly one point from the wall at (24, 28) on the aim line and none from the ground under
    // the player.
    player->m_pickaxeAutomatic = true;
    pointerAt(900, cy);
    const int ground = health(21, groundRow);
    frames(5, button1);
    EXPECT_EQ(health(24, 28), 49);
    EXPECT_EQ(health(21, groundRow), ground);
}

TEST_F(PlayerHands, BlocksGoOnFreeTilesInReachAndWallsBehindLivingObjects)
{
    // The monster's box spans x 418 to 438 and y 424 to 464 (columns 26 and 27). Column 24 ends at
    // x 400, 18 pixels short of it, so that case is refused by a margin around living objects and
    // not by overlap.
    amb::instanceCreate<Dummy>(26 * 16.f + 2, 28 * 16.f - 24, &monsterBox);
    const struct {
        const char* what;
        std::uint32_t button;
        int column, row;
        bool front, placed;
    } cases[] = {
        {"air next to the ground", button1, 22, 29, true, true},
        {"on the player", button1, 20, 29, true, false},
        {"within a monster's margin", button1, 24, 29, true, false},
        {"out of reach", button1, 28, 29, true, false},
        {"a wall on the player", button2, 21, 29, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Five blocks in each case: a placement leaves 4 and a refusal leaves 5.
        bar.slot(0) = ItemSlot(blockItem(6), 5);
        pointerAt(centre(c.column) + 3, centre(c.row));
        frames(2, c.button);
        frame();
        const terra::Tile& t = at(c.column, c.row);
        EXPECT_EQ((c.front ? t.frontId : t.backId) == 6, c.placed);
        EXPECT_EQ(bar.slot(0).count(), c.placed ? 4 : 5);
    }
}

TEST_F(PlayerHands, DecorationsArePlacedWithinTheirDistanceAndRemovedNearby)
{
    const unsigned lamp = standing(false);
    bar.slot(0) = ItemSlot(decorationItem(lamp), 3);
    // 126 pixels away: out of a block's reach, within a decoration's distance.
    pointerAt(centre(28), centre(groundRow - 1));
    frames(2, button1);
    EXPECT_EQ(decorations(), 1);
    EXPECT_EQ(bar.slot(0).count(), 2);
    frame();
    // Too far to take away with button 2, near enough at 64 pixels.
    click(button2);
    EXPECT_EQ(decorations(), 1);
    // The lamp at column 28 stays after the far click. A second one is put at column 24 so that
    // button 2 has one near enough to remove.
    ASSERT_NE(placeDecoration(*world, centre(24), centre(groundRow - 1), lamp, false, false), nullptr);
    ASSERT_EQ(decorations(), 2);
    pointerAt(centre(24), centre(groundRow - 1));
    click(button2);
    EXPECT_EQ(decorations(), 1);
    EXPECT_EQ(at(24, groundRow - 1).frontId, 0);
}

TEST_F(PlayerHands, ASwingHitsTheNearestMonsterOnceWithItsDamageNumber)
{
    amb::Rect box(0, 0, 20, 40);
    // Both dummies lie toward the pointer, the near one at x 345 and the far one at 362. Only the
    // nearer is damaged, one damage number appears and m_swingCanHit ends false.
    Dummy* near = amb::instanceCreate<Dummy>(345.f, 425.f, &box);
    Dummy* far = amb::instanceCreate<Dummy>(362.f, 425.f, &box);
    near->life = far->life = 100;
    giveSword(0, 0, 0, 10);
    pointerAt(420, 440);
    frames(20, button1);
    EXPECT_LT(near->life, 100);
    EXPECT_EQ(far->life, 100);
    EXPECT_EQ(count(ObjectType::DamageDigits), 1);
    EXPECT_FALSE(player->m_swingCanHit);
}

TEST_F(PlayerHands, ABoomerangPerHandIsOutUntilItComesBack)
{
    const AssetId id = itemtest::tossing("boomerang");
    TossingDefinition& d = StaticContainer<TossingDefinition>::_elements[id.index];
    // Speed 6 and range 40 keep the boomerang out past the throw pose, so the second click finds
    // this hand's boomerang still out.
    d.speed = 6;
    d.range = 40;
    bar.slot(0) = ItemSlot(id, 1);
    pointerAt(600, cy - 10);
    click(button1);
    EXPECT_EQ(count(ObjectType::Boomerang), 1);
    EXPECT_EQ(player->m_boomerangsOut[0], 1);
    frames(25); // the throw pose ends, the boomerang still flies out
    click(button1);
    EXPECT_EQ(count(ObjectType::Boomerang), 1);
    // Up to 200 frames for it to return. The hand's count drops back to 0, and the item was never
    // taken from the slot.
    for (int i = 0; i < 200 && count(ObjectType::Boomerang) != 0; ++i)
        frame();
    EXPECT_EQ(count(ObjectType::Boomerang), 0);
    EXPECT_EQ(player->m_boomerangsOut[0], 0);
    EXPECT_EQ(bar.slot(0).count(), 1);

    // A player gone while it flies: the boomerang finds nobody by id and ends.
    click(button1);
    ASSERT_EQ(count(ObjectType::Boomerang), 1);
    player->instanceDestroy();
    player = nullptr;
    // Once the player is destroyed, the scene is stepped directly with no input.
    for (int i = 0; i < 60; ++i)
        context->step(1.f, true);
    EXPECT_EQ(count(ObjectType::Boomerang), 0);
}

TEST_F(PlayerHands, TenSeedsAreThrownPerClickForOneSeedItem)
{
    const AssetId plant = itemtest::decoration("plant");
    const AssetId seed = itemtest::drop("seed");
    // The seed item names the plant decoration. One click spends one of the three seeds, spawns
    // ten seed objects and starts attack pose 1.
    StaticContainer<DropDefinition>::_elements[seed.index].seed = plant;
    bar.slot(0) = ItemSlot(seed, 3);
    pointerAt(600, cy);
    click(button1);
    EXPECT_EQ(count(ObjectType::SeedHarvest), 10);
    EXPECT_EQ(bar.slot(0).count(), 2);
    EXPECT_EQ(player->m_renderer.m_attack, 1);
}

// Counts its casts and always reports success; it writes and reads nothing.
class CountingSpell : public Spell {
public:
    bool cast(const std::shared_ptr<SpellList>&, AliveObject&) override
    {
        ++casts;
        return true;
    }
    void write(amb::StreamData&) const override {}
    bool read(StoredReader&) override { return true; }
    int casts = 0;
};

TEST_F(PlayerHands, ASpellItemCastsItsListInOrderAndHoldsThePose)
{
    auto list = std::make_shared<SpellList>();
    auto* spell = new CountingSpell;
    list->spells.emplace_back(spell);
    // An index that names no spell is passed over.
    list->castOrder = {0, 0, 7};
    ItemSlot item(AssetId(static_cast<std::uint16_t>(AssetCategory::Spell), 0), 1);
    item.setSpells(list);
    bar.slot(1) = item;
    frame(button2);
    // Order {0, 0, 7} casts spell 0 twice and passes over 7, hence 2 casts.
    EXPECT_EQ(spell->casts, 2);
    EXPECT_EQ(player->m_secondarySpellPose, 59); // 60, less this frame
    EXPECT_EQ(player->m_primarySpellPose, 0);
    frame();
    // Attack pose 5 shows one frame after the cast.
    EXPECT_EQ(player->m_renderer.m_attack, 5);
    // A throw running occupies the hands.
    player->m_secondarySpellPose = 0;
    // With the pose counter cleared and a throw started, button 2 casts nothing more.
    player->m_renderer.startAttack(1, 1);
    frame(button2);
    EXPECT_EQ(spell->casts, 2);
}

TEST_F(PlayerHands, ButtonsEatFromEitherHand)
{
    const AssetId apple = itemtest::edible("apple");
    // lifeRestore 0.5 adds 25 here, so life 10 becomes 35. The second apple, from 35, stops at 50,
    // the full life the landing test counts damage from.
    StaticContainer<EdibleDefinition>::_elements[apple.index].lifeRestore = 0.5f;
    initEdibles();
    bar.slot(0) = ItemSlot(apple, 2);
    player->life = 10;
    click(button1);
    EXPECT_EQ(player->life, 35);
    EXPECT_EQ(bar.slot(0).count(), 1);
    bar.slot(0).clear();
    bar.slot(1) = ItemSlot(apple, 1);
    click(button2);
    EXPECT_EQ(player->life, 50);
    EXPECT_TRUE(bar.slot(1).isEmpty());
}

TEST_F(PlayerHands, NothingIsUsedWhileTheInterfaceHoldsThePointer)
{
    giveSword(0, 5, 0);
    pointerAt(centre(22), centre(groundRow));
    const int before = health(22, groundRow);
    // With guiHasMouse set, 30 frames of button 1 held leave the tile's health and the attack pose
    // untouched.
    guiHasMouse = true;
    frames(30, button1 | InputBits::Left);
    guiHasMouse = false;
    EXPECT_EQ(health(22, groundRow), before);
    EXPECT_EQ(player->m_renderer.m_attack, 0);
    // The mirroring still follows the keys.
    EXPECT_TRUE(player->m_flipX);
}

TEST_F(PlayerHands, ItemsNamingRecordsTheDefinitionsLackDoNothing)
{
    // As a saved item reads once its definition file no longer holds it.
    const AssetCategory categories[] = {AssetCategory::Sword, AssetCategory::Edible, AssetCategory::Decoration,
        AssetCategory::Block, AssetCategory::Tossing};
    pointerAt(centre(22), centre(groundRow - 1));
    for (AssetCategory category : categories) {
        // Index 4000 names no definition in any category. The item is put in both hands and in the
        // edible slot.
        const AssetId gone(static_cast<std::uint16_t>(category), 4000);
        for (int place : {0, 1, PlayerAction::edibleSlot})
            bar.slot(place) = ItemSlot(gone, 3);
        const int before = health(22, groundRow);
        // Each button combination is held for a whole 20-frame swing, followed by a frame with key
        // G down and then an idle frame.
        for (std::uint32_t buttons : {button1, button2, button1 | button2}) {
            frames(20, buttons);
            frame(0, {'G'});
            frame();
        }
        // For every category nothing is spent, dug, placed above the ground or started as an
        // attack.
        for (int place : {0, 1, PlayerAction::edibleSlot})
            EXPECT_EQ(bar.slot(place).count(), 3) << static_cast<int>(category) << " place " << place;
        EXPECT_EQ(health(22, groundRow), before) << static_cast<int>(category);
        EXPECT_EQ(at(22, groundRow - 1).frontId, 0) << static_cast<int>(category);
        EXPECT_EQ(player->m_renderer.m_attack, 0) << static_cast<int>(category);
    }
}

} // namespace
