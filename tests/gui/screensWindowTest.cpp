// The inventory windows and the spell editor on a real window: what each draws where, the cost
// text following the sliders, and the editor's name typed into its field.
#include "guiTestWindow.h"

#include "../assets_loader/definitionFixture.h"
#include "assets_api/assetsLoader.h"
#include "assets_api/craftDefinition.h"
#include "assets_api/dropDefinition.h"
#include "gui/craftWindow.h"
#include "common/guiFonts.h"
#include "gui/inventoryUi.h"
#include "gui/playerGuiItemsBar.h"
#include "gui/playerInventoryGui.h"
#include "gui/spellBulletEditor.h"
#include "living/inventory.h"
#include "magic/spellList.h"
#include "platform/platform.h"
#include "sprite/assetList.h"
#include "sprite/draw.h"
#include "sprite/sprites.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"
#include "window/windowImpl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace amb::platform;

// An atlas counts as loaded only if the lookup returns non-null without throwing.
bool atlasLoaded(const std::string& name)
{
    try {
        return amb::metatextureFind(name) != nullptr;
    } catch (const std::runtime_error&) {
        return false;
    }
}

class ScreensWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The interface atlas may already be loaded by an earlier suite in the same process, so it
        // is loaded only when missing.
        if (!atlasLoaded("userInterface")) {
            ASSERT_TRUE(amb::assetsLoadSprites("assets/ui/assets.xml"));
        }
        // An empty definition set still builds the "icons" atlas with the spell-item icons.
        testdefs::resetDefinitions();
        testdefs::ScratchDir none;
        ASSERT_TRUE(loadAssets(none.path()));
    }
    static void TearDownTestSuite() { testdefs::resetDefinitions(); }
    void SetUp() override
    {
        // Pending window messages and the previous test's input are dropped, the view takes the
        // window's size, and the back buffer is cleared to black with a white colour, so every lit
        // pixel a test counts was drawn by that test.
        window->processEvents();
        amb::ioClear();
        view.update(*window);
        amb::drawClear(0);
        glColor4f(1.f, 1.f, 1.f, 1.f);
    }

    // Lit pixels of the window rectangle [x0, x1) x [y0, y1).
    static int lit(int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += guitest::pixel(x, y).lit();
        return n;
    }
    static std::vector<int> colours(int x0, int y0, int x1, int y1)
    {
        std::vector<int> all;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const guitest::Rgb p = guitest::pixel(x, y);
                // Packed as 0xRRGGBB so that two regions compare pixel by pixel as plain vectors.
                all.push_back(p.r << 16 | p.g << 8 | p.b);
            }
        return all;
    }
    static ItemSlot spellItem(int count)
    {
        ItemSlot item(AssetId(AssetCategory::Spell, 0), count);
        item.setSpells(std::make_shared<SpellList>());
        return item;
    }

    // The message is only seen by the editor after the next processEvents, which frame calls.
    void post(std::uint32_t message, WParam w) { postMessage(window->platformRecord()->window, message, w, 0); }
    // One frame of the editor with the pointer at (x, y) in view coordinates.
    void frame(SpellBulletEditor& editor, float x, float y)
    {
        window->processEvents();
        amb::View::m_mouse_x = x;
        amb::View::m_mouse_y = y;
        editor.update(view, 1.f);
    }
    void click(SpellBulletEditor& editor, float x, float y)
    {
        // The press and the release each get their own frame, so the editor sees the button go
        // down in one update and come up in the next.
        post(WM_LBUTTONDOWN, 0);
        frame(editor, x, y);
        post(WM_LBUTTONUP, 0);
        frame(editor, x, y);
    }

    amb::Window* window = &guitest::window();
    // Scrolled, so that every window must add the view's corner.
    const amb::View view{100, 50, static_cast<float>(guitest::windowWidth), static_cast<float>(guitest::windowHeight)};
};

TEST_F(ScreensWindow, AWindowDrawsItsCellsAndItemsInsideItsGridOnly)
{
    Inventory chest(32);
    // 8 columns and 4 rows of 28 pixels: 10 + 8 × 28 = 234 and 20 + 4 × 28 = 132 are the first
    // pixels past the grid.
    const InventoryUi plain(&chest, 10, 20); // cells x 10..233, y 20..131 of the window
    plain.draw(view, false);
    EXPECT_EQ(lit(0, 0, guitest::windowWidth, guitest::windowHeight), 0) << "an empty page without cells";

    plain.draw(view, true);
    // The first cell's box, then the last cell's (206..233, 104..131).
    EXPECT_GT(lit(10, 20, 38, 48), 0);
    EXPECT_GT(lit(206, 104, 234, 132), 0);
    EXPECT_EQ(lit(234, 0, guitest::windowWidth, guitest::windowHeight), 0);
    EXPECT_EQ(lit(0, 132, guitest::windowWidth, guitest::windowHeight), 0);
    EXPECT_EQ(lit(0, 0, 10, guitest::windowHeight) + lit(0, 0, guitest::windowWidth, 20), 0);

    // Slot 9 (column 1, row 1) draws its icon inside its cell.
    amb::drawClear(0);
    // Column 1, row 1 of the grid: x 10 + 28 = 38 to 65, y 20 + 28 = 48 to 75.
    chest.setSlot(9, spellItem(1));
    plain.draw(view, false);
    EXPECT_GT(lit(38, 48, 66, 76), 0);
    EXPECT_EQ(lit(0, 0, guitest::windowWidth, 48) + lit(0, 76, guitest::windowWidth, guitest::windowHeight), 0);
}

TEST_F(ScreensWindow, AScrolledBackpackDrawsOnlyTheSlotsItStillHas)
{
    Inventory backpack(512);
    // The window adds 247 and 50 to the position given (34, 80 gives 281, 130), so this puts the
    // grid at the window's (0, 0).
    PlayerInventoryGui pack(&backpack, -247, -50); // at the view's corner
    // Row 53 begins with slot 53 × 8 = 424.
    pack.scrollTo(53);
    backpack.setSlot(424, spellItem(1));
    pack.draw(view, false);
    EXPECT_GT(lit(0, 0, 28, 28), 0) << "slot 424 heads the page";

    amb::drawClear(0);
    // With only 20 slots left, page row 53 has no slot; drawing the cells still lights pixels,
    // drawing only the items lights none.
    backpack = Inventory(20);
    pack.draw(view, true);
    EXPECT_GT(lit(0, 0, 28, 28), 0) << "the cells still draw";
    amb::drawClear(0);
    pack.draw(view, false);
    EXPECT_EQ(lit(0, 0, guitest::windowWidth, guitest::windowHeight), 0);
}

TEST_F(ScreensWindow, TheItemsBarDrawsInItsBandAtTheTopOfTheView)
{
    Inventory bar(12);
    bar.setSlot(11, spellItem(2));
    PlayerGuiItemsBar window(&bar, view); // x int(160 - 165) = -5: the picture starts at -11
    window.draw(view);
    EXPECT_GT(lit(0, 16, guitest::windowWidth, 48), 0);
    EXPECT_EQ(lit(0, 0, guitest::windowWidth, 16) + lit(0, 48, guitest::windowWidth, guitest::windowHeight), 0);
}

TEST_F(ScreensWindow, TheCostTextFollowsThePowerSlider)
{
    // The editor at the window's (10, 30): its cost text ends at x 240 on the row from y 53.
    ItemSlot cursor;
    SpellBulletEditor editor(nullptr, nullptr, &cursor, 10, 30);
    const amb::Font& font = GuiFonts::instance().regular();
    // Pointer away from every widget: no hover text.
    const float awayX = 100 + 300, awayY = 50 + 190;
    amb::View::m_mouse_x = awayX;
    amb::View::m_mouse_y = awayY;
    editor.draw(view, font);
    const std::vector<int> cheap = colours(180, 50, 245, 66);
    // Everything the editor draws stays between x 5 and 270 of the window.
    EXPECT_GT(lit(5, 9, 270, guitest::windowHeight), 0);
    EXPECT_EQ(lit(271, 0, guitest::windowWidth, guitest::windowHeight), 0);

    // Power to 50: the cost grows from 1 to 77 before anything is created.
    click(editor, 100 + 10 + 70 + 45, 50 + 30 + 214 + 4);
    ASSERT_EQ(static_cast<int>(editor.buildSpell().cost()), 77);
    amb::drawClear(0);
    amb::View::m_mouse_x = awayX;
    amb::View::m_mouse_y = awayY;
    editor.draw(view, font);
    // Only the cost text region is compared; its colours differ once the number changes.
    EXPECT_NE(colours(180, 50, 245, 66), cheap);
    EXPECT_TRUE(cursor.isEmpty());
}

TEST_F(ScreensWindow, TheNameTypedInTheFieldNamesTheSpellAndKeepsTheKeys)
{
    ItemSlot cursor;
    SpellBulletEditor editor(nullptr, nullptr, &cursor, 10, 30);
    const float ox = 100 + 10, oy = 50 + 30;
    // Clicks into the name field, then twelve backspaces clear the text it starts with.
    click(editor, ox + 37 + 20, oy + 37 + 2);
    ASSERT_TRUE(editor.nameField().focused());
    for (int i = 0; i < 12; ++i)
        post(WM_CHAR, 8);
    // The space is typed but the field holds an underscore, as the expectation below shows.
    for (unsigned char c : std::string("fire ball"))
        post(WM_CHAR, c);
    // Escape goes down in the same frame as the typing; the focused field consumes it.
    post(WM_KEYDOWN, amb::vk_escape);
    frame(editor, ox, oy);
    EXPECT_EQ(editor.nameField().text(), "fire_ball");
    EXPECT_FALSE(amb::keyPressed(amb::vk_escape)) << "the focused field keeps the frame's keys";
    // Released so that later tests do not start with Escape held.
    post(WM_KEYUP, amb::vk_escape);

    // This press creates the spell on the cursor and takes focus away from the field.
    click(editor, ox + 100, oy + 400);
    ASSERT_NE(cursor.spells(), nullptr);
    EXPECT_EQ(cursor.spells()->name, "fire_ball");
    EXPECT_FALSE(editor.nameField().focused());
}

TEST_F(ScreensWindow, TheCraftWindowDrawsItsCraftableRowsGreyWhenTheBackpackIsFullAndNamesTheHoveredProduct)
{
    // The window at (20, 40): row 0 spans y 40..67, its product x 20..43, its ingredient x 51..74.
    const AssetId product(AssetCategory::Spell, 0), ingredient(AssetId(AssetCategory::Spell, 1));
    // Station 0 has no recipes; station 1 has one recipe making the product from one ingredient.
    StaticContainer<CraftDefinition>::_elements.push_back({"empty", {}});
    StaticContainer<CraftDefinition>::_elements.push_back({"bench", {{product, {{1, {{ingredient, 1}}}}}}});
    Inventory backpack(512), bar(12);
    ItemSlot cursor;
    const amb::Font& font = GuiFonts::instance().regular();
    // Three regions: the product cell of row 0, its ingredient cell, and the area below where a
    // hover name would be drawn.
    auto drawn = [&](int station, float mouseX, float mouseY) {
        amb::drawClear(0);
        amb::View::m_mouse_x = mouseX;
        amb::View::m_mouse_y = mouseY;
        CraftWindow(&backpack, &bar, &cursor, 20, 40, station).draw(view, font);
        return std::vector{colours(20, 40, 44, 68), colours(51, 40, 75, 68), colours(40, 60, 320, 200)};
    };
    const float awayX = 100 + 300, awayY = 50 + 5;

    // Every backpack slot is filled, and slot 3 becomes the ingredient: craftable but with no free
    // slot.
    for (int s = 0; s < 512; ++s)
        backpack.setSlot(s, spellItem(1));
    backpack.slot(3).setId(ingredient);
    const auto full = drawn(1, awayX, awayY);
    // One free slot makes the row craftable with room.
    backpack.clearSlot(0);
    const auto room = drawn(1, awayX, awayY);
    // Without the ingredient the recipe is no longer craftable.
    backpack.slot(3).clear();
    const auto none = drawn(1, awayX, awayY);
    EXPECT_EQ(drawn(0, awayX, awayY), none) << "an empty book draws the picture alone";
    EXPECT_EQ(drawn(7, awayX, awayY), none) << "so does a station outside the table";

    EXPECT_NE(room[0], none[0]) << "the product";
    EXPECT_NE(room[1], none[1]) << "the ingredient";
    EXPECT_NE(full[0], room[0]) << "grey with a full backpack";
    EXPECT_EQ(full[1], room[1]) << "the ingredient stays white";

    // The pointer on the product names it; on the ingredient it does not. A material with the
    // spell icon stands in for a product with a name.
    amb::metatextureUse("icons");
    DropDefinition named;
    named.displayName = "Plank";
    named.icon = amb::spriteIndex("magic");
    StaticContainer<DropDefinition>::_elements.push_back(named);
    // The recipe now makes the named drop, and the ingredient in slot 9 makes it craftable again.
    StaticContainer<CraftDefinition>::_elements[1].recipes[0].product = AssetId(AssetCategory::Drop, 0);
    backpack.setSlot(9, ItemSlot(ingredient, 1));
    // Window (30, 50) lies on the product (x 20..43); (60, 50) lies on the ingredient (x 51..74).
    const auto hoverProduct = drawn(1, 100 + 30, 50 + 50);
    const auto hoverIngredient = drawn(1, 100 + 60, 50 + 50);
    const auto away = drawn(1, awayX, awayY);
    // The added drop and craft definitions are removed so that later tests do not see them.
    StaticContainer<DropDefinition>::_elements.clear();
    EXPECT_NE(hoverProduct[2], away[2]);
    EXPECT_EQ(hoverIngredient[2], away[2]);
    StaticContainer<CraftDefinition>::_elements.clear();
}

} // namespace
