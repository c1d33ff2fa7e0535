// The six states of a ground monster, written once over the owner class T: standing, walking
// forward and backward, jumping, attacking and dying, all read from the owner's input bits. T
// supplies its figures (atlas, sprite names, sounds) and attackHit(timer); the class at the end
// runs them.
#pragma once

#include "collision/rect.h"
#include "monsters/groundMonster.h"
#include "monsters/monsterSoundBank.h"
#include "sprite/sprites.h"
#include "terra/finiteStateMachine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct GroundMonsterStateId {
    enum : int { Idle = 0, MoveFront = 1, MoveBack = 2, Jumping = 3, Attack = 4, Die = 5 };
};

// What a ground monster draws itself with, and its sounds (entries of the monster bank, heard
// wherever the monster is).
struct GroundMonsterFigures {
    const char* atlas;
    const char* idle;
    const char* walk;
    const char* attack;
    const char* jumpPrepare;
    const char* jump;
    const char* jumpLand;
    const char* die;
    std::size_t hurtSound;
    std::size_t dieSound;
    std::size_t attackSound;
};

namespace groundMonster {

// Looked up in the current atlas each time: -1 when the atlas has no such sprite.
inline int sprite(const char* name) { return amb::spriteIndex(name); }
// A missing sprite has no frames, so an animation of it ends at once.
inline float frames(int sprite) { return sprite < 0 ? 0.f : static_cast<float>(amb::spriteGetNumber(sprite)); }
inline float frames(const char* name) { return frames(sprite(name)); }

// Anchored at (offsetX, offsetY) from the position, mirrored when facing left; a missing sprite
// draws nothing rather than failing the whole frame.
inline void drawFrame(const GroundMonster& owner, int sprite, float frame, float offsetX, float offsetY)
{
    if (sprite < 0)
        return;
    amb::drawSpriteScaled(sprite, static_cast<unsigned>(std::max(0, static_cast<int>(frame))),
        owner.position.x + offsetX, owner.position.y + offsetY, owner.direction(), 1.0);
}

// In the air, or asked to jump where it can: Jumping when there is room above. True when the
// state's step ends here either way.
template <class T> bool takeOff(T& owner)
{
    if (owner.onGround() && !(owner.canJump() && owner.input.pressed(InputBits::Jump)))
        return false;
    if (owner.roomAbove())
        owner.setState(GroundMonsterStateId::Jumping);
    return true;
}

} // namespace groundMonster

// The state's animation clock in frames of its sprite, 0 on every entry.
template <class T> class GroundMonsterTimedState : public terra::FiniteStateMachine<T> {
public:
    void reset(T&) override { timer = 0; }

    float timer = 0;

protected:
    // Frame int(timer) of the named sprite.
    void drawNamed(T& owner, const char* name, float offsetX, float offsetY) const
    {
        groundMonster::drawFrame(owner, groundMonster::sprite(name), timer, offsetX, offsetY);
    }
};

template <class T> class GroundMonsterIdleState : public GroundMonsterTimedState<T> {
public:
    void step(T& owner, float dt) override
    {
        const bool left = owner.input.held(InputBits::Left), right = owner.input.held(InputBits::Right);
        if (left != right) {
            const int side = right ? 1 : 0;
            owner.setState(owner.facing == side ? GroundMonsterStateId::MoveFront : GroundMonsterStateId::MoveBack);
            return;
        }
        owner.facing = owner.facingCopy;
        owner.walkVelocity = 0;
        if (groundMonster::takeOff(owner))
            return;
        if (owner.input.pressed(InputBits::Primary))
            owner.setState(GroundMonsterStateId::Attack);
        else
            this->timer += 0.12f * dt;
    }
    void draw(T& owner, float offsetX, float offsetY) override
    {
        this->drawNamed(owner, T::figures.idle, offsetX, offsetY);
    }
};

// Walking toward the facing side, or backward away from it at speed 1.
template <class T, bool Backward> class GroundMonsterWalkState : public GroundMonsterTimedState<T> {
public:
    void step(T& owner, float dt) override
    {
        if (groundMonster::takeOff(owner))
            return;
        const bool left = owner.input.held(InputBits::Left), right = owner.input.held(InputBits::Right);
        if (left == right) {
            owner.setState(GroundMonsterStateId::Idle);
            return;
        }
        // The held side now calls for the other walk.
        const int wanted = owner.facingCopy;
        const bool turn = Backward ? ((left && wanted == 0) || (right && wanted == 1))
                                   : ((left && wanted == 1) || (right && wanted == 0));
        if (turn) {
            owner.facing = wanted;
            owner.setState(Backward ? GroundMonsterStateId::MoveFront : GroundMonsterStateId::MoveBack);
            return;
        }
        if (owner.input.pressed(InputBits::Primary)) {
            owner.setState(GroundMonsterStateId::Attack);
            return;
        }
        if (Backward) {
            owner.walkVelocity = -owner.direction();
            this->timer += 0.2f * dt;
            const float walkFrames = groundMonster::frames(T::figures.walk);
            if (this->timer > walkFrames)
                this->timer -= walkFrames;
        } else {
            owner.walkVelocity = owner.walkSpeed() * owner.direction();
            this->timer += 0.2f * dt;
        }
    }
    void draw(T& owner, float offsetX, float offsetY) override
    {
        const int walk = groundMonster::sprite(T::figures.walk);
        // Backward, the walk plays in reverse.
        const float frame = Backward ? groundMonster::frames(walk) - this->timer : this->timer;
        groundMonster::drawFrame(owner, walk, frame, offsetX, offsetY);
    }
};

template <class T> using GroundMonsterMoveFrontState = GroundMonsterWalkState<T, false>;
template <class T> using GroundMonsterMoveBackState = GroundMonsterWalkState<T, true>;

template <class T> class GroundMonsterJumpingState : public GroundMonsterTimedState<T> {
public:
    enum Phase : int { Prepare = 0, Rise = 1, Fall = 2, Land = 3 };

    void reset(T&) override
    {
        this->timer = 0;
        sprite = groundMonster::sprite(T::figures.jumpPrepare);
        launched = false;
        phase = Prepare;
    }
    void step(T& owner, float dt) override
    {
        owner.facing = owner.facingCopy;
        const bool left = owner.input.held(InputBits::Left), right = owner.input.held(InputBits::Right);
        if (left != right && (phase == Rise || phase == Fall)) {
            const float s = owner.walkSpeed() * owner.airControl();
            const float toward = right ? 1.f : -1.f;
            // Backward through the air at half the speed.
            owner.walkVelocity = (owner.facing == (right ? 1 : 0) ? s : s / 2) * toward;
        }
        float& timer = this->timer;
        switch (phase) {
        case Prepare:
            if (!owner.roomAbove()) {
                owner.setState(GroundMonsterStateId::Idle);
                return;
            }
            if (owner.onGround()) {
                timer += 0.2f * dt;
                if (timer > groundMonster::frames(sprite)) {
                    timer = 0;
                    sprite = groundMonster::sprite(T::figures.jump);
                    phase = Rise;
                }
            } else {
                // Walked off an edge: no take-off.
                timer = 0;
                phase = owner.vy >= 0 ? Fall : Rise;
            }
            break;
        case Rise:
            if (owner.onGround() && !launched) {
                owner.vy = -owner.jumpSpeed();
                launched = true;
            }
            if (timer > groundMonster::frames(sprite))
                timer = 0;
            else
                timer += 0.2f * dt;
            if (owner.vy >= 0) {
                phase = Fall;
                timer = 0;
            }
            break;
        case Fall:
            if (timer == 0)
                sprite = groundMonster::sprite(T::figures.jump);
            if (owner.onGround()) {
                timer = 0;
                phase = Land;
            } else if (timer > groundMonster::frames(sprite)) {
                timer = 0;
            } else {
                timer += 0.2f * dt;
            }
            break;
        default:
            if (timer == 0)
                sprite = groundMonster::sprite(T::figures.jumpLand);
            if (timer > groundMonster::frames(sprite))
                owner.setState(GroundMonsterStateId::Idle);
            else
                timer += 0.2f * dt;
            break;
        }
    }
    void draw(T& owner, float offsetX, float offsetY) override
    {
        groundMonster::drawFrame(owner, sprite, this->timer, offsetX, offsetY);
    }

    int sprite = -1;
    bool launched = false;
    int phase = Fall;
};

template <class T> class GroundMonsterAttackState : public GroundMonsterTimedState<T> {
public:
    void step(T& owner, float dt) override
    {
        if (this->timer == 0)
            owner.playAttackSound();
        this->timer += 0.3f * dt;
        // Being moved (knocked back, falling) breaks the attack off.
        if (owner.vx != 0 || owner.vy != 0 || this->timer > groundMonster::frames(T::figures.attack)) {
            owner.setState(GroundMonsterStateId::Idle);
            return;
        }
        owner.attackHit(this->timer);
    }
    void draw(T& owner, float offsetX, float offsetY) override
    {
        this->drawNamed(owner, T::figures.attack, offsetX, offsetY);
    }
};

// Runs after the frame's physics: the body sinks faster than gravity alone pulls it.
template <class T> class GroundMonsterDieState : public GroundMonsterTimedState<T> {
public:
    void postStep(T& owner, float dt) override
    {
        if (this->timer == 0)
            owner.playDieSound();
        this->timer += 0.18f * dt;
        owner.vy += 0.28f * dt;
        // The owner takes this state with it: nothing may follow.
        if (this->timer > groundMonster::frames(T::figures.die))
            owner.instanceDestroy();
    }
    void draw(T& owner, float offsetX, float offsetY) override
    {
        this->drawNamed(owner, T::figures.die, offsetX, offsetY);
    }
};

// A ground monster run by the six states. T, the class itself, supplies its figures and
// attackHit(timer), and installs the states when it is built.
template <class T> class StateDrivenGroundMonster : public GroundMonster, public terra::FiniteStateMachineUser<T> {
public:
    StateDrivenGroundMonster(std::uint16_t type, std::int32_t level)
        : terra::DynamicObject(0.f, 0.f, 0, nullptr), GroundMonster(type, level)
    {
    }

    void playHurtSound() override { playSoundUnplaced(T::figures.hurtSound); }
    void playDieSound() override { playSoundUnplaced(T::figures.dieSound); }
    void playAttackSound() override { playSoundUnplaced(T::figures.attackSound); }

    // The AI, then the states.
    void update(float dt) override
    {
        think(64);
        runStates(dt);
    }
    // The states' part of a frame, on the bits already in the input: the state's step, the
    // physics, then the post-step of the state current now. The die state's post-step may destroy
    // the monster, so nothing follows it.
    void runStates(float dt)
    {
        T& self = static_cast<T&>(*this);
        amb::metatextureUse(T::figures.atlas);
        if (auto* state = this->currentState())
            state->step(self, dt);
        GroundMonster::update(dt);
        if (auto* state = this->currentState())
            state->postStep(self, dt);
    }
    void onDeath() override
    {
        Monster::onDeath();
        this->setState(GroundMonsterStateId::Die);
        walkVelocity = 0;
    }
    // The current state, anchored at the middle of the box's bottom edge.
    void draw() const override
    {
        amb::metatextureUse(T::figures.atlas);
        const amb::Rect box = boundingBoxRelative();
        // The states draw through a mutable owner, though drawing changes nothing.
        if (auto* state = this->currentState())
            state->draw(const_cast<T&>(static_cast<const T&>(*this)), box.width() / 2, box.height());
    }

protected:
    // The six states at their ids, starting in Idle.
    void installStates()
    {
        this->setStateObject(GroundMonsterStateId::Idle, new GroundMonsterIdleState<T>());
        this->setStateObject(GroundMonsterStateId::MoveFront, new GroundMonsterMoveFrontState<T>());
        this->setStateObject(GroundMonsterStateId::MoveBack, new GroundMonsterMoveBackState<T>());
        this->setStateObject(GroundMonsterStateId::Jumping, new GroundMonsterJumpingState<T>());
        this->setStateObject(GroundMonsterStateId::Attack, new GroundMonsterAttackState<T>());
        this->setStateObject(GroundMonsterStateId::Die, new GroundMonsterDieState<T>());
        this->setState(GroundMonsterStateId::Idle);
    }
};
