// The monsters no type builds, in the running game: a yeti and a butcher walk at a standing foe
// and strike it, a mimic hops, a fourmilion under the foe bites it; all are drawn, a dead butcher
// plays its death with the game's own sprites, and the game closes with the rest alive.
#include "gameHarness.h"
#include "standingFoe.h"

#include "collision/rect.h"
#include "common/objectType.h"
#include "living/aliveObject.h"
#include "monsters/butcher.h"
#include "monsters/unique/fourmilion.h"
#include "monsters/unique/mimic.h"
#include "monsters/yeti.h"
#include "scene/instanceContext.h"
#include "scene/instanceCreate.h"
#include "window/view.h"
#include "window/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float surface = 40 * 16.f; // smallWorld's surface row

// As the monster factory makes monsters: registered, then at full life.
template <class T> T* make(float x, float y)
{
    T* m = amb::instanceCreate<T>(0, x, y);
    m->heal(static_cast<float>(m->maxLife()));
    return m;
}

} // namespace

TEST(TypelessMonsters, TheyPlayAndAreDrawnInTheWorldAndTheGameClosesWithThemAlive)
{
    hvtest::HarnessSetup setup;
    setup.makeWorld = hvtest::smallWorld();
    // The standing foe is the only prey.
    setup.withoutPlayer = true;
    hvtest::GameHarness h(setup);
    ASSERT_TRUE(h.closeWelcome());
    ASSERT_TRUE(h.frame());
    const amb::View& view = h.app().view();
    ASSERT_LT(view.y(), surface - 200);
    ASSERT_GT(view.y() + view.height(), surface + 40);
    const float left = view.x() + 120;

    // The fourmilion lies a pixel under the foe's feet, so the foe standing there sets it off.
    auto* prey = amb::instanceCreate<hvtest::StandingFoe>(left + 400, surface - 40, 100000.f);
    Fourmilion* fourmilion = make<Fourmilion>(left + 402, surface + 1);
    Yeti* yeti = make<Yeti>(left + 200, surface - 52 - 60);
    Butcher* butcher = make<Butcher>(left + 560, surface - 48 - 60);
    Mimic* mimic = make<Mimic>(left + 100, surface - 150);
    const unsigned butcherId = butcher->id();

    bool yetiStruck = false, butcherStruck = false, bitten = false, mimicHopped = false;
    for (int i = 0; i < 600 && !(yetiStruck && butcherStruck && bitten && mimicHopped); ++i) {
        ASSERT_TRUE(h.frame());
        yetiStruck = yetiStruck || yeti->currentStateId() == GroundMonsterStateId::Attack;
        butcherStruck = butcherStruck || butcher->currentStateId() == GroundMonsterStateId::Attack;
        bitten = bitten || fourmilion->state() == Fourmilion::Biting;
        mimicHopped = mimicHopped || mimic->state() == Mimic::Jump;
    }
    EXPECT_TRUE(yetiStruck);
    EXPECT_TRUE(butcherStruck);
    EXPECT_TRUE(bitten);
    EXPECT_TRUE(mimicHopped);
    EXPECT_GT(prey->hurts, 0);
    EXPECT_EQ(yeti->boundingBox().y2, surface);
    EXPECT_EQ(butcher->boundingBox().y2, surface);

    // Each is drawn where it is: the world with them, held still, against the world without.
    // The ground covers a hidden fourmilion: it is lifted into the open for the pictures.
    const float home = fourmilion->position.y;
    fourmilion->position.y = surface - 40;
    toggleLivingObjectsFrozen();
    ASSERT_TRUE(h.frame());
    const std::vector<hvtest::Pixel> shown = h.readWorld();
    const std::vector<AliveObject*> drawn{yeti, butcher, mimic, fourmilion};
    for (AliveObject* m : drawn)
        m->position.y -= 100000;
    ASSERT_TRUE(h.frame());
    const std::vector<hvtest::Pixel> without = h.readWorld();
    for (AliveObject* m : drawn)
        m->position.y += 100000;
    for (const AliveObject* m : drawn) {
        const amb::Rect box = m->boundingBox();
        EXPECT_GT(hvtest::changedAround(h, without, shown, (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, 16), 100)
            << m->kindId();
    }
    fourmilion->position.y = home;
    toggleLivingObjectsFrozen();

    // A dead butcher plays its death out with the game's own die sprite, then is gone.
    butcher->loseLife(1e9f);
    for (int i = 0; i < 120 && amb::InstanceContext::getGlobal()->instanceExists(butcherId); ++i)
        ASSERT_TRUE(h.frame());
    EXPECT_FALSE(amb::InstanceContext::getGlobal()->instanceExists(butcherId));

    // The rest, and whatever zones and souls they made, are alive when the window closes.
    h.closeWindow();
    EXPECT_TRUE(h.app().frame());
    EXPECT_FALSE(h.app().frame());
}
