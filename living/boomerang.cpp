// A boomerang's way out, its hits and its way back to the thrower.
#include "living/boomerang.h"

#include "assets_api/staticContainer.h"
#include "assets_api/tossingDefinition.h"
#include "common/objectType.h"
#include "math/mathFunctions.h"
#include "math/vec2.h"
#include "scene/instanceContext.h"
#include "sprite/sprites.h"

// Moves a thrown boomerang at the Tossing definition's speed and spins its sprite. It checks walls
// and hits through the engine on the way out, then steers it back toward the thrower's box centre
// at that same speed. m_outwardTime counts the flight out; once it is set to -1, returning() is
// true and every later step only homes. The thrower pointer is used only while the instance with
// its saved id still exists in the scene context.
const amb::Rect Boomerang::hitBox(-6, -6, 6, 6);

Boomerang::Boomerang(float x, float y, unsigned tossing, float angle, amb::Object* thrower, std::int32_t* counter)
    : terra::DynamicObject(x, y, ObjectType::Boomerang, &hitBox), m_tossing(tossing), m_thrower(thrower),
      m_throwerId(thrower != nullptr ? thrower->id() : 0u), m_counter(counter)
{
    const TossingDefinition& d = def();
    m_velocityX = amb::lendirx(d.boomerangSpeed(), angle);
    m_velocityY = amb::lendiry(d.boomerangSpeed(), angle);
    m_outwardTime = d.boomerangTime();
}

const TossingDefinition& Boomerang::def() const { return StaticContainer<TossingDefinition>::at(m_tossing); }

DamageRecord Boomerang::damage() const { return def().damage; }

amb::Object* Boomerang::thrower() const
{
    amb::InstanceContext* c = context();
    // The id check stops a pointer to a destroyed thrower from being followed.
    return m_thrower != nullptr && c != nullptr && c->instanceExists(m_throwerId) ? m_thrower : nullptr;
}

void Boomerang::step(float dt)
{
    position.x += m_velocityX * dt;
    position.y += m_velocityY * dt;
    // The spin is 16 degrees per step whatever dt is.
    m_angle -= 16.f;
    if (!returning()) {
        bool turn = !placeFree(position.x, position.y);
        if (!turn) {
            place(position.x, position.y, 0.f, 0.f, &hitBox, 16u);
            // A hit reported by fire turns the boomerang back unless the definition lets it
            // pierce.
            turn = fire(true) && !def().boomerangPierces();
        }
        if (!turn) {
            // An outward time of 0 or less from the start turns it back too: it would fly forever.
            if (m_outwardTime > 0.f)
                m_outwardTime -= dt;
            // -1 is the exact sentinel returning() tests. For example, 0.5 left with dt 1 becomes
            // -0.5, then -1.
            if (!(m_outwardTime > 0.f))
                m_outwardTime = -1.f;
            return;
        }
        m_outwardTime = -1.f;
    }
    comeBack();
}

void Boomerang::comeBack()
{
    amb::Object* owner = thrower();
    if (owner == nullptr) {
        // Nobody left to catch it.
        instanceDestroy();
        return;
    }
    const amb::Pt2 target = owner->boundingBox().center();
    amb::Vec2 toward{target.x - position.x, target.y - position.y};
    // Within 16 units it is caught; the counter the thrower raised at the throw is lowered again.
    if (toward.length() < catchDistance) {
        if (m_counter != nullptr)
            --*m_counter;
        instanceDestroy();
        return;
    }
    toward.normalize();
    const amb::Vec2 v = amb::Vec2{m_velocityX, m_velocityY}.normalized();
    // The new direction is 55 % of the current one plus 45 % of the direction to the target, with
    // 0.2 added to y. For example, moving (1, 0) with the target at (0, -1) gives (0.55, -0.25)
    // before normalising. Rescaling keeps the speed constant.
    amb::Vec2 steered{0.55f * v.x + 0.45f * toward.x, 0.55f * v.y + 0.45f * toward.y + 0.2f};
    steered.normalize();
    steered *= def().boomerangSpeed();
    m_velocityX = steered.x;
    m_velocityY = steered.y;
}

void Boomerang::draw() const
{
    amb::metatextureUse("weapons");
    amb::drawSpriteExt(def().sprite, 0, position.x, position.y, 1, 1, m_angle);
}
