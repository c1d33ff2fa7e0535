// Ground monsters steered by input bits: the AI's choice of bits, the states' answers to bits,
// the yeti's walk to a foe and its blows, knock-back breaking an attack, jumps and ledges, and the
// death that sinks and destroys the body.
#include "monsterFixture.h"

#include "living/damageZone.h"
#include "monsters/butcher.h"
#include "monsters/yeti.h"

#include <algorithm>
#include <cmath>

using namespace montest;
using Id = GroundMonsterStateId;

namespace {

struct GroundMonsterTest : MonsterTest {
    void SetUp() override
    {
        MonsterTest::SetUp();
        amb::metatextureAdd("yeti_monster",
            atlasOf({{"idle", 4}, {"walk", 6}, {"attack", 8}, {"jump_prepare", 3}, {"jump", 2}, {"jump_land", 3},
                {"die", 10}}));
        amb::metatextureAdd("butcher_monster", atlasOf({{"idle", 4}, {"move", 6}, {"attack", 8}, {"die", 8}}));
    }

    // Built as the monster factory builds monsters, with full life.
    template <class T> T* make(float x, float y)
    {
        T* m = amb::instanceCreate<T>(0, x, y);
        m->heal(static_cast<float>(m->maxLife()));
        return m;
    }
    // On the floor at x, in Idle. Its first frames hop it once: no move has found the ground yet.
    template <class T> T* standing(float x)
    {
        T* m = make<T>(x, floorTop - T::collisionBox.height());
        for (int i = 0; i < 400; ++i) {
            m->step(1.f);
            if (i > 0 && m->currentStateId() == Id::Idle && m->onGround())
                break;
        }
        EXPECT_EQ(m->currentStateId(), Id::Idle);
        EXPECT_EQ(m->position.y, floorTop - T::collisionBox.height());
        m->position.x = x;
        return m;
    }
    // One frame of the states with these bits in place of the AI's.
    template <class T> void drive(T& m, std::uint32_t held, std::uint32_t pressed = 0)
    {
        m.input.reset();
        m.input.hold(held);
        m.input.press(pressed);
        m.runStates(1.f);
    }
    // A foe whose box centre is at (cx, cy).
    Foe* foeAt(float cx, float cy) { return foe(cx - 10, cy - 20); }
    amb::Pt2 centre(const AliveObject& o) const { return o.boundingBox().center(); }
    // The damage zones the context holds now.
    std::vector<DamageZone*> zones() const
    {
        std::vector<DamageZone*> all;
        for (amb::ObjectBase* o : context->instances(ObjectType::DamageZone))
            all.push_back(static_cast<DamageZone*>(o));
        return all;
    }
    // The zones a call makes.
    template <class F> std::vector<DamageZone*> zonesOf(F&& call)
    {
        const std::vector<DamageZone*> before = zones();
        call();
        std::vector<DamageZone*> made;
        for (DamageZone* z : zones())
            if (std::find(before.begin(), before.end(), z) == before.end())
                made.push_back(z);
        return made;
    }

    // Every frame of an attack begun from Idle: the blows from timer 5 on, in front of the
    // monster, each of a record the check accepts.
    template <class T, class Check> void blows(T* m, int facing, Check check)
    {
        m->facing = m->facingCopy = facing;
        drive(*m, 0, InputBits::Primary);
        ASSERT_EQ(m->currentStateId(), Id::Attack);
        int updates = 0, blows = 0;
        while (m->currentStateId() == Id::Attack && updates < 100) {
            const std::vector<DamageZone*> made = zonesOf([&] { drive(*m, 0); });
            ++updates;
            // Timer 0.3 a frame: past 5 from the 17th frame, past the 8 frames on the 27th.
            EXPECT_EQ(made.size(), updates >= 17 && updates <= 26 ? 1u : 0u) << updates;
            for (DamageZone* z : made) {
                ++blows;
                EXPECT_EQ(z->position.x, m->position.x + (facing ? 22.f : -29.f));
                EXPECT_EQ(z->position.y, m->position.y - 16.f);
                EXPECT_EQ(z->boundingBoxRelative().width(), 64.f);
                EXPECT_EQ(z->boundingBoxRelative().height(), 64.f);
                EXPECT_EQ(z->originX(), centre(*m).x);
                EXPECT_TRUE(z->hitAll());
                EXPECT_EQ(z->targetMask(), 3u);
                EXPECT_FLOAT_EQ(z->duration(), 0.01f);
                EXPECT_FLOAT_EQ(z->extraInvincibility(), 0.3f);
                check(z->record());
            }
        }
        EXPECT_EQ(updates, 27);
        EXPECT_EQ(blows, 10);
        EXPECT_EQ(m->currentStateId(), Id::Idle);
        m->instanceDestroy();
    }
    // Walks right off the ledge of the platform; the jumping phases seen until it has landed.
    template <class T> std::vector<int> walkOffTheLedge(T* m)
    {
        std::vector<int> phases;
        auto* jumping = static_cast<GroundMonsterJumpingState<T>*>(m->states()[Id::Jumping]);
        bool jumped = false;
        for (int i = 0; i < 400; ++i) {
            drive(*m, InputBits::Right);
            if (m->currentStateId() != Id::Jumping) {
                if (jumped)
                    break;
                continue;
            }
            jumped = true;
            if (phases.empty() || phases.back() != jumping->phase)
                phases.push_back(jumping->phase);
        }
        EXPECT_EQ(m->boundingBox().y2, floorTop) << "landed on the floor";
        return phases;
    }
    // Killed standing: the die state, no walk, souls; it sinks a little faster than gravity
    // and is gone after that many updates.
    template <class T> void dies(T* m, int expectedUpdates)
    {
        const unsigned id = m->id();
        m->walkVelocity = 2;
        m->loseLife(1e6f);
        EXPECT_EQ(m->currentStateId(), Id::Die);
        EXPECT_EQ(m->walkVelocity, 0.f);
        EXPECT_EQ(soulTotal(), 2);
        int updates = 0;
        while (exists(id) && updates < 200) {
            m->step(1.f);
            ++updates;
            if (exists(id)) {
                // Gravity stopped by the floor, then the post-step's own sink.
                EXPECT_NEAR(m->vy, 0.28f, 1e-4);
            }
        }
        EXPECT_EQ(updates, expectedUpdates);
        const std::vector<amb::ObjectBase*> souls = context->instances(ObjectType::Soul);
        for (amb::ObjectBase* o : souls)
            static_cast<Soul*>(o)->instanceDestroy();
    }
};

} // namespace

TEST_F(GroundMonsterTest, TheAIWalksAtTheNearestFoeWithinReachAndStrikesOnceClose)
{
    Yeti* yeti = standing<Yeti>(600.f);
    const amb::Pt2 c = centre(*yeti);
    struct Case {
        float dx, dy; // the foe's centre from the yeti's
        std::uint32_t held, pressed;
        const char* what;
    };
    const Case cases[] = {
        {600, 0, InputBits::Right, 0, "600 px right: walk toward it"},
        {601, 0, 0, 0, "beyond 600 px: nothing"},
        {-600, 0, InputBits::Left, 0, "600 px left"},
        {61, 0, InputBits::Right, 0, "more than one and a half widths"},
        {60, 0, 0, InputBits::Primary, "within one and a half widths: strike"},
        {-60, 0, 0, InputBits::Primary, "on the left too"},
        // The reach is between positions: with a centre dy, the foe's position is dy + 6 from
        // the yeti's (their boxes are 40 and 52 high).
        {0, -63 - 6, 0, InputBits::Primary, "straight above, just inside the reach"},
        {0, -64 - 6, 0, 0, "64 px higher: out of reach"},
        {0, 63 - 6, 0, InputBits::Primary, "63 px lower"},
        {0, 64 - 6, 0, 0, "64 px lower: out of reach"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Foe* target = foeAt(c.x + k.dx, c.y + k.dy);
        yeti->facing = yeti->facingCopy = 1;
        yeti->think(64);
        EXPECT_EQ(yeti->input.held(InputBits::Right), k.held == InputBits::Right);
        EXPECT_EQ(yeti->input.held(InputBits::Left), k.held == InputBits::Left);
        EXPECT_EQ(yeti->input.pressed(InputBits::Primary), k.pressed != 0);
        EXPECT_FALSE(yeti->input.pressed(InputBits::Left | InputBits::Right | InputBits::Jump));
        if (k.held) {
            const int side = k.held == InputBits::Right ? 1 : 0;
            EXPECT_EQ(yeti->facing, side);
            EXPECT_EQ(yeti->facingCopy, side);
        }
        target->instanceDestroy();
    }

    // Two foes at one distance: the earlier in the registry.
    for (bool leftFirst : {true, false}) {
        Foe* a = foeAt(c.x + (leftFirst ? -300.f : 300.f), c.y);
        Foe* b = foeAt(c.x + (leftFirst ? 300.f : -300.f), c.y);
        yeti->think(64);
        EXPECT_EQ(yeti->input.held(InputBits::Left), leftFirst);
        EXPECT_EQ(yeti->input.held(InputBits::Right), !leftFirst);
        a->instanceDestroy();
        b->instanceDestroy();
    }

    // Another monster is never a target.
    Butcher* other = make<Butcher>(c.x + 200, floorTop - 48);
    yeti->think(64);
    EXPECT_EQ(yeti->input.current(), 0u);
    other->instanceDestroy();

    // In the air, or dead, the AI sets nothing, and it clears what was set before.
    Foe* target = foeAt(c.x + 300, c.y);
    yeti->think(64);
    ASSERT_NE(yeti->input.current(), 0u);
    yeti->position.y -= 200;
    yeti->GroundMonster::update(1.f);
    ASSERT_FALSE(yeti->onGround());
    yeti->think(64);
    EXPECT_EQ(yeti->input.current() | yeti->input.previous(), 0u);
    yeti->position.y = floorTop - 52;
    yeti->GroundMonster::update(1.f);
    ASSERT_TRUE(yeti->onGround());
    yeti->life = 0;
    yeti->think(64);
    EXPECT_EQ(yeti->input.current(), 0u);
    target->instanceDestroy();
}

TEST_F(GroundMonsterTest, AYetiWalksToItsFoeStrikesItAndAKnockBackBreaksTheAttack)
{
    Yeti* yeti = standing<Yeti>(300.f);
    Foe* target = foe(600.f, floorTop - 40);
    std::vector<int> states;
    float attackedAt = -1;
    bool steadyWalk = false;
    for (int i = 0; i < 400 && target->records.empty(); ++i) {
        const float x = yeti->position.x;
        frames(1);
        if (states.empty() || states.back() != yeti->currentStateId())
            states.push_back(yeti->currentStateId());
        if (yeti->currentStateId() == Id::MoveFront && std::fabs(yeti->position.x - x - 2.f) < 1e-4f)
            steadyWalk = true;
        if (yeti->currentStateId() == Id::Attack && attackedAt < 0)
            attackedAt = centre(*target).x - centre(*yeti).x;
    }
    ASSERT_FALSE(target->records.empty()) << "the foe was never hit";
    EXPECT_EQ(states, (std::vector<int>{Id::MoveFront, Id::Idle, Id::Attack}));
    EXPECT_TRUE(steadyWalk) << "it walks at its walk speed, 2 px a frame";
    EXPECT_GT(attackedAt, 0.f);
    EXPECT_LE(attackedAt, 60.f) << "within one and a half of its widths";
    EXPECT_EQ(target->lastAttack(), 0) << "the definition's first attack";

    // Mid-blow, a knock-back: the next frame it stands in Idle, and no blow comes.
    auto* attack = static_cast<GroundMonsterAttackState<Yeti>*>(yeti->currentState());
    while (yeti->currentStateId() != Id::Attack || attack->timer <= 5)
        frames(1);
    yeti->hit(-3.f, -2.f, DamageRecord(0, 1, 0, 0), 0.f);
    ASSERT_NE(yeti->vx, 0.f);
    const std::vector<DamageZone*> made = zonesOf([&] { yeti->step(1.f); });
    EXPECT_EQ(yeti->currentStateId(), Id::Idle);
    EXPECT_TRUE(made.empty());
}

TEST_F(GroundMonsterTest, AnAttackSwingsOneBlowAFrameFromTimerFiveInFrontOfTheMonster)
{
    for (int facing : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "facing " << facing);
        {
            SCOPED_TRACE("yeti");
            // The definition's first attack (a critical roll may raise it).
            blows(standing<Yeti>(600.f), facing, [](const DamageRecord& r) {
                EXPECT_EQ(r.further[2], 0.f);
                EXPECT_GE(r.physical[1], 5.f);
            });
        }
        {
            SCOPED_TRACE("butcher");
            // A fixed stab, not the definition's attack.
            blows(standing<Butcher>(600.f), facing, [](const DamageRecord& r) {
                EXPECT_EQ(r.physical, (std::array<float, 4>{10, 0, 0, 0}));
            });
        }
    }

    // Each blow knocks along the facing.
    Yeti* yeti = standing<Yeti>(600.f);
    for (int facing : {1, 0}) {
        yeti->facing = facing;
        Foe* target = foe(yeti->position.x + (facing ? 40.f : -30.f), yeti->position.y);
        const std::vector<DamageZone*> made = zonesOf([&] { yeti->swing(yeti->attackDamage(0)); });
        ASSERT_EQ(made.size(), 1u);
        made[0]->step(1.f);
        EXPECT_EQ(target->records.size(), 1u);
        EXPECT_NEAR(target->vx, facing ? 3.f : -3.f, 1e-4);
        target->instanceDestroy();
    }
}

TEST_F(GroundMonsterTest, TheStatesAnswerTheBitsTheyAreGiven)
{
    struct Case {
        bool butcher;
        int facing;
        std::uint32_t held, pressed;
        int state;
    };
    const Case cases[] = {
        {false, 1, InputBits::Right, 0, Id::MoveFront},
        {false, 0, InputBits::Right, 0, Id::MoveBack},
        {false, 0, InputBits::Left, 0, Id::MoveFront},
        {false, 1, InputBits::Left | InputBits::Right, 0, Id::Idle},
        {false, 1, 0, InputBits::Primary, Id::Attack},
        {false, 1, 0, InputBits::Jump, Id::Jumping},
        {true, 1, 0, InputBits::Jump, Id::Idle}, // the butcher cannot jump
        {true, 1, InputBits::Right, 0, Id::MoveFront},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.butcher ? "butcher" : "yeti") << " facing " << k.facing << " held "
                                        << k.held << " pressed " << k.pressed);
        if (k.butcher) {
            Butcher* b = standing<Butcher>(600.f);
            b->facing = b->facingCopy = k.facing;
            drive(*b, k.held, k.pressed);
            EXPECT_EQ(b->currentStateId(), k.state);
            b->instanceDestroy();
        } else {
            Yeti* y = standing<Yeti>(600.f);
            y->facing = y->facingCopy = k.facing;
            drive(*y, k.held, k.pressed);
            EXPECT_EQ(y->currentStateId(), k.state);
            y->instanceDestroy();
        }
    }

    // Forward at the walk speed; the other side held while the wanted facing stays turns it into a
    // backward walk at speed 1, whose clock wraps at the walk's six frames.
    Yeti* yeti = standing<Yeti>(600.f);
    drive(*yeti, InputBits::Right);
    ASSERT_EQ(yeti->currentStateId(), Id::MoveFront);
    float x = yeti->position.x;
    drive(*yeti, InputBits::Right);
    EXPECT_EQ(yeti->walkVelocity, 2.f);
    EXPECT_EQ(yeti->position.x, x + 2.f);
    drive(*yeti, InputBits::Left);
    ASSERT_EQ(yeti->currentStateId(), Id::MoveBack);
    EXPECT_EQ(yeti->facing, 1);
    auto* back = static_cast<GroundMonsterMoveBackState<Yeti>*>(yeti->currentState());
    for (int i = 0; i < 60; ++i) {
        x = yeti->position.x;
        drive(*yeti, InputBits::Left);
        ASSERT_EQ(yeti->currentStateId(), Id::MoveBack);
        EXPECT_EQ(yeti->walkVelocity, -1.f);
        EXPECT_EQ(yeti->position.x, x - 1.f);
        EXPECT_LE(back->timer, 6.f);
    }
    drive(*yeti, InputBits::Right);
    EXPECT_EQ(yeti->currentStateId(), Id::MoveFront);

    // An attack begun while walking keeps the walk until it ends.
    drive(*yeti, InputBits::Right);
    drive(*yeti, InputBits::Right, InputBits::Primary);
    ASSERT_EQ(yeti->currentStateId(), Id::Attack);
    for (int i = 0; i < 10; ++i) {
        x = yeti->position.x;
        drive(*yeti, 0);
        EXPECT_EQ(yeti->position.x, x + 2.f);
    }
    while (yeti->currentStateId() == Id::Attack)
        drive(*yeti, 0);
    EXPECT_EQ(yeti->currentStateId(), Id::Idle);
    drive(*yeti, 0);
    EXPECT_EQ(yeti->walkVelocity, 0.f) << "Idle stops the walk";
}

TEST_F(GroundMonsterTest, AJumpRisesAtItsSpeedFallsAndLandsAndALedgeIsAFallWithoutTakeOff)
{
    // The yeti's own jump: prepare, rise at 7, fall, land, then Idle on the floor.
    Yeti* yeti = standing<Yeti>(600.f);
    drive(*yeti, 0, InputBits::Jump);
    ASSERT_EQ(yeti->currentStateId(), Id::Jumping);
    auto* jumping = static_cast<GroundMonsterJumpingState<Yeti>*>(yeti->currentState());
    std::vector<int> phases;
    float highest = yeti->position.y, launch = 0;
    for (int i = 0; i < 300 && yeti->currentStateId() == Id::Jumping; ++i) {
        if (phases.empty() || phases.back() != jumping->phase)
            phases.push_back(jumping->phase);
        const bool launching = jumping->phase == 1 && !jumping->launched;
        drive(*yeti, 0);
        if (launching)
            launch = yeti->vy;
        highest = std::min(highest, yeti->position.y);
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_NEAR(launch, -7.f + 0.2f, 1e-4) << "launched at 7, one frame of gravity since";
    EXPECT_LT(highest, floorTop - 52 - 100);
    EXPECT_EQ(yeti->currentStateId(), Id::Idle);
    EXPECT_EQ(yeti->position.y, floorTop - 52);

    // Walking off a ledge: straight to the fall, then the landing; the butcher's jump shows it
    // standing.
    for (int r = 90; r < 100; ++r)
        for (int col = 0; col < 20; ++col)
            put(col, r);
    {
        SCOPED_TRACE("yeti");
        Yeti* walker = make<Yeti>(200.f, 90 * 16.f - 52);
        EXPECT_EQ(walkOffTheLedge(walker), (std::vector<int>{0, 2, 3}));
        walker->instanceDestroy();
    }
    {
        SCOPED_TRACE("butcher");
        Butcher* butcher = make<Butcher>(200.f, 90 * 16.f - 48);
        auto* jumping = static_cast<GroundMonsterJumpingState<Butcher>*>(butcher->states()[Id::Jumping]);
        EXPECT_EQ(walkOffTheLedge(butcher), (std::vector<int>{0, 2, 3}));
        amb::metatextureUse("butcher_monster");
        EXPECT_EQ(jumping->sprite, amb::spriteIndex("idle"));
        butcher->instanceDestroy();
    }
}

TEST_F(GroundMonsterTest, ADyingGroundMonsterSinksAndGoesWhenItsDeathHasPlayedOnce)
{
    {
        SCOPED_TRACE("yeti");
        dies(standing<Yeti>(600.f), 56); // 10 frames at 0.18
    }
    {
        SCOPED_TRACE("butcher");
        dies(standing<Butcher>(600.f), 45); // 8 frames at 0.18
    }
}

TEST_F(GroundMonsterTest, ASpriteMissingFromTheAtlasEndsItsAnimationAtOnceInsteadOfFailing)
{
    amb::MetaTexture* full = amb::metatextureFind("butcher_monster");
    amb::metatextureRemove("butcher_monster");
    amb::metatextureAdd("butcher_monster", atlasOf({{"idle", 4}, {"move", 6}, {"attack", 8}}));
    Butcher* butcher = standing<Butcher>(600.f);
    const unsigned id = butcher->id();
    butcher->loseLife(1e6f);
    butcher->step(1.f);
    EXPECT_FALSE(exists(id)) << "no die sprite: gone on its first post-step";
    delete full;
}
