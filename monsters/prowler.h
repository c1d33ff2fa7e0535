// A walker run by its own clocks that the scorpion and the yeti share: it wanders and rests,
// turns to a foe within 400 pixels and walks at it, leaps over walls and across drops, and
// strikes ahead of its feet on a cooldown. Both come in three sizes through "giantbonus".
#pragma once

#include "collision/rect.h"
#include "monsters/monster.h"
#include "monsters/walking.h"
#include "terra/dynamicForSlopes.h"

#include <array>
#include <cstddef>
#include <cstdint>

class Prowler : public Monster, public terra::DynamicForSlopes {
public:
    // The states both have; each class numbers its own after these.
    enum State : std::int32_t { Decide = 0, Rest = 1, Walk = 2, Strike = 3 };

    bool canBeKnockedBack() const override { return m_state != Strike; }
    void onHurt() override;
    void onDeath() override;
    void update(float dt) override;
    void draw() const override;

    int sizeClass() const { return m_sizeClass; }
    std::int32_t state() const { return m_state; }
    float facing() const { return m_facing; }
    float clock() const { return m_clock; }
    float walkTime() const { return m_wander.walkTime; }
    float strikeCooldown() const { return m_strikeCooldown; }
    const amb::Rect& box() const { return (*m_figures.boxes)[static_cast<std::size_t>(m_sizeClass)]; }

protected:
    struct Figures {
        std::uint16_t type;
        const char* atlas;
        const std::array<amb::Rect, 3>* boxes;
        std::int32_t dieState;
        float walkSpeed;      // at size 0; half a pixel more per size class
        float walkRate;       // the Walk clock per frame unit
        float restRate;       // the Rest clock per frame unit
        float strikeLift;     // the strike zone's lower edge above the feet
        bool turnsBeforePush; // the walk's push takes the facing the chase just gave
        bool wholeAnchor;     // drawn at whole pixels
        std::size_t hurtSound, dieSound, attackSound;
    };

    Prowler(const Figures& figures, std::int32_t level, float x, float y, int objectIndex);

    // On the ground, with the target at d pixels: an attack started before the strike is tried.
    virtual bool chooseOwnAttack(const AliveObject&, int) { return false; }
    // A wall or a drop ahead while walking on the ground.
    virtual void jump() = 0;
    // States after Strike; `push` is this update's walk along x.
    virtual void updateOwnState(float& push, float dt) = 0;
    virtual const char* spriteName() const;
    virtual void drawOver(float, float) const {}
    void play(std::size_t entry) const;
    float scale() const { return static_cast<float>(m_sizeClass + 1); }
    // A one-step zone of attack i ahead of the feet, `reach` pixels ahead at size 0, its lower edge
    // `lift` above the feet.
    void hitAhead(std::int32_t attack, const amb::Rect& shape, float reach, float lift) const;

    const Figures& m_figures;
    int m_sizeClass = 0;
    std::int32_t m_state = Decide;
    float m_strikeCooldown = 0;
    float m_secondCooldown = 0; // of the scorpion's spit
    float m_facing = -1;
    float m_clock = 0;

private:
    void updateWalk(float& push, float dt);

    walking::Wander m_wander;
};
