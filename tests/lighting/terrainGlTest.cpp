// The terrain renderer on the real driver: a small world drawn into a surface
// through the calls and in the order the game's world draw makes, read back
// pixel by pixel against hand-made atlases whose regions have known colours.
#include "glTestWindow.h"
#include "lightingFixtures.h"

#include "assets_api/groundDefinition.h"
#include "assets_api/oreDefinition.h"
#include "graphics/glExtensions.h"
#include "graphics/surface.h"
#include "image/image.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "sprite/texturePacker.h"
#include "terra/regionGrid.h"
#include "terra/render/lighting.h"
#include "terra/render/terrainRenderer.h"
#include "window/view.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>

using amb::test::imagePixel;
using amb::test::Rgba;
using namespace lightingTest;

namespace {

// Checks the terrain renderer on a real GL context by drawing small worlds into an offscreen
// surface and comparing the pixels read back. makeAtlas builds atlases in memory from SheetLayout
// painters, so every sprite region has one known colour. The tests register them with
// metatextureAdd under "blocks", "grounds" and "ores". The fixture installs the block atlas in
// SetUp and points stone, dirt, wood and brick at its sprites. drawWorld then wraps each test's
// draw calls in the surface bind, the view translation and the read-back. rgba packs red into the
// low byte and alpha into the high byte; imagePixel unpacks such words for comparison.
constexpr std::uint32_t rgba(int r, int g, int b, int a = 255)
{
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 |
        static_cast<std::uint32_t>(a) << 24;
}

// Sprites side by side in one picture, origin (0, 0); the painter gives the
// colour of (frame, x, y).
struct SheetLayout {
    // Becomes the animation name given to TexturePacker::TextureInfo.
    std::string name;
    // frames counts sprites of w x h pixels, laid side by side with no gap.
    int frames, w, h;
    // Called once per pixel of every frame while the picture is filled.
    std::function<std::uint32_t(int, int, int)> paint;
};

// The picture's width is the sum of frames * w over all sheets, and its height is the tallest
// sheet. For the blocks atlas that is (1 + 1 + 2 + 1) * 32 = 160 by 48. Animations are added in
// sheet order, and SetUp relies on that order when it sets the block sprites to 1 to 4.
amb::MetaTexture* makeAtlas(const std::vector<SheetLayout>& sheets)
{
    int width = 0, height = 0;
    for (const SheetLayout& s : sheets) {
        width += s.frames * s.w;
        height = std::max(height, s.h);
    }
    auto* atlas = new amb::MetaTexture();
    amb::Image picture(width, height);
    int x = 0;
    for (const SheetLayout& s : sheets) {
        amb::TexturePacker::TextureInfo info;
        info.name = s.name;
        info.frames = s.frames;
        info.frameWidth = s.w;
        info.frameHeight = s.h;
        // Each frame gets bounds relative to its own origin, a frame rectangle at the running x,
        // and its painted pixels. x then moves on by w, so wood's second frame starts at x = 96.
        for (int f = 0; f < s.frames; ++f) {
            info.bounds.push_back({0, 0, s.w, s.h});
            atlas->addFrame(x, 0, s.w, s.h);
            for (int py = 0; py < s.h; ++py)
                for (int px = 0; px < s.w; ++px)
                    picture.setpixel(x + px, py, s.paint(f, px, py));
            x += s.w;
        }
        atlas->addAnimation(info);
    }
    atlas->setSize(static_cast<float>(width), static_cast<float>(height));
    atlas->setPicture(picture);
    return atlas;
}

// A block sprite: the tile image (top-left 16 x 16) in one colour, the edge
// piece regions in another.
SheetLayout blockSheet(const std::string& name, std::vector<std::uint32_t> tileColours, std::uint32_t edge)
{
    // The sheet is 32 x 48 with one frame per tile colour. The painter returns the frame's tile
    // colour for x < 16 and y < 16 and the edge colour everywhere else. A pixel drawn from outside
    // the tile region therefore shows up as the edge colour.
    return {name, static_cast<int>(tileColours.size()), 32, 48, [tileColours, edge](int f, int x, int y) {
                return x < 16 && y < 16 ? tileColours[static_cast<std::size_t>(f)] : edge;
            }};
}

// Example of the packing: red is 0xFF0000FF, and yellow is 0xFF00FFFF.
const std::uint32_t red = rgba(255, 0, 0), yellow = rgba(255, 255, 0);
const std::uint32_t blue = rgba(0, 0, 255), cyan = rgba(0, 255, 255);
const std::uint32_t green = rgba(0, 255, 0), magenta = rgba(255, 0, 255);
const std::uint32_t grey = rgba(128, 128, 128), white = rgba(255, 255, 255);

// Turns a packed atlas colour into the form imagePixel gives for read-back pixels, so expectations
// can be written in atlas colours.
Rgba rgbaOf(std::uint32_t word) { return imagePixel(word); }

// LightWorldTest supplies the world, put, putWall and the block ids used below.
struct TerrainGlTest : LightWorldTest {
    void SetUp() override
    {
        LightWorldTest::SetUp();
        // Window state is reset both here and in TearDown, so each test starts from the same GL
        // state whatever the previous one left.
        amb::test::resetWindowState();
        // Blocks: stone 6 (red, edges yellow), dirt 7 (blue, edges cyan), wood 9
        // (two frames: white, grey), brick 12 (green, edges magenta).
        amb::metatextureAdd("blocks",
            makeAtlas({blockSheet("stone", {red}, yellow), blockSheet("dirt", {blue}, cyan),
                blockSheet("wood", {white, grey}, grey), blockSheet("brick", {green}, magenta)}));
        auto& blocks = StaticContainer<BlockDefinition>::_elements;
        // Every block is first set to priority 0, so only the four blocks drawn here outrank their
        // neighbours. That includes air, which is why a lone block gets edge pieces over it.
        for (BlockDefinition& b : blocks)
            b.drawPriority = 0;
        blocks[stone].sprite = 1;
        blocks[dirt].sprite = 2;
        blocks[wood].sprite = 3;
        blocks[brick].sprite = 4;
        for (int id : {stone, dirt, wood, brick})
            blocks[static_cast<std::size_t>(id)].drawPriority = 2;
    }
    void TearDown() override
    {
        // The atlases are cleared so that the next test's SetUp registers its own.
        amb::metatextureClear();
        // Checked after the test body, so a GL error raised by any draw fails the test that caused
        // it.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        amb::test::resetWindowState();
        LightWorldTest::TearDown();
    }

    // Draws into a 320 x 240 world surface cleared like the game's, the view
    // at the world's origin; answers the pixels (world pixel = image pixel).
    amb::Image drawWorld(const std::function<void()>& draws)
    {
        amb::Surface surface(320, 240, 0);
        // A pixel nothing is drawn on reads back as white with alpha 0, the value of clear below.
        surface.clear(1.0, 1.0, 1.0);
        surface.setTarget();
        // The translation is applied after setTarget, as the game does. World coordinates land at
        // their offset from the view origin, and with the fixture's view at (0, 0) a world pixel
        // is the same image pixel.
        glTranslatef(-view.x(), -view.y(), 0);
        draws();
        // The target is released before pixels() reads the surface.
        surface.resetTarget();
        return surface.pixels();
    }

    amb::View view{0, 0, 320, 240};
};

// Read-back value of an untouched pixel: the surface's white clear with zero alpha.
const Rgba clear = {255, 255, 255, 0};

} // namespace

TEST(TileVariantHash, KnownValuesAndOrderMatters)
{
    struct Case {
        std::uint32_t column, row, hash;
    };
    // The (3, 5) and (5, 3) cases expect different hashes, so swapping column and row must change
    // the result.
    for (const Case& c : {Case{0, 0, 28180}, {3, 5, 21791}, {5, 3, 27524}, {127, 200, 77912}, {2815, 2047, 181038}})
        EXPECT_EQ(terra::tileVariantHash(c.column, c.row), c.hash) << c.column << ", " << c.row;
}

TEST_F(TerrainGlTest, BlocksWhereTheTilesAreAndDarkenedWallsBehind)
{
    put(2, 2, stone);
    putWall(2, 2, brick);
    putWall(4, 2, brick);
    put(6, 2, 5);     // solid, never drawn
    put(7, 2, 2);     // a decoration's marker
    putWall(8, 2, 3); // reserved ids are no walls
    // The false pass draws walls and the true pass draws blocks over them, in that order.
    const amb::Image image = drawWorld([&] {
        terra::drawTerrain(*world, view, false, false);
        terra::drawTerrain(*world, view, true, false);
    });
    // Column 2 of row 2 spans pixels 32 to 47, so (40, 40) is the middle of the stone tile.
    EXPECT_EQ(imagePixel(image.getpixel(2 * 16 + 8, 2 * 16 + 8)), (Rgba{255, 0, 0, 255}));
    // Brick's green tile comes back at about half brightness and fully opaque, which shows walls
    // are drawn darkened.
    const Rgba wall = imagePixel(image.getpixel(4 * 16 + 8, 2 * 16 + 8));
    EXPECT_EQ(wall.r, 0);
    EXPECT_NEAR(wall.g, 128, 1);
    EXPECT_EQ(wall.a, 255);
    // Column 3 holds nothing, while columns 6 to 8 hold the special ids; every one must stay
    // untouched.
    for (int column : {3, 6, 7, 8})
        EXPECT_EQ(imagePixel(image.getpixel(column * 16 + 8, 2 * 16 + 8)), clear) << column;
    // Tile edges are exact: nothing spills into the next tile.
    EXPECT_EQ(imagePixel(image.getpixel(3 * 16, 2 * 16 + 8)), clear);
    // x = 47 is the last pixel of column 2 and x = 48 the first of column 3, so the block stops
    // exactly on the tile border.
    EXPECT_EQ(imagePixel(image.getpixel(3 * 16 - 1, 2 * 16 + 8)), (Rgba{255, 0, 0, 255}));
}

TEST_F(TerrainGlTest, WallBehindAFullBlockIsHiddenOnlyWhenTheBlockSaysSo)
{
    struct Case {
        bool wallHidden;
        int frontShape;
        bool wallDrawn;
    };
    // Only shape 38 combined with wallHidden hides the wall; wallHidden with shape 3 still leaves
    // it visible. Each case rewrites the same tile and the same definition.
    for (const Case& c : {Case{false, 38, true}, {true, 38, false}, {true, 3, true}}) {
        StaticContainer<BlockDefinition>::at(wood).wallHidden = c.wallHidden;
        put(3, 3, wood, c.frontShape);
        putWall(3, 3, dirt);
        // Only the wall pass runs, so the tile shows the wall (dirt's blue at half brightness) or
        // nothing, never the wood block.
        const amb::Image image = drawWorld([&] { terra::drawTerrain(*world, view, false, false); });
        const Rgba p = imagePixel(image.getpixel(3 * 16 + 8, 3 * 16 + 8));
        if (c.wallDrawn)
            EXPECT_NEAR(p.b, 128, 1) << c.wallHidden << " " << c.frontShape;
        else
            EXPECT_EQ(p, clear) << c.wallHidden << " " << c.frontShape;
    }
}

TEST_F(TerrainGlTest, SlopesAreCutByTheirMasks)
{
    // The mask holds 8 shapes per row of 16 x 16 cells. Shape s sits at cell column s % 8 and row
    // s / 8; shape 18, for example, covers mask pixels 32 to 47 in both directions.
    const amb::Image mask("assets/slopesMask2.png");
    ASSERT_EQ(mask.width(), 128);
    const int shapes[] = {3, 18, 36, 45};
    for (int k = 0; k < 4; ++k)
        put(2 + 2 * k, 4, stone, shapes[k]);
    const amb::Image image = drawWorld([&] { terra::drawTerrain(*world, view, true, false); });
    for (int k = 0; k < 4; ++k) {
        const int s = shapes[k];
        int solid = 0, empty = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The mask's low byte (red) above 127 marks a pixel the slope covers.
                const bool inMask = ((mask.getpixel(16 * (s % 8) + x, 16 * (s / 8) + y) & 0xFF) > 127);
                const Rgba p = imagePixel(image.getpixel((2 + 2 * k) * 16 + x, 4 * 16 + y));
                EXPECT_EQ(p, inMask ? (Rgba{255, 0, 0, 255}) : clear) << "shape " << s << " at " << x << ", " << y;
                (inMask ? solid : empty) += 1;
            }
        // Requiring both solid and empty pixels checks that each chosen shape really is cut.
        EXPECT_GT(solid, 0) << s;
        EXPECT_GT(empty, 0) << s;
    }
}

TEST_F(TerrainGlTest, TileFramesFollowTheVariantHash)
{
    for (int column = 0; column < 8; ++column)
        put(column, 6, wood);
    const amb::Image image = drawWorld([&] { terra::drawTerrain(*world, view, true, false); });
    int frames[2] = {0, 0};
    for (int column = 0; column < 8; ++column) {
        // Wood has two frames, so the hash modulo 2 picks frame 0 (white) or frame 1 (grey) for
        // each column.
        const int frame = static_cast<int>(terra::tileVariantHash(static_cast<std::uint32_t>(column), 6) % 2);
        ++frames[frame];
        EXPECT_EQ(imagePixel(image.getpixel(column * 16 + 8, 6 * 16 + 8)), rgbaOf(frame == 0 ? white : grey)) << column;
    }
    // Both frames must occur across the eight columns, or the test would not tell the frames
    // apart.
    EXPECT_GT(frames[0], 0);
    EXPECT_GT(frames[1], 0);
}

TEST_F(TerrainGlTest, LoneBlockGetsCornerPiecesOnlyWithEdgePiecesOn)
{
    put(5, 5, stone); // every neighbour is air, of lower priority
    // 80 = 5 * 16 is the tile's top-left corner.
    const int px = 80, py = 80;
    const amb::Image off = drawWorld([&] { terra::drawTerrain(*world, view, true, false); });
    const amb::Image on = drawWorld([&] { terra::drawTerrain(*world, view, true, true); });
    // Pieces 5 to 8: 16 x 16 corners reaching 8 pixels beyond each corner.
    for (auto [dx, dy] : {std::pair{-4, -4}, {20, -4}, {20, 20}, {-4, 20}}) {
        // Offsets -4 and 20 lie 4 pixels outside the tile's 80 to 95 span at each corner.
        EXPECT_EQ(imagePixel(off.getpixel(px + dx, py + dy)), clear) << dx << ", " << dy;
        EXPECT_EQ(imagePixel(on.getpixel(px + dx, py + dy)), rgbaOf(yellow)) << dx << ", " << dy;
    }
    // 9 pixels left of the tile at mid-height nothing is drawn, so no side piece appears there.
    EXPECT_EQ(imagePixel(on.getpixel(px - 9, py + 8)), clear);
    EXPECT_EQ(imagePixel(on.getpixel(px + 8, py + 24)), clear); // no piece below the middle
}

TEST_F(TerrainGlTest, BlockWithoutItsPictureDrawsNothing)
{
    // The load leaves -1 where a block's picture was not found.
    StaticContainer<BlockDefinition>::_elements[static_cast<std::size_t>(dirt)].sprite = -1;
    put(5, 5, dirt);
    put(6, 5, stone);
    putWall(7, 5, dirt);
    amb::Image image;
    // Drawing must neither throw nor touch the tile whose sprite is missing, for the wall or the
    // block.
    ASSERT_NO_THROW(image = drawWorld([&] {
        terra::drawTerrain(*world, view, false, true);
        terra::drawTerrain(*world, view, true, true);
    }));
    // Both samples sit 12 pixels away from the stone tile, beyond where stone's edge pieces reach.
    EXPECT_EQ(imagePixel(image.getpixel(5 * 16 + 4, 5 * 16 + 8)), clear);
    EXPECT_EQ(imagePixel(image.getpixel(7 * 16 + 12, 5 * 16 + 8)), clear);
    EXPECT_NE(imagePixel(image.getpixel(6 * 16 + 8, 5 * 16 + 8)), clear); // its neighbour still is
}

TEST_F(TerrainGlTest, EqualPriorityTheHigherIdDrawsOverTheOther)
{
    // Stone 6 and dirt 7 side by side; both ways round, dirt's edge reaches
    // into the stone tile and stone's never into the dirt tile.
    for (bool stoneLeft : {true, false}) {
        world->resize(2, 2);
        put(5, 5, stoneLeft ? stone : dirt);
        put(6, 5, stoneLeft ? dirt : stone);
        const amb::Image image = drawWorld([&] { terra::drawTerrain(*world, view, true, true); });
        // The shared border is x = 96; 92 is 4 pixels inside the left tile and 100 is 4 pixels
        // inside the right one. Row 5 spans 80 to 95, so y = 92 is inside it.
        const int stoneX = stoneLeft ? 92 : 100, dirtX = stoneLeft ? 100 : 92;
        // Cyan on both sides means dirt's piece spans the border and lies on top, whichever side
        // stone is on.
        EXPECT_EQ(imagePixel(image.getpixel(stoneX, 92)), rgbaOf(cyan)) << stoneLeft;
        EXPECT_EQ(imagePixel(image.getpixel(dirtX, 92)), rgbaOf(cyan)) << stoneLeft;
    }
}

TEST_F(TerrainGlTest, WallEdgePiecesAreGrey)
{
    putWall(5, 5, brick);
    const amb::Image image = drawWorld([&] { terra::drawTerrain(*world, view, false, true); });
    // (76, 76) is 4 pixels above and left of the tile's corner, inside a corner piece. Brick's
    // magenta edge comes back at about half brightness in red and blue.
    const Rgba p = imagePixel(image.getpixel(80 - 4, 80 - 4));
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.b, 128, 1);
}

TEST_F(TerrainGlTest, ShadowsSurroundExposedBlocksOnly)
{
    const amb::Image shadows("assets/slopesShadows_46.png");
    // Shadow cells are 32 x 32 in one row; the test reads the cell at x = 32 * 38.
    ASSERT_EQ(shadows.width(), 1472);
    auto draw = [&] {
        return drawWorld([&] {
            // An opaque white quad is laid first, so the shadow's darkening is measured against a
            // known colour.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_TEXTURE_2D);
            glColor4f(1, 1, 1, 1);
            glBegin(GL_QUADS);
            glVertex2f(0, 0);
            glVertex2f(320, 0);
            glVertex2f(320, 240);
            glVertex2f(0, 240);
            glEnd();
            glEnable(GL_TEXTURE_2D);
            // Colour is added as premultiplied source over destination, while the destination
            // alpha is kept. With colour alpha 0.25, a texel's alpha counts a quarter.
            amb::glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            glColor4f(1, 1, 1, 0.25f);
            // Tiles 0 to 20 by 0 to 15 cover the whole 320 x 240 surface at 16 pixels a tile.
            terra::drawSlopeShadows(*world, 0, 0, 20, 15);
            // Blend and colour are restored so later drawing in the surface uses the usual state.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(1, 1, 1, 1);
        });
    };
    // The pointer is loaded here, before draw() first runs; the draw lambda only captures it by
    // use.
    amb::glBlendFuncSeparate =
        reinterpret_cast<PFNGLBLENDFUNCSEPARATEPROC>(amb::glGetProcAddress("glBlendFuncSeparate"));
    ASSERT_NE(amb::glBlendFuncSeparate, nullptr);

    put(5, 5, stone);
    const amb::Image exposed = draw();
    // Over white: the shadow texel (source alpha a x 0.25) darkens by that much.
    int shaded = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Rgba texel = imagePixel(shadows.getpixel(32 * 38 + x, y));
            // The 32 x 32 shadow cell is centred on the tile at 80, so it starts 8 pixels earlier
            // at 72.
            const Rgba p = imagePixel(exposed.getpixel(72 + x, 72 + y));
            const double a = texel.a * 0.25 / 255.0;
            // Worked case: a black texel with alpha 255 gives a = 0.25, so red is 0 + 255 * 0.75,
            // about 191.
            EXPECT_NEAR(p.r, std::min(255.0, texel.r + 255.0 * (1 - a)), 2) << x << ", " << y;
            shaded += p.r < 250;
        }
    EXPECT_GT(shaded, 0);

    // Solid undrawn neighbours all round: no shadow, and none of their own.
    for (auto [c, r] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}})
        put(c, r, 5);
    const amb::Image covered = draw();
    // Every third pixel is checked; the ASSERT stops at the first failure instead of reporting
    // thousands.
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 320; x += 3)
            ASSERT_EQ(imagePixel(covered.getpixel(x, y)).r, 255) << x << ", " << y;
}

TEST_F(TerrainGlTest, GroundsOnTheirSidesAndOres)
{
    // Ground variants: 1x0 yellow 16 x 4; 1x1 left half red, right half blue, at half alpha.
    amb::metatextureAdd("grounds",
        makeAtlas({{"grass1x0", 1, 16, 4, [](int, int, int) { return yellow; }},
            {"grass1x1", 1, 16, 16,
                [](int, int x, int) { return x < 8 ? rgba(255, 0, 0, 128) : rgba(0, 0, 255, 128); }}}));
    // Grass 1x0 is ground sprite 1, grass 1x1 is sprite 2, and gold is ore sprite 1.
    amb::metatextureAdd("ores", makeAtlas({{"gold", 1, 16, 16, [](int, int, int) { return magenta; }}}));
    // The definition tables are swapped for one ground and one ore here and restored at the end of
    // the test.
    std::vector<GroundDefinition> savedGrounds =
        std::exchange(StaticContainer<GroundDefinition>::_elements, std::vector<GroundDefinition>(1));
    std::vector<OreDefinition> savedOres =
        std::exchange(StaticContainer<OreDefinition>::_elements, std::vector<OreDefinition>{OreDefinition(5)});
    StaticContainer<GroundDefinition>::_elements[0].sprite1x0 = 1;
    StaticContainer<GroundDefinition>::_elements[0].sprite1x1 = 2;
    StaticContainer<OreDefinition>::_elements[0].sprite = 1;

    // The grounds and ores live in this grid; the world only supplies the blocks under them.
    terra::RegionGrid grid(0, 0);
    grid.resize(2, 2);
    put(3, 4, stone, 37);
    grid.addGroundTile(3, 4, 0, terra::GroundTile::sideTop | terra::GroundTile::sideRight);
    put(8, 4, stone);
    grid.addGroundTile(8, 4, 0, terra::GroundTile::sideTop);
    grid.addGroundTile(100, 100, 0, terra::GroundTile::sideTop); // out of view
    put(12, 6, stone);
    grid.addOre(12, 6, 0);
    grid.appendOre(13, 6, 0);
    grid.removeOre(13, 6);                                 // leaves no ore there
    // A default ore record is pushed straight into the region, and drawing must cope with it.
    grid.regionAt(0, 0)->ores.push_back(terra::OreTile()); // an empty record

    const amb::Image image = drawWorld([&] {
        // An opaque black background gives the half-alpha ground layers a known colour to blend
        // over.
        glColor4f(0, 0, 0, 1);
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glVertex2f(0, 0);
        glVertex2f(320, 0);
        glVertex2f(320, 240);
        glVertex2f(0, 240);
        glEnd();
        glEnable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        terra::drawGroundTiles(*world, grid, view);
        terra::drawOreTiles(*world, grid, view);
    });
    // Shape 37 with top and right: the 1x1 mirrored at (X, Y - 11), twice.
    const int X = 48, Y = 64;
    const Rgba left = imagePixel(image.getpixel(X + 2, Y - 11 + 8));
    const Rgba right = imagePixel(image.getpixel(X + 13, Y - 11 + 8));
    // Two half-alpha blue layers over black: the first gives about 128, the second 128 + 0.5 *
    // (255 - 128), about 191.
    EXPECT_NEAR(left.b, 191, 2); // blue came from the right half: mirrored
    EXPECT_EQ(left.r, 0);
    EXPECT_NEAR(right.r, 191, 2); // two half-alpha layers over black
    // The row at Y - 12 is black, so the piece starts at Y - 11.
    EXPECT_EQ(imagePixel(image.getpixel(X + 8, Y - 12)), (Rgba{0, 0, 0, 255}));
    // A full top: the 1x0 at (X, Y - 5).
    EXPECT_EQ(imagePixel(image.getpixel(128 + 8, Y - 5)), rgbaOf(yellow));
    EXPECT_EQ(imagePixel(image.getpixel(128 + 8, Y - 6)), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(imagePixel(image.getpixel(128 + 8, Y - 2)), rgbaOf(yellow));
    EXPECT_EQ(imagePixel(image.getpixel(128 + 8, Y - 1)), (Rgba{0, 0, 0, 255}));
    // The ore over its tile, and nothing where it was removed.
    EXPECT_EQ(imagePixel(image.getpixel(12 * 16 + 8, 6 * 16 + 8)), rgbaOf(magenta));
    // Column 13 had its ore removed, so only the black background shows.
    EXPECT_EQ(imagePixel(image.getpixel(13 * 16 + 8, 6 * 16 + 8)), (Rgba{0, 0, 0, 255}));

    // The tables are put back so later tests see the definitions their fixtures loaded.
    StaticContainer<GroundDefinition>::_elements = std::move(savedGrounds);
    StaticContainer<OreDefinition>::_elements = std::move(savedOres);
}

TEST_F(TerrainGlTest, BuildingPreviewDrawsItsListTranslucent)
{
    std::vector<terra::Tile> tiles(3);
    tiles[0].frontId = stone;
    tiles[2].frontId = stone;
    tiles[2].frontShape = 38;
    const amb::Image image = drawWorld([&] {
        // Tiles go row by row over 2 columns from pixel (100, 50). Tile 0 is at (100, 50), tile 1
        // (empty) at (116, 50), tile 2 at (100, 66), and the fourth position has no entry.
        terra::drawTiles(100, 50, tiles, 2, 2, true); // the list holds 3 of the 4 tiles
    });
    const Rgba p = imagePixel(image.getpixel(108, 58));
    // Stone is pure red, so green above 100 shows a tint was applied; alpha strictly between 0 and
    // 255 shows the preview is translucent.
    EXPECT_GT(p.r, p.g);
    EXPECT_GT(p.g, 100); // tinted
    EXPECT_LT(p.a, 255); // translucent
    EXPECT_GT(p.a, 0);
    EXPECT_EQ(imagePixel(image.getpixel(124, 58)), clear);
    // The sloped tile 2 reads the same as tile 0 at this point.
    EXPECT_EQ(imagePixel(image.getpixel(108, 74)), p); // tile 2 at (0, 1)
    EXPECT_EQ(imagePixel(image.getpixel(124, 74)), clear);
}

TEST_F(TerrainGlTest, GameWorldDrawWithTheLightMapMultipliedIn)
{
    amb::glBlendFuncSeparate =
        reinterpret_cast<PFNGLBLENDFUNCSEPARATEPROC>(amb::glGetProcAddress("glBlendFuncSeparate"));
    ASSERT_NE(amb::glBlendFuncSeparate, nullptr);
    // Sky above row 20, stone below with a brick wall behind; a view that
    // does not start on a tile corner.
    for (int row = 20; row < 256; ++row)
        for (int column = 0; column < 256; ++column) {
            put(column, row, stone);
            putWall(column, row, brick);
        }
    // The view starts at (485, 201), 5 and 9 pixels into a tile, so any rounding of the view shows
    // up in the samples.
    const amb::View gameView(16 * 30 + 5, 16 * 12 + 9, 320, 240);
    Lighting lighting(*world, gameView);
    lighting.setSkyColor(0xFFFFFFFFu);
    lighting.update(2, 12);

    amb::Surface surface(320, 240, 0);
    surface.clear(1.0, 1.0, 1.0);
    surface.setTarget();
    // The translation truncates the view origin to whole pixels.
    glTranslatef(
        -static_cast<float>(static_cast<int>(gameView.x())), -static_cast<float>(static_cast<int>(gameView.y())), 0);
    terra::drawTerrain(*world, gameView, false, true);
    // Shadows are drawn between the wall pass and the block pass, with the same blend the shadow
    // test uses.
    amb::glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glColor4f(1, 1, 1, 0.25f);
    terra::drawSlopeShadows(*world, static_cast<int>(gameView.left() / 16), static_cast<int>(gameView.top() / 16),
        static_cast<int>(gameView.right() / 16), static_cast<int>(gameView.bottom() / 16));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    terra::drawTerrain(*world, gameView, true, true);
    // Colour becomes source times destination (the light map multiplied in), while the destination
    // alpha is kept, so unlit sky stays transparent.
    amb::glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_DST_ALPHA);
    // The light map is placed at the view origin rounded down to a tile: 16 * 30 = 480 and 16 * 12
    // = 192.
    lighting.target().draw(16 * static_cast<int>(gameView.x() / 16), 16 * static_cast<int>(gameView.y() / 16));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    surface.resetTarget();

    const amb::Image image = surface.pixels();
    // Samples tile centres in surface pixels. For example, at(35, 20) is (568 - 485, 328 - 201) =
    // (83, 127).
    auto at = [&](int column, int row) {
        return imagePixel(image.getpixel(
            16 * column + 8 - static_cast<int>(gameView.x()), 16 * row + 8 - static_cast<int>(gameView.y())));
    };
    // Row 15 is above the rock, row 20 is its first row, and row 26 lies 6 rows deeper, at y = 223
    // in the surface.
    const Rgba sky = at(35, 15), surfaceRock = at(35, 20), deepRock = at(35, 26);
    EXPECT_EQ(sky.a, 0); // nothing drawn in the sky: the game's sky shows through
    EXPECT_GE(surfaceRock.r, 200);
    EXPECT_EQ(surfaceRock.g, 0);
    EXPECT_LE(deepRock.r, 20);
    EXPECT_EQ(deepRock.a, 255);
}
