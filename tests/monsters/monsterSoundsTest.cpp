// What each monster makes heard, read back from the sources OpenAL was given: the bank entry, and
// where and how far it carries. The ambushers, worms and state-driven walkers play theirs on a
// source left unplaced; the mimic and the slime place theirs at the monster with the game's
// distance rule; the worm's move sound carries by a rule of its own.
#include "monsterFixture.h"

#include "monsters/butcher.h"
#include "monsters/createMonster.h"
#include "monsters/sandWorm.h"
#include "monsters/unique/fourmilion.h"
#include "monsters/unique/mimic.h"
#include "monsters/unique/slime.h"
#include "monsters/yeti.h"
#include "sound/sound.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

using namespace montest;
using Id = GroundMonsterStateId;

namespace {

// One played sound as OpenAL holds it. The defaulted == compares every field exactly, so positions
// and distances must match to the float.
struct Heard {
    std::size_t entry;
    float x, y, z;
    float minDistance, attenuation;

    bool operator==(const Heard&) const = default;
};

// Lets gtest print a mismatch by the bank's file path instead of by index.
std::ostream& operator<<(std::ostream& out, const Heard& h)
{
    return out << MonsterSoundBank::files[h.entry] << " at (" << h.x << ", " << h.y << ", " << h.z << ") distance "
               << h.minDistance << " attenuation " << h.attenuation;
}

// A source OpenAL made and nobody placed: at the origin, reference distance and rolloff 1.
Heard unplaced(std::size_t entry) { return {entry, 0.f, 0.f, 0.f, 1.f, 1.f}; }
// Mirrors the game's placement: game x goes to OpenAL x, game y to OpenAL z, and y stays 0. By
// default it uses the game's reference distance and rolloff.
Heard placed(
    std::size_t entry, const amb::Pt2& at, float minDistance = soundMinDistance, float attenuation = soundAttenuation)
{
    return {entry, at.x, 0.f, at.y, minDistance, attenuation};
}

struct MonsterSoundsTest : MonsterTest {
    void SetUp() override
    {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        MonsterTest::SetUp();
        amb::metatextureAdd("yeti_monster",
            atlasOf({{"idle", 4}, {"walk", 6}, {"attack", 8}, {"jump_prepare", 3}, {"jump", 2}, {"jump_land", 3},
                {"die", 10}}));
        amb::metatextureAdd("butcher_monster", atlasOf({{"idle", 4}, {"move", 6}, {"attack", 8}, {"die", 8}}));
        // Built before the first event, so that each event's sources are its own.
        MonsterSoundBank::instance();
        // Clears any sources taken while the bank was built, so the tests start from an empty
        // pool.
        forget();
    }
    void TearDown() override
    {
        forget();
        MonsterTest::TearDown();
    }

    // Every source of the shared pool goes: the next plays each take a new one.
    static void forget()
    {
        // Each live source is stopped, detached from its buffer and deleted before the pool is
        // emptied. heard() can then see only the sources taken after this call.
        for (amb::Sound::PoolEntry& e : amb::Sound::allSources)
            if (e.source != 0) {
                alSourceStop(e.source);
                alSourcei(e.source, AL_BUFFER, 0);
                alDeleteSources(1, &e.source);
            }
        amb::Sound::allSources.clear();
    }
    // The bank's sounds that took a source since the last forget(), in play order.
    static std::vector<Heard> heard()
    {
        // Pool entries are matched to bank entries by owner address, so sources owned by other
        // sounds are ignored. The order follows the pool, which is play order.
        MonsterSoundBank& bank = MonsterSoundBank::instance();
        std::vector<Heard> out;
        for (const amb::Sound::PoolEntry& e : amb::Sound::allSources)
            for (std::size_t i = 0; i < bank.size(); ++i)
                if (e.owner == &bank[i] && e.source != 0) {
                    Heard h{i, 0, 0, 0, 0, 0};
                    alGetSource3f(e.source, AL_POSITION, &h.x, &h.y, &h.z);
                    alGetSourcef(e.source, AL_REFERENCE_DISTANCE, &h.minDistance);
                    alGetSourcef(e.source, AL_ROLLOFF_FACTOR, &h.attenuation);
                    out.push_back(h);
                }
        return out;
    }
    // What the call makes heard.
    template <class F> std::vector<Heard> during(F&& call)
    {
        forget();
        call();
        return heard();
    }

    template <class T> T* make(float x, float y)
    {
        T* m = amb::instanceCreate<T>(0, x, y);
        // Starts the monster at its full maximum, so the hurt and death calls below begin from a
        // living monster.
        m->heal(static_cast<float>(m->maxLife()));
        return m;
    }
    static amb::Pt2 at(const amb::Object& o) { return {o.position.x, o.position.y}; }

    // Hurt, a blow and the death of a state-driven walker.
    template <class T> void walkerSounds(std::size_t hurt, std::size_t attack, std::size_t die)
    {
        // The box's bottom rests exactly on the floor's top.
        T* m = make<T>(600.f, floorTop - T::collisionBox.height());
        EXPECT_EQ(during([&] { m->onHurt(); }), std::vector<Heard>{unplaced(hurt)});
        // Forcing Attack with the input cleared lets a single runStates update play the blow and
        // nothing else.
        m->setState(Id::Attack);
        m->input.reset();
        EXPECT_EQ(during([&] { m->runStates(1.f); }), std::vector<Heard>{unplaced(attack)});
        // loseLife alone plays nothing for these walkers. The die sound comes on the following
        // step.
        EXPECT_EQ(during([&] { m->loseLife(1e6f); }), std::vector<Heard>{}) << "its death is heard as it sinks";
        EXPECT_EQ(during([&] { m->step(1.f); }), std::vector<Heard>{unplaced(die)});
        EXPECT_EQ(during([&] { m->onHurt(); }), std::vector<Heard>{}) << "no hurt sound once dead";
    }
};

} // namespace

TEST_F(MonsterSoundsTest, AFourmilionIsHeardUnplacedAsItRisesIsHurtAndDies)
{
    // The foe's 40-high box ends one pixel above the floor, 2 px left of the fourmilion's spot, so
    // the first step sees it and starts the rise.
    auto* f = make<Fourmilion>(30 * 16.f, floorTop);
    foe(30 * 16.f - 2, floorTop - 40 - 1);
    EXPECT_EQ(during([&] { f->step(1.f); }), std::vector<Heard>{unplaced(MonsterSoundBank::FourmilionAttack)});
    ASSERT_EQ(f->state(), Fourmilion::Rising);
    EXPECT_EQ(during([&] { f->step(1.f); }), std::vector<Heard>{}) << "one sound as it starts to rise";
    EXPECT_EQ(during([&] { f->onHurt(); }), std::vector<Heard>{unplaced(MonsterSoundBank::FourmilionHurt)});
    EXPECT_EQ(during([&] { f->loseLife(1e6f); }), std::vector<Heard>{unplaced(MonsterSoundBank::FourmilionDie)});
}

TEST_F(MonsterSoundsTest, AWormsHurtAndDeathAreUnplacedAndItsMoveCarriesByItsOwnRule)
{
    // The tail is the last live part. Hurting the head or the tail plays the same WormHurt entry.
    auto* w = static_cast<SandWorm*>(createMonster(MonsterTypes::SandWorm, 0, 500.f, 700.f, false));
    ASSERT_NE(w, nullptr);
    WormBasePart* tail = w->liveParts().back();
    EXPECT_EQ(during([&] { w->onHurt(); }), std::vector<Heard>{unplaced(MonsterSoundBank::WormHurt)});
    EXPECT_EQ(during([&] { tail->onHurt(); }), std::vector<Heard>{unplaced(MonsterSoundBank::WormHurt)});
    // The move sound is placed at the worm but carries with reference distance 400 and rolloff 5,
    // not the game's usual pair.
    EXPECT_EQ(
        during([&] { w->inGround(); }), std::vector<Heard>{placed(MonsterSoundBank::WormMove, at(*w), 400.f, 5.f)});
    EXPECT_EQ(during([&] { w->inGround(); }), std::vector<Heard>{}) << "not again before 45 frame units";
    EXPECT_EQ(during([&] { w->loseLife(1e6f); }), std::vector<Heard>{unplaced(MonsterSoundBank::WormDie)});
}

TEST_F(MonsterSoundsTest, TheYetiAndTheButcherAreHeardUnplacedWhenHurtStrikingAndDying)
{
    {
        SCOPED_TRACE("yeti");
        walkerSounds<Yeti>(MonsterSoundBank::YetiHurt, MonsterSoundBank::YetiAttack, MonsterSoundBank::YetiDie);
    }
    {
        SCOPED_TRACE("butcher");
        walkerSounds<Butcher>(
            MonsterSoundBank::ButcherHurt, MonsterSoundBank::ButcherAttack, MonsterSoundBank::ButcherDie);
    }
}

TEST_F(MonsterSoundsTest, AMimicIsHeardWhereItCrouchesIsHurtAndDies)
{
    auto* m = make<Mimic>(1200.f, floorTop - 200);
    std::vector<Heard> crouch;
    amb::Pt2 from = at(*m);
    // Steps until the mimic leaves Wait, at most 200 times. `from` keeps the position from before
    // the update that changed state, and the jump sound is expected to be placed there.
    for (int i = 0; i < 200 && m->state() == Mimic::Wait; ++i) {
        from = at(*m);
        crouch = during([&] { m->step(1.f); });
    }
    ASSERT_EQ(m->state(), Mimic::Crouch);
    EXPECT_EQ(crouch, std::vector<Heard>{placed(MonsterSoundBank::MimicJump, from)});
    // The mimic is moved before it is hurt, so the hurt and death sounds must follow its current
    // position.
    m->position = {1100.f, floorTop - 30};
    EXPECT_EQ(during([&] { m->onHurt(); }), std::vector<Heard>{placed(MonsterSoundBank::MimicHurt, at(*m))});
    EXPECT_EQ(during([&] { m->loseLife(1e6f); }), std::vector<Heard>{placed(MonsterSoundBank::MimicDie, at(*m))});
}

TEST_F(MonsterSoundsTest, ASlimeIsHeardWhereItBitesIsHurtAndDies)
{
    auto* s = static_cast<Slime*>(createMonster(MonsterTypes::Slime, 0, 600.f, floorTop - 20, false));
    // The slime is alerted, then stepped until it is idle on the ground. Only then is a foe set 30
    // px right and 10 px up, so the next step starts a bite.
    s->alert();
    for (int i = 0; i < 200 && !(s->state() == Slime::Idle && s->onGround()); ++i)
        s->step(1.f);
    ASSERT_EQ(s->state(), Slime::Idle);
    foe(s->position.x + 30, s->position.y - 10);
    const amb::Pt2 from = at(*s);
    EXPECT_EQ(during([&] { s->step(1.f); }), std::vector<Heard>{placed(MonsterSoundBank::SlimeBite, from)});
    ASSERT_EQ(s->state(), Slime::Bite);
    EXPECT_EQ(during([&] { s->onHurt(); }), std::vector<Heard>{placed(MonsterSoundBank::SlimeHurt, at(*s))});
    EXPECT_EQ(during([&] { s->loseLife(1e6f); }), std::vector<Heard>{placed(MonsterSoundBank::SlimeDie, at(*s))});
}
