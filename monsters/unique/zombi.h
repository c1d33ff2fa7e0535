// The walking melee monster that may rise out of the ground: it walks toward a foe, jumps over
// walls and across drops, strikes at close range and now and then vomits ahead of it. One zombi
// in ten hops instead of walking. The skeleton and the lava golem are the same walker with their
// own figures (the golem with attacks of its own).
#pragma once

#include "collision/rect.h"
#include "living/damageContact.h"
#include "monsters/walker.h"

#include <array>
#include <cstdint>

class Zombi : public Walker, public DamageContact {
public:
    enum State : std::int32_t {
        Spawn = 0,
        Idle = 1,
        Rest = 2,
        Move = 3,
        Attack = 4,
        Vomit = 5,
        JumpStart = 6,
        Jumping = 7,
        Die = 9
    };
    // By size class; the position is the box's top-left corner.
    static const std::array<amb::Rect, 3> collisionBoxes;
    static const std::array<amb::Rect, 3>& meleeBoxes();
    static const std::array<amb::Rect, 3>& vomitBoxes();

    Zombi(std::int32_t level, float x, float y, bool emerging);

    // Spawn when true, Idle when false; nothing else changes.
    void setEmerging(bool emerging) { m_state = emerging ? Spawn : Idle; }

    bool canBeKnockedBack() const override { return m_state != Spawn && m_state != Attack; }
    void drawLifeBar() const override;
    void update(float dt) override;
    void draw() const override;

    bool hopper() const { return m_hopper; }
    // Frames until the next vomit (the golem's next magma wave or ball).
    float vomitCooldown() const { return m_cooldown; }

protected:
    // What sets the skeleton and the golem apart from the zombi; three size classes.
    struct Figures : Look {
        const std::array<amb::Rect, 3>& (*meleeBoxes)();
        float meleeReach;         // how far the melee zone reaches ahead of the box centre, at size 0
        float attackEnd;          // the Attack clock at which it stands again
        float spawnEnd;           // the Spawn clock at which it walks
        float deadEnd;            // the Die clock at which it is gone
        float meleeFrom, meleeTo; // the Attack clock's striking window, both ends open
        bool vomits;
        bool hops;           // one in ten is a hopper
        bool runsJumpFrames; // the jumping animation runs on instead of showing rising or falling
    };
    static const Figures zombiFigures;

    Zombi(const Figures& figures, std::int32_t level, float x, float y, int objectIndex, bool emerging);

    // On the ground, from the distance to the target: the attack to start, if any.
    virtual void chooseAttack(const AliveObject& target);
    // States the zombi does not have.
    virtual void updateOwnState(float) {}
    virtual const char* spriteName() const;

    const Figures& m_figures;
    float m_cooldown = 0;

private:
    void updateIdle();
    void updateMove(float& input, float dt);
    void updateJumping(float& input, float dt);
    // A one-step zone of attack i with its shape ahead of the zombi's feet.
    void strike(std::int32_t attack, const amb::Rect& shape, float reach, float knockbackFactor);

    bool m_hopper = false;
};
