// The sky, the landscapes and the zone music in the running game: the clock's hour colours the
// sky and the world's light as the day's ramps say, and the biome under the point of interest
// chooses the landscape and the track.
#include "gameHarness.h"

#include "ambience/background.h"
#include "assets_api/biomeDefinition.h"
#include "assets_api/staticContainer.h"
#include "game/game.h"
#include "graphics/texture.h"
#include "image/image.h"
#include "living/character.h"
#include "sprite/draw.h"
#include "window/input.h"
#include "window/view.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using hvtest::GameHarness;

namespace {

int brightness(amb::Color c) { return c.r + c.g + c.b; }

// The mean of r + g + b over a band of rows and columns of a picture w pixels wide.
double meanBrightness(const std::vector<hvtest::Pixel>& picture, int w, int left, int top, int right, int bottom)
{
    long sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const hvtest::Pixel& p = picture[static_cast<std::size_t>(y) * w + x];
            sum += p.r + p.g + p.b;
        }
    return static_cast<double>(sum) / (static_cast<double>(bottom - top) * (right - left));
}

// A pixel point of the world whose biome (the first record that holds it) has the kind.
std::optional<amb::Pt2> pointOfKind(const terra::World& world, BiomeKind kind)
{
    for (const BiomeDefinition& biome : StaticContainer<BiomeDefinition>::_elements) {
        if (biome.kind != kind)
            continue;
        const amb::Rect area = biome.area();
        for (float row = area.y1 + 8; row < area.y2; row += 16)
            for (float column = area.x1 + 8; column < area.x2; column += 16) {
                if (column < 0 || row < 0 || column >= world.columns() || row >= world.rows())
                    continue;
                const int index = biomeIndexAt(column * 16.f, row * 16.f);
                if (index >= 0 && StaticContainer<BiomeDefinition>::_elements[index].kind == kind)
                    return amb::Pt2{column * 16.f, row * 16.f};
            }
    }
    return std::nullopt;
}

// The game past its welcome picture, with the view placed by hand and the draw passes run by hand.
struct GameAmbience : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(h.frames(10));
        ASSERT_TRUE(h.tap(amb::vk_escape));
    }
    // The view centred on a point; the camera moves it again in the next frame, not in update.
    // The player is held there in the steps that follow: the zone under it is the game's.
    void centreOn(amb::Pt2 p)
    {
        view.setView(p.x - view.width() / 2, p.y - view.height() / 2, view.width(), view.height());
        pin = p;
    }
    // One game step with the player's box centred on the pinned point.
    bool update()
    {
        if (Character* player = game.player(); player && pin) {
            player->position.x = pin->x - player->m_hitBox.width() / 2;
            player->position.y = pin->y - player->m_hitBox.height() / 2;
            player->vx = player->vy = 0;
        }
        return game.update(1.f);
    }
    // The draw passes at an hour.
    std::vector<hvtest::Pixel> drawAt(float dayFraction)
    {
        game.time().setDayFraction(dayFraction);
        return h.drawPasses();
    }

    GameHarness h;
    Game& game = h.app().game();
    amb::View& view = h.app().view();
    const int w = h.app().window().width();
    const int rows = h.app().window().height();
    std::optional<amb::Pt2> pin;
};

} // namespace

TEST_F(GameAmbience, NoonAndMidnightColourTheSkyAndTheWorldLightAsTheRampsSay)
{
    terra::World& world = game.world();
    // The view centred on the surface in the middle of the world: sky above, ground below.
    const int column = world.columns() / 2;
    int row = 0;
    while (row < world.rows() && !world.tileSolid(column, row))
        ++row;
    ASSERT_LT(row, world.rows());
    centreOn({column * 16.f, row * 16.f});

    struct Look {
        amb::Color ramp;
        std::uint32_t lightingSky;
        double skyBand, groundBand, lightMap;
    };
    auto look = [&](float t) {
        const std::vector<hvtest::Pixel> picture = drawAt(t);
        Look l;
        l.ramp = game.sky().skyColor(t);
        l.lightingSky = game.lighting().skyColor();
        // Above the landscape's hills and left of the sun's path: the gradient and the stars.
        l.skyBand = meanBrightness(picture, w, 0, 0, w / 4, 48);
        // The first tiles of ground under the surface, lit from the open sky.
        l.groundBand = meanBrightness(picture, w, 0, rows / 2, w, rows / 2 + 48);
        const amb::Image lightMap = game.lighting().target().pixels();
        long sum = 0;
        for (int y = 0; y < lightMap.height(); ++y)
            for (int x = 0; x < lightMap.width(); ++x)
                sum += lightMap.getpixelR(x, y) + lightMap.getpixelG(x, y) + lightMap.getpixelB(x, y);
        l.lightMap = static_cast<double>(sum) / (static_cast<double>(lightMap.width()) * lightMap.height());
        return l;
    };
    const Look noon = look(0.5f);
    const Look midnight = look(0.f);

    for (const Look* l : {&noon, &midnight})
        EXPECT_EQ(l->lightingSky, amb::Color(l->ramp.r, l->ramp.g, l->ramp.b, 255).toRgba())
            << "the lighting's open sky is the sky ramp's colour";
    // The day's picture makes noon brighter than midnight; the picture follows that direction.
    ASSERT_GT(brightness(noon.ramp), brightness(midnight.ramp) + 60);
    EXPECT_GT(noon.skyBand, midnight.skyBand + 30);
    EXPECT_GT(noon.lightMap, midnight.lightMap + 30);
    EXPECT_GT(noon.groundBand, midnight.groundBand + 10);
}

TEST_F(GameAmbience, TheBiomeUnderThePlayerChoosesLandscapeAndTrack)
{
    const std::optional<amb::Pt2> desert = pointOfKind(game.world(), 4);
    const std::optional<amb::Pt2> cave = pointOfKind(game.world(), 5);
    ASSERT_TRUE(desert && cave) << "the generated world has a desert and a cave";
    game.time().setDayFraction(0.5f);
    // The frames so far looked at the spawn column; its landscape settles first.
    for (int frame = 0; frame < 55 && game.sky().isTransitioning(); ++frame)
        ASSERT_TRUE(update());
    ASSERT_FALSE(game.sky().isTransitioning());
    ASSERT_NE(game.sky().currentZone(), 4);

    // The game's own step, with the view held where the test put it.
    centreOn(*desert);
    ASSERT_TRUE(update());
    ASSERT_TRUE(game.sky().isTransitioning());
    EXPECT_EQ(game.sky().next()->zone(), 4);
    for (int frame = 0; frame < 55; ++frame)
        ASSERT_TRUE(update());
    EXPECT_FALSE(game.sky().isTransitioning());
    EXPECT_EQ(game.sky().currentZone(), 4);
    EXPECT_EQ(game.rain(), nullptr) << "no rain outside the plains";
    for (int frame = 0; frame < 250 && game.zoneMusic().wantedTrack().empty(); ++frame)
        ASSERT_TRUE(update());
    EXPECT_EQ(game.zoneMusic().wantedTrack(), "bgm/desert.ogg");

    // A cave changes no landscape: the desert stays behind it.
    centreOn(*cave);
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_TRUE(update());
    EXPECT_FALSE(game.sky().isTransitioning());
    EXPECT_EQ(game.sky().currentZone(), 4);

    // The frame loop draws the new landscape; shut-down frees the sky's and landscapes' pictures
    // with every other texture while the window still exists, and ends the music's stream.
    ASSERT_TRUE(h.frames(2));
    h.app().shutDown();
    EXPECT_EQ(amb::Texture::globalVramUsage(), 0);
}

TEST_F(GameAmbience, RainStartsOnARainyPlainsDayAndStopsInACave)
{
    std::optional<amb::Pt2> plain = pointOfKind(game.world(), 1);
    const std::optional<amb::Pt2> cave = pointOfKind(game.world(), 5);
    ASSERT_TRUE(plain && cave);
    // A view's height lower, still in the plain's sky: the drops fall from above the view, and
    // the world's top row is the unbreakable border that stops them.
    plain->y += view.height();
    // Over the plain at one hour the sky and landscape stay alike between two draws; the rain's
    // lines do not.
    auto drawPlain = [&] {
        centreOn(*plain);
        return drawAt(0.1f);
    };
    centreOn(*plain);
    // Midnight draws whether the new day is rainy, one day in four.
    for (int day = 0; day < 100 && !game.time().isRainyDay(); ++day) {
        game.time().setDayFraction(0.99999f);
        ASSERT_TRUE(update());
    }
    ASSERT_TRUE(game.time().isRainyDay());
    ASSERT_NE(game.rain(), nullptr) << "the rain starts in the step that finds the rainy plain";
    for (int frame = 0; frame < 120; ++frame)
        ASSERT_TRUE(update());
    ASSERT_NE(game.rain(), nullptr);
    EXPECT_GT(game.rain()->live(), 50);
    EXPECT_TRUE(game.rain()->raining());
    const std::vector<hvtest::Pixel> raining = drawPlain();

    // Underground the running rain is told to stop, tapers off and is deleted once its last
    // drop is gone; the day is still rainy.
    centreOn(*cave);
    ASSERT_TRUE(update());
    ASSERT_NE(game.rain(), nullptr);
    EXPECT_FALSE(game.rain()->raining());
    int frames = 0;
    while (game.rain() && frames < 2000) {
        ASSERT_TRUE(update());
        ++frames;
    }
    EXPECT_EQ(game.rain(), nullptr);
    EXPECT_TRUE(game.time().isRainyDay());
    // Still in the cave on the rainy day: no new rain.
    ASSERT_TRUE(update());
    EXPECT_EQ(game.rain(), nullptr);

    // The lower half of the view over the plain is landscape fill: only the rain's lines differ.
    const std::vector<hvtest::Pixel> dry = drawPlain();
    int streaks = 0;
    for (int y = rows / 2; y < rows; ++y)
        for (int x = 0; x < w; ++x)
            streaks += raining[static_cast<std::size_t>(y) * w + x] != dry[static_cast<std::size_t>(y) * w + x];
    EXPECT_GT(streaks, 500) << "drops drawn as lines over the view";
    EXPECT_LT(streaks, w * rows / 8);
}

TEST_F(GameAmbience, MReloadsTheSkyColoursFromTheirPicture)
{
    const amb::Color shipped = game.sky().skyColor(0.5f);
    // Other colours read from another picture, as if the shipped one had been edited.
    char pattern[] = "/tmp/skyEditXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string edited = std::string(pattern) + "/intensity.png";
    amb::Image picture(24, 7);
    picture.fill(0xFF0A141Eu);
    ASSERT_TRUE(picture.save(edited, "png"));
    ASSERT_TRUE(game.sky().ramps().loadFile(edited));
    std::filesystem::remove_all(pattern);
    ASSERT_EQ(game.sky().skyColor(0.5f), amb::Color(0x1E, 0x14, 0x0A, 255));
    ASSERT_TRUE(h.frames(3));
    EXPECT_EQ(game.sky().skyColor(0.5f), amb::Color(0x1E, 0x14, 0x0A, 255)) << "kept until M";
    ASSERT_TRUE(h.tap('M'));
    EXPECT_EQ(game.sky().skyColor(0.5f), shipped);
}
