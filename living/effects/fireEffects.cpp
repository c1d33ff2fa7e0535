// The fire particle system: its atlas, its two particle types and the size rule of a burst.
#include "living/effects/fireEffects.h"

#include "color/color.h"
#include "color/colorGradient.h"
#include "common/programWide.h"
#include "graphics/texture.h"
#include "sprite/metaTexture.h"
#include "sprite/partType.h"
#include "sprite/texturePacker.h"

#include <vector>

namespace {

std::shared_ptr<amb::PartType> fireType(
    const amb::MetaTexture& atlas, const std::string& sprite, float lifeMin, float lifeMax, amb::Color from)
{
    auto type = std::make_shared<amb::PartType>();
    type->setLife(lifeMin, lifeMax);
    type->setDirection(0, 360, 0, 0);
    type->setOrientation(0, 360, 0, 0, false);
    type->setSpeed(0.2f, 0.3f, 0.01f, 0);
    type->setSize(0.7f, 0.8f, -0.03f, 0);
    type->setGravity(0.1f, 270);
    type->gradient = amb::ColorGradient(std::vector<amb::Color>{from, amb::Color(255, 0, 0, 0)});
    type->setSprite(atlas, sprite, 0);
    return type;
}

} // namespace

FireEffects::FireEffects(const std::string& folder)
{
    // Every *.png under folder goes into one atlas. Its sprite table goes to the system now, and
    // its pixels wait in m_picture until draw.
    amb::TexturePacker packer(folder, true, false, "*.png");
    packer.setMargin(1);
    packer.build(2048);
    packer.assemble(m_system.sprites(), m_picture);
    // "fire" lives 10 to 15 units and starts white; "firebig" lives 20 to 30 units and starts at
    // (170, 170, 255).
    m_fire = fireType(m_system.sprites(), "fire", 10, 15, amb::Color(255, 255, 255, 255));
    m_fireBig = fireType(m_system.sprites(), "firebig", 20, 30, amb::Color(170, 170, 255, 255));
}

FireEffects& FireEffects::instance() { return ProgramWide<FireEffects>::instance(); }
void FireEffects::release() { ProgramWide<FireEffects>::release(); }

void FireEffects::emit(float x, float y, float size)
{
    amb::PartSuper add;
    // Worked cases: size 1.2 gives "fire" with offset 0.2, and 1.5 gives "fire" with 0.5. At 1.6
    // the burst switches to "firebig" with 1.6 * 0.5 - 1 = -0.2.
    if (size <= 1.5f) {
        add.size = size - 1.f;
        m_system.burst(x, y, add, m_fire, 2);
    } else {
        add.size = size * 0.5f - 1.f;
        m_system.burst(x, y, add, m_fireBig, 2);
    }
}

void FireEffects::update(float dt) { m_system.update(dt); }

void FireEffects::draw()
{
    // The upload runs once. Emptying m_picture afterwards keeps no second copy of the pixels.
    if (!m_uploaded) {
        m_system.sprites().setPicture(m_picture);
        m_system.sprites().setFiltering(amb::Texture::Linear, amb::Texture::Linear);
        m_picture = amb::Image();
        m_uploaded = true;
    }
    m_system.draw();
}
