// The kinds of trap, their clocks, the dart volleys and the moving blade.
#include "living/trap.h"

#include "assets_api/bulletDefinition.h"
#include "assets_api/bulletSpawnDefinition.h"
#include "assets_api/staticContainer.h"
#include "common/objectType.h"
#include "living/bullet.h"
#include "living/bulletMotion.h"
#include "math/mathFunctions.h"
#include "scene/instanceCreate.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Half a tile in pixels. muzzle multiplies it by the size in tiles, so the centre of a 2 x 1 trap
// lies at dx 16, dy 8.
constexpr float tileHalf = 8.f;

// One dart bullet with a straight motion and a fresh 8 x 8 hit box.
void dart(unsigned bullet, float x, float y, float angle, float speed)
{
    amb::instanceCreate<Bullet>(std::make_unique<BulletDirectional>(angle, speed), bullet, x, y, ObjectType::Bullet,
        std::make_unique<amb::Rect>(-4.f, -4.f, 4.f, 4.f));
}

} // namespace

Trap::Trap(float x, float y, unsigned definition, bool flipX, bool flipY) : Decoration(x, y, definition, flipX, flipY)
{
    const DecorationDefinition& d = def();
    // Only these two kinds start at 0; every other kind keeps the default 1. Only stepPressure,
    // stepPeriodic and stepDart ever change it afterwards.
    if (d.trapPressure || d.trapPeriodic)
        m_armed = 0;
}

void Trap::touched()
{
    // A non-zero timer marks a running press. Starting it at 0.01 only when it is 0 means a touch
    // during a press neither restarts nor lengthens it.
    if (def().trapPressure && m_timer == 0.f)
        m_timer = 0.01f;
}

void Trap::step(float dt)
{
    const DecorationDefinition& d = def();
    // Only a running press takes the step. An idle plate falls through to the other kinds, and at
    // most one of those runs, picked in this order.
    if (d.trapPressure && m_timer != 0.f) {
        stepPressure(dt);
        return;
    }
    if (d.trapPeriodic)
        stepPeriodic(dt);
    else if (d.trapDart)
        stepDart(dt);
    else if (d.trapMove)
        stepMoving(dt);
}

void Trap::stepPressure(float dt)
{
    const float v = def().trapValue;
    // With trapValue 30 the clock gains 0.2 per unit of dt. It arms past 10 (50 units after the
    // touch), then disarms and goes idle past 30 (150 units).
    m_timer += 0.2f * dt;
    if (m_timer > v) {
        m_armed = 0;
        m_timer = 0;
    } else if (m_timer > v / 3.f) {
        m_armed = 1;
    }
}

void Trap::stepPeriodic(float dt)
{
    const float v = def().trapValue;
    // Armed while the clock is running and still in its first two thirds: with v 30, that is a
    // timer between 0 and 20. This is read before the clock moves, so it reflects the previous
    // step.
    m_armed = m_timer != 0.f && m_timer < v / 1.5f ? 1u : 0u;
    if (m_counter != 0.f) {
        // During the rest the clock stands at 0, so the trap stays disarmed for periodicRest units
        // of dt before the next cycle.
        m_counter = std::max(0.f, m_counter - dt);
        return;
    }
    // With v 30 a cycle lasts 30 / 0.18, about 167 units of dt. The rest follows, and the timer
    // reset leaves m_armed 0 on the next step.
    m_timer += 0.18f * dt;
    if (m_timer >= v) {
        m_timer = 0;
        m_counter = periodicRest;
    }
}

void Trap::stepDart(float dt)
{
    const DecorationDefinition& d = def();
    // A dart trap never reports itself armed.
    m_armed = 0;
    m_counter -= dt;
    // The cooldown is over. It is reloaded only when a volley fires, so it keeps counting below
    // zero while the trap waits.
    if (m_counter < 0.f) {
        bool ready = true;
        if (d.animationSpeed != 0.f) {
            if (m_timer == 0.f)
                m_timer = 0.01f;
            // With an animation the volley waits for the clock to reach half the frames: with 6
            // frames it fires at a timer of 3 or more. Without an animation it fires at once.
            ready = !(m_timer < d.frames / 2.f);
        }
        if (ready) {
            shoot();
            m_counter = d.trapValue;
        }
    }
    if (m_timer != 0.f) {
        // The animation advances by animationSpeed each step, not scaled by dt.
        m_timer += d.animationSpeed;
        // A clock past the frames, or one a negative speed drove below zero, starts over.
        if (!(m_timer < d.frames) || m_timer < 0.f)
            m_timer = 0;
    }
}

void Trap::stepMoving(float dt)
{
    const DecorationDefinition& d = def();
    // The track length in pixels is 16 per tile of the longer side. For 4 tiles, length is 64 and
    // the counter runs from -26 up to 26 before it jumps back. blade() uses its absolute value, so
    // the blade's near edge goes 26 to 0 to 26, and its far edge reaches 64 at most.
    const float length = static_cast<float>(16 * std::max(d.width, d.height));
    m_counter += dt;
    if (m_counter > length - bladeLength)
        m_counter = bladeLength - length;
}

Trap::Muzzle Trap::muzzle() const
{
    const DecorationDefinition& d = def();
    const float w = tileHalf * static_cast<float>(d.width), h = tileHalf * static_cast<float>(d.height);
    // A side-mounted trap shoots horizontally from mid-height at its left edge. A hanging or
    // standing trap shoots vertically from the middle of its top edge. Any other trap shoots from
    // its centre at 0 degrees.
    if (needsSupportLeft() || needsSupportRight())
        return {0.f, h, flippedX() ? 180.f : 0.f};
    if (needsSupportAbove() || needsSupportBelow())
        return {w, 0.f, flippedY() ? 270.f : 90.f};
    return {w, h, 0.f};
}

void Trap::shoot() const
{
    const DecorationDefinition& d = def();
    // Both ids must be of the right category and must resolve in their tables, or no volley fires.
    if (d.dartSpawn.category != AssetCategory::BulletSpawn || d.dartBullet.category != AssetCategory::Bullet)
        return;
    const BulletSpawnDefinition* spawn = StaticContainer<BulletSpawnDefinition>::find(d.dartSpawn.index);
    if (spawn == nullptr || StaticContainer<BulletDefinition>::find(d.dartBullet.index) == nullptr)
        return;
    const unsigned bullet = d.dartBullet.index;
    const Muzzle m = muzzle();
    // parameter(0) is the speed for both patterns. The Radial pattern also reads parameter(1) as
    // the count.
    const float x = position.x + m.dx, y = position.y + m.dy, speed = spawn->parameter(0);
    if (spawn->pattern() == BulletSpawnDefinition::Directional) {
        dart(bullet, x, y, m.angle, speed);
    } else if (spawn->pattern() == BulletSpawnDefinition::Radial) {
        const float count = spawn->parameter(1);
        // A count that is not a number, or absurdly large, comes from a broken definition.
        const int n = std::isfinite(count) ? static_cast<int>(std::clamp(count, 0.f, float(maxRadialShots))) : 0;
        for (int k = 0; k < n; ++k) {
            // The shots are spread evenly from the muzzle angle: 4 shots at 90 degrees fly at 90,
            // 180, 270 and 360. Each starts 14 pixels out along its own angle.
            const float a = m.angle + static_cast<float>(k) * 360.f / static_cast<float>(n);
            dart(bullet, x + amb::lendirx(14.f, a), y + amb::lendiry(14.f, a), a, speed);
        }
    }
}

int Trap::frameIndex() const
{
    const DecorationDefinition& d = def();
    // These kinds show the frame their clock has reached, truncated. Spikes and moving traps use
    // the plain decoration frame.
    if (d.trapPressure || d.trapPeriodic || d.trapDart)
        return static_cast<int>(m_timer);
    return Decoration::frameIndex();
}

amb::Rect Trap::blade() const
{
    const DecorationDefinition& d = def();
    const float e = std::fabs(m_counter);
    // A footprint wider than it is tall slides the blade along x. A square one, or a taller one,
    // slides it along y.
    if (d.height < d.width)
        return amb::Rect(e, 0.f, e + bladeLength, bladeWidth);
    return amb::Rect(0.f, e, bladeWidth, e + bladeLength);
}

bool Trap::strikes(const amb::Shape& mask, float x, float y) const
{
    // A trap that does not move hits any mask it is tested against. A moving one tests the mask
    // against its blade in the trap's own coordinates.
    if (!def().trapMove)
        return true;
    return blade().collide(mask, x - position.x, y - position.y);
}
