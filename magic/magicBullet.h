// The player's spell bullets in flight: a light that sheds fire particles, moved by its motion and
// hurting every other team's living objects with the damage of the spell that made it.
#pragma once

#include "assets_api/damageRecord.h"
#include "living/bullet.h"
#include "terra/render/lightEmitter.h"

#include <cstdint>
#include <memory>

class SpellBullet;
class SpellList;

class MagicBullet : public BulletBase, public LightEmitter {
public:
    // The caster is known by id only: nothing reads it through a pointer once it may be gone.
    MagicBullet(std::unique_ptr<BulletMotion> motion, std::shared_ptr<SpellList> list, const SpellBullet& spell,
        std::uint32_t casterId, float x, float y, std::unique_ptr<amb::Shape> mask);

    void eventDestroyed() override {}
    void step(float dt) override;
    void draw() const override {}
    DamageRecord damage() const override { return m_damage; }

    std::uint32_t lightColor() const override;
    float lightX() const override { return position.x; }
    float lightY() const override { return position.y; }

    const BulletMotion* motion() const { return m_motion.get(); }
    float lifetime() const { return m_lifetime; }
    float size() const { return m_size; }
    bool pierces() const { return m_pierce; }
    std::uint32_t casterId() const { return m_casterId; }

private:
    std::unique_ptr<amb::Shape> m_ownedMask;
    std::unique_ptr<BulletMotion> m_motion;
    float m_lifetime;
    float m_size;
    bool m_pierce;
    // Keeps the spell's list alive while the bullet flies, as items holding it come and go.
    std::shared_ptr<SpellList> m_list;
    // Copied: a list read again or cleared in flight leaves the bullet's damage as it was cast.
    DamageRecord m_damage;
    std::uint32_t m_casterId;
};

// Larger bullets give a paler, brighter light; size 5 and above the brightest.
std::uint32_t magicBulletLightColor(float size);
// Half side of a magic bullet's square hit box for a spell size.
int magicBulletHalfSide(float size);
