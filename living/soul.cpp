// Soul orbs: colour by amount, drift and glow.
#include "living/soul.h"

#include "collision/rect.h"
#include "common/objectType.h"
#include "living/droppedItem.h"
#include "sprite/sprites.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

const amb::Rect soulMask(-4, -4, 4, 4);

const amb::Color colorTable[7] = {
    amb::Color(255, 255, 255, 255), // white
    amb::Color(0, 255, 0, 255),     // lime
    amb::Color(0, 0, 255, 255),     // blue
    amb::Color(255, 0, 255, 255),   // magenta
    amb::Color(255, 255, 0, 255),   // yellow
    amb::Color(255, 165, 0, 255),   // orange
    amb::Color(255, 0, 0, 255),     // red
};

// 128 in each of the three low bytes.
constexpr std::uint32_t glow = 128 | 128 << 8 | 128 << 16;
constexpr float pickUpDistance = 24.0f;

} // namespace

amb::Color Soul::colorFor(std::int32_t amount)
{
    // For amount 25: a = 24, step 2, t = 0.4, so the colour is 40% of the way from blue to
    // magenta. From 61 up, both ends are red.
    const std::int32_t a = amount - 1;
    const std::int32_t step = a / 10;
    const float t = static_cast<float>(a % 10) / 10.0f;
    const int from = step < 0 ? 0 : std::min(step, 6);
    const int to = step < 0 ? 1 : std::min(step + 1, 6);
    const amb::Color c = amb::Color::lerp(colorTable[from], colorTable[to], t);
    // The result is then blended halfway with white, which keeps every orb pale.
    return amb::Color::lerp(colorTable[0], c, 0.5f);
}

Soul::Soul(float x, float y, std::int32_t amount, float vx, float vy)
    : amb::Object(x, y, ObjectType::Soul, &soulMask), vx(vx), vy(vy), amount(amount), color(colorFor(amount))
{
}

Soul::Soul(float x, float y, std::int32_t amount) : Soul(x, y, amount, 0, 0)
{
    const DropVelocity v = randomDropVelocity();
    vx = v.vx;
    vy = v.vy;
}

bool Soul::attract(float px, float py, float strength, float radius)
{
    // age grows by 0.07 per unit of dt, so at dt 1 an orb can be pulled in after 15 steps.
    if (age < 1.0f)
        return false;
    const float d = attractToward(position.x, position.y, vx, vy, px, py, strength, radius);
    // A negative distance from attractToward counts as not collected.
    return d >= 0.0f && d <= pickUpDistance;
}

void Soul::step(float dt)
{
    position.x += vx * dt;
    position.y += vy * dt;
    // The 2% damping is applied per call and is not scaled by dt.
    vx *= 0.98f;
    vy *= 0.98f;
    age += 0.07f * dt;
    phase += 0.2f * dt;
}

void Soul::draw() const
{
    amb::metatextureUse("icons");
    glColor3ub(color.r, color.g, color.b);
    // phase picks the animation frame, clamped at 0, and bobs the sprite up to 2 pixels.
    amb::drawSprite("soul_small", static_cast<unsigned>(std::max(0.0f, phase)), position.x,
        position.y + 2.0f * std::sin(phase / 2.0f));
    // Resets the tint so later draws are not coloured.
    glColor3f(1, 1, 1);
}

std::uint32_t Soul::lightColor() const { return glow; }
