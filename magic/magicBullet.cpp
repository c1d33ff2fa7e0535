// A magic bullet's flight, hit and end.
#include "magic/magicBullet.h"

#include "collision/rect.h"
#include "color/color.h"
#include "core/truncation.h"
#include "common/objectType.h"
#include "living/effects/fireEffects.h"
#include "magic/spell.h"

#include <algorithm>

namespace {

// Caps a hit box that bad stored spells could make as large as the world.
constexpr int maxHalfSide = 256;

} // namespace

MagicBullet::MagicBullet(std::unique_ptr<BulletMotion> motion, std::shared_ptr<SpellList> list,
    const SpellBullet& spell, std::uint32_t casterId, float x, float y, std::unique_ptr<amb::Shape> mask)
    : terra::DynamicObject(x, y, ObjectType::MagicBullet, mask.get()), m_ownedMask(std::move(mask)),
      m_motion(std::move(motion)), m_lifetime(spell.life), m_size(spell.size), m_pierce(spell.pierce),
      m_list(std::move(list)), m_damage(spell.damage), m_casterId(casterId)
{
}

void MagicBullet::step(float dt)
{
    if (m_motion)
        m_motion->step(*this, dt);
    place(position.x, position.y, 0.f, 0.f, mask, 16u);
    if (fire(true) && !m_pierce) {
        instanceDestroy();
        return;
    }
    m_lifetime -= dt;
    if (m_lifetime > 0.f && placeFree(position.x, position.y)) {
        FireEffects::instance().emit(position.x, position.y, m_size);
        return;
    }
    instanceDestroy();
}

std::uint32_t MagicBullet::lightColor() const { return magicBulletLightColor(m_size); }

std::uint32_t magicBulletLightColor(float size)
{
    // Below size 1 (only bad stored spells) the light stays the darkest one.
    const float t = std::clamp((size - 1.f) * 0.25f, 0.f, 1.f);
    return amb::Color::lerp(amb::Color(160, 120, 80, 255), amb::Color(255, 210, 160, 255), t).toRgb();
}

int magicBulletHalfSide(float size) { return std::clamp(amb::truncToInt(size * 7.5f), 0, maxHalfSide); }
