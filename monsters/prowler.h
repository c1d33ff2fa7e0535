// A walker run by its own clocks that the scorpion and the yeti share: it wanders and rests,
// turns to a foe within 400 pixels and walks at it, leaps over walls and across drops, and
// strikes ahead of its feet on a cooldown. Both come in three sizes through "giantbonus".
#pragma once

#include "collision/rect.h"
#include "monsters/walker.h"

#include <array>
#include <cstddef>
#include <cstdint>

class Prowler : public Walker {
public:
    // The states both have; each class numbers its own after these.
    enum State : std::int32_t { Decide = 0, Rest = 1, Walk = 2, Strike = 3 };

    bool canBeKnockedBack() const override { return m_state != Strike; }
    void update(float dt) override;
    void draw() const override;

    float strikeCooldown() const { return m_strikeCooldown; }

protected:
    // Three size classes.
    struct Figures : Look {
        float walkSpeed;      // at size 0; half a pixel more per size class
        float walkRate;       // the Walk clock per frame unit
        float restRate;       // the Rest clock per frame unit
        float strikeLift;     // the strike zone's lower edge above the feet
        bool turnsBeforePush; // the walk's push takes the facing the chase just gave
        bool wholeAnchor;     // drawn at whole pixels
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
    float scale() const { return static_cast<float>(m_sizeClass + 1); }
    // A one-step zone of attack i ahead of the feet, `reach` pixels ahead at size 0, its lower edge
    // `lift` above the feet.
    void hitAhead(std::int32_t attack, const amb::Rect& shape, float reach, float lift) const;

    const Figures& m_figures;
    float m_strikeCooldown = 0;
    float m_secondCooldown = 0; // of the scorpion's spit

private:
    void updateWalk(float& push, float dt);
};
