// The hopping blob of the four slime types: it hops about, and once hostile bites, dashes or
// grows spikes by its type; a hurt slime turns every slime of its type hostile. Giants are two or
// three times the size. Also the slime's one-shot particle sprite.
#pragma once

#include "collision/rect.h"
#include "living/damageContact.h"
#include "monsters/monster.h"
#include "terra/dynamicForSlopes.h"

#include <array>
#include <cstdint>

class Slime : public Monster, public terra::DynamicForSlopes, public DamageContact {
public:
    enum State : std::uint32_t {
        Idle = 0,
        JumpStart = 1,
        Jumping = 2,
        JumpEnd = 3,
        Spike = 4,
        Dash = 5,
        Bite = 6,
        Death = 8
    };
    // Collision boxes by size class; the position is the box's top-left corner.
    static const std::array<amb::Rect, 3> sizeBoxes;

    Slime(std::int32_t level, float x, float y, std::uint16_t type);

    void alert() override { m_passive = false; }
    void onHurt() override;
    void update(float dt) override;
    void onDeath() override;
    void draw() const override;

    int sizeClass() const { return m_sizeClass; }
    std::uint32_t state() const { return m_state; }
    float direction() const { return m_direction; }
    float timer() const { return m_timer; }
    float attackCooldown() const { return m_attackCooldown; }
    bool hurtInAir() const { return m_hurtInAir; }
    bool passive() const { return m_passive; }
    const amb::Rect& box() const { return sizeBoxes[static_cast<std::size_t>(m_sizeClass)]; }

private:
    void decide();
    void jump(float dt);
    // Attack i of the definition through the contact zone, hitting the nearest target only.
    void strike(std::int32_t attack, const amb::Rect& shape, float knockbackX);
    void randomDirection();
    // At the end of an attack's clock: back to Idle with the attack cooldown.
    bool attackOver(float length);

    int m_sizeClass = 0;
    std::uint32_t m_state = Idle;
    float m_direction = 1;
    float m_timer = 0;
    float m_attackCooldown = 0;
    bool m_hurtInAir = false;
    bool m_passive;
    // The shape the contact zone points at while it strikes: it must outlive the zone's use.
    amb::Rect m_strikeBox;
};

class SlimeParticle : public amb::Object {
public:
    SlimeParticle(float x, float y);

    void step(float dt) override;
    void draw() const override;

    float frame() const { return m_frame; }

private:
    float m_frame = 0;
};
