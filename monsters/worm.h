// Worms: a head that swims through the ground toward its prey, bursts out, falls back and dives
// in again, and a chain of segments each keeping 10 pixels behind the one before. Every segment
// hands its hits and its death up the chain, so the worm lives and dies as one. Head and
// segments find each other by id, never through a pointer to something gone.
#pragma once

#include "monsters/monster.h"

#include <cstdint>
#include <vector>

class DamageZone;
class WormBasePart;

class WormBase : public Monster {
public:
    struct Part {
        WormBasePart* part;
        unsigned id;
    };

    static const amb::Rect box;

    // The most-derived class constructs terra::DynamicObject and then adds the segments.
    WormBase(std::uint16_t type, std::int32_t level);

    void update(float dt) override;
    // The segments scatter and fall apart; the head flies on at 70 % of its speed.
    void onDeath() override;
    void eventDestroyed() override { destroyParts(); }
    // Destroys every segment still in the context.
    virtual void destroyParts();
    // Tail first.
    virtual void drawParts() const;
    // Every update spent inside the ground.
    virtual void inGround() {}

    // The segments still in the context, head side first.
    std::vector<WormBasePart*> liveParts() const;
    // The zones every worm head and every segment place on themselves and apply; made in the
    // global context when none is there (at first use, and again after a purge).
    static DamageZone& headZone(const amb::Shape* shape);
    static DamageZone& partZone(const amb::Shape* shape);

    float angle = 0;
    float speed = 0;
    float turnLock = 0;
    float deathTimer = 100;
    bool outOfGround = false;
    float burrowCooldown = 0;

protected:
    void addPart(WormBasePart& part);

    float m_moveSoundTimer = 0;

private:
    // Steering toward the target point, or toward straight down while locked.
    void steer(float dt);
    // Accelerates unless it is in the air or has just come back from it.
    void go(float dt);
    // Gravity of this update.
    float groundTest();
    void dyingFlight(float dt);

    std::vector<Part> m_parts;
};

class WormBasePart : public Monster {
public:
    static const amb::Rect box;

    // Follows `leader` (the head for the first segment), which belongs to the worm whose head is
    // `head`; the most-derived class constructs terra::DynamicObject.
    WormBasePart(std::uint16_t type, std::int32_t level, float bodyPosition, AliveObject* leader, unsigned headId);

    void drawLifeBar() const override {}
    // The leader's answers: hits on any segment land on the head.
    bool isAlive() const override;
    std::int32_t receiveDamage(const DamageRecord& record) override;
    void loseLife(float amount) override;
    void onDeath() override;
    void update(float dt) override;
    // The head draws its segments.
    void draw() const override {}
    virtual void drawSegment() const {}

    // Null once detached or when the leader has left the context.
    AliveObject* leader() const;
    void detach() { m_leader = nullptr; }
    float angle() const { return m_angle; }
    float bodyPosition() const { return m_bodyPosition; }

private:
    AliveObject* m_leader;
    unsigned m_leaderId;
    unsigned m_headId;
    float m_angle = 0;
    float m_bodyPosition;
};
