// The spell editor driven by the pointer: what each pattern, motion, icon and slider builds and
// what it costs, sliders that are not shown, and the create button's edges.
#include "common/uiSoundBank.h"
#include "assets_api/storedReader.h"
#include "common/playerSkills.h"
#include "gui/playerInventoryGui.h"
#include "gui/spellBulletEditor.h"
#include "living/inventory.h"
#include "living/itemSlot.h"
#include "magic/spellList.h"
#include "stream/streamData.h"

#include "screenInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using screentest::pointerAt;
using screentest::pressAt;

namespace {

// Offsets from the editor's origin.
struct Click {
    // Offsets in view units from the editor's origin; click() adds them to (ox, oy), so {10, 5}
    // lands at (450, 135).
    float dx, dy;
};
// Option i of the row whose cells start at y.
constexpr Click option(float rowY, int i) { return {16.f + 28.f * static_cast<float>(i) + 14.f, rowY + 14.f}; }
// Top y of the pattern, icon and motion cell rows. option() aims at a cell's centre, so
// option(patternRow, 1) is {58, 85}: 16 + 28 + 14 across and 71 + 14 down.
constexpr float patternRow = 71, iconRow = 158, motionRow = 251;
// The slider whose track starts at (x, y), pressed at knob k.
constexpr Click knob(float x, float y, int k) { return {x + static_cast<float>(k), y + 4.f}; }

// Each test builds editors at (340, 80) over the fixture's cursor slot, which receives whatever
// the create button makes.
class SpellEditor : public ::testing::Test {
protected:
    // guiHasMouse is cleared so that a test can see whether an editor set it.
    void SetUp() override { guiHasMouse = false; }
    void TearDown() override
    {
        // Clears the input left by the last click, so the next test starts with the button up.
        amb::ioClear();
        guiHasMouse = false;
    }

    // A press at the origin's offset, then a frame with the button up.
    void click(SpellBulletEditor& editor, Click c)
    {
        // The first update sees a press at the point. The second, with the button up at the same
        // point, ends it, so the next click() is taken as a fresh press rather than a held button.
        pressAt(ox + c.dx, oy + c.dy);
        editor.update(view, 1.f);
        pointerAt(ox + c.dx, oy + c.dy);
        editor.update(view, 1.f);
    }

    // The editor at (340, 80) in a scrolled view: its origin is (440, 130) in view coordinates.
    const amb::View view{100, 50, 1000, 700};
    // The editor's top-left corner in view coordinates.
    const float ox = 440, oy = 130;
    // Receives what the create button puts on the pointer; it starts empty.
    ItemSlot cursor;
};

} // namespace

TEST_F(SpellEditor, EachPatternMotionAndSliderBuildsItsSpellAndCost)
{
    // One expected spell per list of clicks. For example, knob(70, 198, 36) presses at {106, 202},
    // 36 steps into the speed track. With speed 1 at knob 0 and 10 at knob 45, that gives 1 +
    // 36/45 × 9 = 8.2.
    struct Case {
        const char* name;
        std::vector<Click> clicks;
        std::int32_t pattern;
        std::vector<float> patternParameters;
        std::int32_t motion;
        std::vector<float> motionParameters;
        bool pierce;
        float cost;
    } cases[] = {
        {"fresh", {}, SpellBullet::Single, {1}, SpellBullet::Directional, {0}, false, 1.f},
        {"speed 8.2", {knob(70, 198, 36)}, SpellBullet::Single, {8.2f}, SpellBullet::Directional, {0}, false, 2.05f},
        {"speed, size, power and life at their ends",
            {knob(70, 198, 45), knob(178, 198, 45), knob(70, 214, 45), knob(178, 214, 45)}, SpellBullet::Single, {10},
            SpellBullet::Directional, {0}, false, 32.f * 77.0944f},
        {"multi directional, number at the right edge", {option(patternRow, 1), knob(70, 108, 45)}, SpellBullet::Fan,
            {1, 30, 1}, SpellBullet::Directional, {0}, false, 10.9083f},
        {"multi directional over 180 degrees", {option(patternRow, 1), knob(178, 108, 45)}, SpellBullet::Fan,
            {1, 1, 180}, SpellBullet::Directional, {0}, false, 1.125f},
        {"radial of 40", {option(patternRow, 2), knob(70, 108, 45)}, SpellBullet::Radial, {1, 40},
            SpellBullet::Directional, {0}, false, 5.f},
        {"extended",
            {option(motionRow, 1), knob(70, 290, 45), knob(178, 290, 45), knob(70, 306, 45), knob(178, 306, 45)},
            SpellBullet::Single, {1}, SpellBullet::DirectionalExt, {0, 10, 90, 1, 10}, false, 1.f},
        {"gravity", {option(motionRow, 2), knob(70, 290, 45)}, SpellBullet::Single, {1}, SpellBullet::Gravity, {0, 1},
            false, 1.f},
        {"bounce", {option(motionRow, 3), knob(70, 290, 45), knob(178, 290, 25)}, SpellBullet::Single, {1},
            SpellBullet::Bounce, {0, 10, 6}, false, 1.3f},
        {"fire and pierce", {option(iconRow, 1)}, SpellBullet::Single, {1}, SpellBullet::Directional, {0}, true, 1.5f},
        {"pierce at the largest size", {option(iconRow, 1), knob(178, 198, 45)}, SpellBullet::Single, {1},
            SpellBullet::Directional, {0}, true, 7.32f},
    };
    // Each case starts a new editor from its defaults, so only that case's clicks shape the spell.
    for (const Case& c : cases) {
        SpellBulletEditor editor(nullptr, nullptr, &cursor, 340, 80);
        for (Click k : c.clicks)
            click(editor, k);
        const SpellBullet spell = editor.buildSpell();
        EXPECT_EQ(spell.patternKind, c.pattern) << c.name;
        EXPECT_EQ(spell.motionType, c.motion) << c.name;
        EXPECT_EQ(spell.pierce, c.pierce) << c.name;
        // The sizes are asserted first, so a wrong count stops the test before the loop below
        // indexes past the shorter vector.
        ASSERT_EQ(spell.patternParameters.size(), c.patternParameters.size()) << c.name;
        for (std::size_t i = 0; i < c.patternParameters.size(); ++i)
            EXPECT_NEAR(spell.patternParameters[i], c.patternParameters[i], 1e-4f) << c.name << " " << i;
        ASSERT_EQ(spell.motionParameters.size(), c.motionParameters.size()) << c.name;
        for (std::size_t i = 0; i < c.motionParameters.size(); ++i)
            EXPECT_NEAR(spell.motionParameters[i], c.motionParameters[i], 1e-4f) << c.name << " " << i;
        // The tolerance is relative, 1e-4 of the expected cost, so the 32 × 77.0944 case and the
        // cost of 1 are held to the same precision.
        EXPECT_NEAR(spell.cost(), c.cost, c.cost * 1e-4f) << c.name;
    }

    // Untouched, the spell is one fire point that lives 40 frames at size 1.
    const SpellBullet plain = SpellBulletEditor(nullptr, nullptr, &cursor, 340, 80).buildSpell();
    EXPECT_EQ(plain.damage.elemental[0], 1.f);
    for (std::size_t i = 1; i < plain.damage.elemental.size(); ++i)
        EXPECT_EQ(plain.damage.elemental[i], 0.f);
    EXPECT_EQ(plain.damage.physical, (std::array<float, 4>{}));
    EXPECT_EQ(plain.life, 40.f);
    EXPECT_EQ(plain.size, 1.f);
    EXPECT_EQ(plain.reserved, (std::array<std::int32_t, 2>{-1, -1}));
    // guiHasMouse was cleared in SetUp, so only the updates driven by this test's clicks can have
    // set it.
    EXPECT_TRUE(guiHasMouse) << "an open editor holds the pointer";
}

TEST_F(SpellEditor, HiddenSlidersTakeNoPressesAndKeepTheirKnobs)
{
    SpellBulletEditor editor(nullptr, nullptr, &cursor, 340, 80);
    // Directional: the place of Number shows nothing and takes nothing.
    click(editor, knob(70, 108, 45));
    // Option 1 of the pattern row is Fan. Its Number reads 1, so the press on that spot while
    // Single was shown was dropped.
    click(editor, option(patternRow, 1));
    EXPECT_EQ(editor.buildSpell().patternParameters, (std::vector<float>{1, 1, 1}));

    // Gravity, Dir incr and Min vx share one place: only the shown one moves.
    click(editor, option(motionRow, 2));
    click(editor, knob(70, 290, 45));
    // Bounce reads {0, 1, 1}: the gravity knob at 45 is not carried into Bounce's own slider at
    // that place.
    click(editor, option(motionRow, 3));
    EXPECT_EQ(editor.buildSpell().motionParameters, (std::vector<float>{0, 1, 1}));
    // Extended motion reads all five of its parameters as zero.
    click(editor, option(motionRow, 1));
    EXPECT_EQ(editor.buildSpell().motionParameters, (std::vector<float>{0, 0, 0, 0, 0}));
    // Back on Gravity, the knob moved earlier still reads 1.
    click(editor, option(motionRow, 2));
    EXPECT_EQ(editor.buildSpell().motionParameters, (std::vector<float>{0, 1}));
}

TEST_F(SpellEditor, TheCreateButtonPutsANamedSpellItemOnAnEmptyPointer)
{
    struct Case {
        float dx, dy;
        bool inside;
    } cases[] = {
        {67, 400, false},
        {67.9f, 400, false},
        {68, 400, true},
        {186, 400, true},
        {186.9f, 400, true},
        {187, 400, false},
        {100, 386, false},
        {100, 387, true},
        {100, 413, true},
        {100, 414, false},
    };
    // The button takes x from 68 up to but not including 187, and y from 387 through 413. Presses
    // at 67.9 or at 414 miss.
    for (const Case& c : cases) {
        // The slot is emptied for each case, since the button acts only on an empty pointer.
        cursor = ItemSlot();
        SpellBulletEditor editor(nullptr, nullptr, &cursor, 340, 80);
        click(editor, {c.dx, c.dy});
        EXPECT_EQ(!cursor.isEmpty(), c.inside) << c.dx << ", " << c.dy;
    }

    cursor = ItemSlot();
    SpellBulletEditor editor(nullptr, nullptr, &cursor, 340, 80);
    // Pierce icon, Radial pattern and power at its end, so that the made item can be told apart
    // from a default spell.
    click(editor, option(iconRow, 1));
    click(editor, option(patternRow, 2));
    click(editor, knob(70, 214, 45));
    click(editor, {100, 400});
    // The made item is a single item at index 1 of the spell category.
    ASSERT_EQ(cursor.id(), AssetId(AssetCategory::Spell, 1));
    EXPECT_EQ(cursor.count(), 1);
    const std::shared_ptr<SpellList> list = cursor.spells();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->name, "spell_bullet");
    EXPECT_EQ(cursor.description().first, "spell_bullet");
    EXPECT_EQ(list->castOrder, (std::vector<std::int32_t>{0}));
    ASSERT_EQ(list->spells.size(), 1u);
    // dynamic_cast checks that the stored spell really is a SpellBullet before its fields are
    // read.
    const auto* made = dynamic_cast<const SpellBullet*>(list->spells[0].get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->patternKind, SpellBullet::Radial);
    EXPECT_TRUE(made->pierce);
    // Exact equality: the stored spell and a new build from the same editor state have the same
    // cost.
    EXPECT_EQ(made->cost(), editor.buildSpell().cost());

    // With an item on the pointer the button does nothing.
    const ItemSlot held = cursor;
    click(editor, option(iconRow, 0));
    click(editor, {100, 400});
    EXPECT_EQ(cursor.id(), held.id());
    // The same list pointer shows the slot was left alone, not replaced by an equal new item.
    EXPECT_EQ(cursor.spells(), list);
}

// setenv with overwrite 0 keeps any ALSOFT_DRIVERS already set. Otherwise it points OpenAL Soft at
// its null driver, which needs no audio device.
TEST_F(SpellEditor, AMadeSpellGoesIntoTheBackpackAndIsSavedWithIt)
{
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    SpellBulletEditor editor(nullptr, nullptr, &cursor, 340, 80);
    // Bounce motion, then life at the end of its track (knob(178, 214, 45)), which is 400 rather
    // than the default 40. Both are checked after the reload.
    click(editor, option(motionRow, 3));
    click(editor, knob(178, 214, 45));
    click(editor, {100, 400});
    ASSERT_FALSE(cursor.isEmpty());

    Inventory backpack(512);
    PlayerInventoryGui pack(&backpack, 34, 80);
    // Onto an empty slot it goes down whole, with its list.
    cursor = pack.click(cursor, pack.x() + 28, pack.y(), false);
    EXPECT_TRUE(cursor.isEmpty());
    const ItemSlot& put = backpack.slot(1);
    ASSERT_NE(put.spells(), nullptr);
    EXPECT_EQ(put.spells()->name, "spell_bullet");

    // The backpack is written to a memory stream and read back through StoredReader into a second
    // inventory of the same size.
    amb::StreamData out;
    out << backpack;
    // Rewinding moves the read position back to the start, so the reader sees the bytes just
    // written.
    out.rewind();
    Inventory loaded(512);
    StoredReader in(out);
    ASSERT_TRUE(readInventory(in, loaded));
    const ItemSlot& back = loaded.slot(1);
    // The reloaded item is expected at index 0 of the spell category, although the editor gave it
    // index 1.
    EXPECT_EQ(back.id(), AssetId(AssetCategory::Spell, 0));
    ASSERT_NE(back.spells(), nullptr);
    EXPECT_EQ(back.spells()->name, "spell_bullet");
    EXPECT_EQ(back.spells()->castOrder, (std::vector<std::int32_t>{0}));
    ASSERT_EQ(back.spells()->spells.size(), 1u);
    const auto* spell = dynamic_cast<const SpellBullet*>(back.spells()->spells[0].get());
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->motionType, SpellBullet::Bounce);
    EXPECT_EQ(spell->life, 400.f);
    // EXPECT_FLOAT_EQ allows a few units in the last place, where the earlier test demanded exact
    // equality.
    EXPECT_FLOAT_EQ(spell->cost(), editor.buildSpell().cost());
    UiSoundBank::release();
}
